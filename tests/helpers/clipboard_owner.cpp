// Owns the clipboard with the formats it is given, the way another program's copy would,
// and keeps it until it is killed or loses it. Prints "owned" once the copy is made.
//   clipboard_owner [--deaf | --mute] [--formats=N] FORMAT=VALUE ...
//     VALUE "@path" reads the bytes of a file
//     --deaf       answers nothing at all once it owns the clipboard, not even its formats
//     --mute       lists its formats but never sends the data of any
//     --formats=N  offers N more formats of its own besides those given
// For the clipboard tests; runs on the xcb platform.

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace {

// Lists what it holds and more, and hangs when asked for any data.
class MuteMimeData : public QMimeData {
public:
    QStringList extra;
    bool mute = false;

    QStringList formats() const override { return QMimeData::formats() + extra; }
    bool hasFormat(const QString &format) const override
    {
        return extra.contains(format) || QMimeData::hasFormat(format);
    }

protected:
    QVariant retrieveData(const QString &format, QMetaType type) const override
    {
        if (mute) {
            for (;;)
                QThread::sleep(3600);
        }
        return QMimeData::retrieveData(format, type);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    auto *mime = new MuteMimeData;
    bool deaf = false;
    for (const QString &argument : app.arguments().mid(1)) {
        if (argument == QLatin1String("--deaf")) {
            deaf = true;
            continue;
        }
        if (argument == QLatin1String("--mute")) {
            mime->mute = true;
            continue;
        }
        if (argument.startsWith(QLatin1String("--formats="))) {
            const int n = argument.mid(10).toInt();
            for (int i = 0; i < n; ++i)
                mime->extra.append(QStringLiteral("application/x-owner-format-%1").arg(i));
            continue;
        }
        const qsizetype eq = argument.indexOf(QLatin1Char('='));
        if (eq <= 0)
            return 2;
        const QString format = argument.left(eq);
        QByteArray value = argument.mid(eq + 1).toUtf8();
        if (value.startsWith('@')) {
            QFile file(QString::fromUtf8(value.mid(1)));
            if (!file.open(QIODevice::ReadOnly))
                return 3;
            value = file.readAll();
        }
        mime->setData(format, value);
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(mime, QClipboard::Clipboard);
    QObject::connect(clipboard, &QClipboard::dataChanged, &app, [clipboard] {
        if (!clipboard->ownsClipboard())
            QCoreApplication::quit();
    });
    std::printf("owned\n");
    std::fflush(stdout);
    if (deaf) {
        // Owns the selection and never again reads a request.
        for (;;)
            QThread::sleep(3600);
    }
    return app.exec();
}
