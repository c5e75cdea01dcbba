#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include <memory>

// Another process takes the clipboard: starts the clipboard_owner helper with the given
// arguments (see that program for them) and waits, up to 10 s, for it to say it holds the
// clipboard. Returns the running process, or null when it never did.
// Only for the X11 tests, which are built with VOREL_CLIPBOARD_OWNER.
inline std::unique_ptr<QProcess> startClipboardOwner(const QStringList &arguments)
{
    auto owner = std::make_unique<QProcess>();
    owner->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    owner->start(QStringLiteral(VOREL_CLIPBOARD_OWNER), arguments);
    QElapsedTimer waited;
    waited.start();
    while (!owner->canReadLine() && waited.elapsed() < 10000)
        owner->waitForReadyRead(100);
    if (!owner->readLine().startsWith("owned"))
        return nullptr;
    return owner;
}
