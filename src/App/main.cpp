#include "Core/ActivityEngine.h"
#include "Core/EventBus.h"
#include "Core/NotchGeometry.h"
#include "Platform/Linux/QtScreenProvider.h"

#include <QApplication>
#include <QQuickWindow>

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

    EventBus::shared();
    ActivityEngine::shared().start();

    QtScreenProvider screens;
    QQuickWindow window;
    window.setFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool
                    | Qt::WindowDoesNotAcceptFocus);
    window.setColor(Qt::transparent);
    window.resize(700, 320);
    const auto list = screens.screens();
    for (const ScreenInfo &s : list) {
        if (s.isMain) {
            window.setPosition(s.frame.center().x() - 350, s.frame.top());
            break;
        }
    }
    window.show();
    return app.exec();
}
