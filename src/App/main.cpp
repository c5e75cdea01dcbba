#include "App/AppDelegate.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

int main(int argc, char *argv[])
{
    // The island places itself, stays on top and reads the clipboard while unfocused, which
    // needs X11 (XWayland under a Wayland session).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorel"));
    QApplication::setOrganizationName(QStringLiteral("Vorel"));
    QApplication::setApplicationVersion(QStringLiteral(VOREL_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);
    // The settings, welcome-tour and feedback windows carry the application's icon.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/vorel/icon/vorel-icon.png")));

    // The delegate also attaches the setting reactions; start-up runs once the loop turns.
    AppDelegate &delegate = AppDelegate::shared();
    QTimer::singleShot(0, &delegate, &AppDelegate::applicationDidFinishLaunching);
    return app.exec();
}
