/*
 * Opens web and mail addresses and local files through QDesktopServices, and shows files in the
 * file manager over D-Bus. openURL() accepts only what isOpenable() allows. revealFiles() sends
 * one asynchronous call, and opens a folder instead if that call fails.
 */
#include "Platform/Linux/DesktopWorkspace.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QStringList>

namespace {

constexpr int kRevealTimeoutMs = 2000;

} // namespace

bool DesktopWorkspace::isOpenable(const QUrl &url)
{
    // The scheme is lowercased, so "HTTPS" passes as well as "https"; an invalid URL is refused
    // whatever its scheme.
    const QString scheme = url.scheme().toLower();
    return url.isValid()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https")
            || scheme == QLatin1String("mailto"));
}

bool DesktopWorkspace::openURL(const QUrl &url)
{
    if (!isOpenable(url))
        return false;
    return QDesktopServices::openUrl(url);
}

bool DesktopWorkspace::openFile(const QUrl &file)
{
    // Only an existing regular local file is opened; directories and remote URLs return false
    // without any call.
    if (!file.isLocalFile() || !QFileInfo(file.toLocalFile()).isFile())
        return false;
    return QDesktopServices::openUrl(file);
}

void DesktopWorkspace::revealFiles(const QList<QUrl> &files)
{
    QStringList uris;
    for (const QUrl &file : files) {
        if (file.isLocalFile())
            uris.append(QString::fromUtf8(file.toEncoded()));
    }
    if (uris.isEmpty())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes the list of URIs followed by a startup id, which is left empty here.
    call << uris << QString();
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(files.first().toLocalFile()).absolutePath());
    auto *watcher = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(call, kRevealTimeoutMs));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [folder](QDBusPendingCallWatcher *w) {
                         if (w->isError())
                             QDesktopServices::openUrl(folder);
                         w->deleteLater();
                     });
}
