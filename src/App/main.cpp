#include "App/AppDelegate.h"
#include "App/CommandLine.h"
#include "App/ApplicationActions.h"
#include "App/ApplicationBusAdaptor.h"
#include "App/BusConnectDeadline.h"
#include "App/InstanceLock.h"
#include "App/QuietHeapTrim.h"
#include "App/ShellWindow.h"
#include "App/SingleInstance.h"
#include "App/StatusItemController.h"
#include "Core/ActivityEngine.h"
#include "Platform/Scheduler.h"
#include "UI/SceneRenderer.h"

#include <QApplication>
#include <QDBusConnection>
#include <QQmlEngine>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <malloc.h>

int main(int argc, char *argv[])
{
    // Read before anything else starts: the help, the version and a command line we cannot
    // follow are answered here, also where there is no display or no running island to tell.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine commandLine = CommandLine::parse(arguments);
    QString standardOutput;
    QString standardError;
    if (const int status = commandLine.answer(&standardOutput, &standardError); status >= 0) {
        std::fputs(standardOutput.toLocal8Bit().constData(), stdout);
        std::fputs(standardError.toLocal8Bit().constData(), stderr);
        return status;
    }

    // The island places itself, stays on top and reads the clipboard while unfocused, which
    // needs X11 (XWayland under a Wayland session).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    SceneRenderer::choose();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorel"));
    QApplication::setOrganizationName(QStringLiteral("Vorel"));
    QApplication::setApplicationVersion(QStringLiteral(VOREL_VERSION));
    QApplication::setDesktopFileName(SingleInstance::serviceName());
    QApplication::setQuitOnLastWindowClosed(false);

    // One island per session: a second launch hands over to the running one (which opens its
    // settings, the handle a desktop without a tray has) and ends here. The desktop reaches
    // the status menu's actions through the same object.
    auto *adaptor = new ApplicationBusAdaptor(
        [] { StatusItemController::shared().trigger(QStringLiteral("openSettings")); },
        [](const QString &menuAction) { StatusItemController::shared().trigger(menuAction); }, &app);
    // A desktop entry's action ("--action=settings") goes to the running instance, or runs in
    // this one once it has started.
    const QString action = commandLine.action;
    // Connecting waits as long as a bus that took the connection stays silent: it gets the
    // claim's own limit. Past it, QtDBus's thread is stuck in the bus library, and every bus
    // the island uses would be too, so the launch ends without waiting for it.
    constexpr int kBusTimeoutMs = 3000;
    const std::optional<QDBusConnection> bus =
        BusConnectDeadline::connect([] { return QDBusConnection::sessionBus(); }, kBusTimeoutMs);
    if (!bus) {
        std::fputs("Vorel cannot claim its name on the session bus (it did not answer within 3 s).\n", stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    const SingleInstance::Launch launch = SingleInstance::launch(
        *bus, adaptor, InstanceLock::pathFor(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS")), action,
        kBusTimeoutMs);
    if (!launch.message.isEmpty())
        std::fputs(qPrintable(launch.message + QLatin1Char('\n')), stderr);
    switch (launch.verdict) {
    case SingleInstance::Verdict::handedOver:
        return 0;
    case SingleInstance::Verdict::end:
        return 1;
    case SingleInstance::Verdict::run:
        break;
    }

    // The delegate also attaches the setting reactions; start-up runs once the loop turns.
    AppDelegate &delegate = AppDelegate::shared();
    QTimer::singleShot(0, &delegate, &AppDelegate::applicationDidFinishLaunching);
    if (!action.isEmpty()) {
        QTimer::singleShot(0, &delegate, [action] {
            StatusItemController::shared().trigger(ApplicationActions::menuActionFor(action));
        });
    }
    // Once the island settles after a change, the views of activities that have gone and the
    // compiled files only they used are let go, and freed heap goes back to the system. A
    // file let go is read again from the program's own resources when its kind next shows.
    QuietHeapTrim heapTrim(ActivityEngine::shared(), Scheduler::system(), [] {
        QQmlEngine &qml = ShellWindow::qmlEngine();
        qml.collectGarbage();
        qml.trimComponentCache();
        ::malloc_trim(0);
    });
    return app.exec();
}
