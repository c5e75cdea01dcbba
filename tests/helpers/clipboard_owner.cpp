// Owns the clipboard with the formats it is given, the way another program's copy would,
// and keeps it until it is killed or loses it. Prints "owned" once the copy is made.
//   clipboard_owner FORMAT=VALUE ...     VALUE "@path" reads the bytes of a file
// For the clipboard tests; runs on the xcb platform.

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    auto *mime = new QMimeData;
    for (const QString &argument : app.arguments().mid(1)) {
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
    return app.exec();
}
