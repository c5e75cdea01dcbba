/*
 * Reports the application's screens through QScreen and emits screensChanged when a screen is
 * added, removed or made primary, or changes its geometry or available area. Without a GUI
 * application nothing is connected and no screens are listed.
 */
#include "Platform/Linux/QtScreenProvider.h"

#include <QGuiApplication>
#include <QScreen>

QtScreenProvider::QtScreenProvider(QObject *parent) : ScreenProvider(parent)
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    for (QScreen *s : QGuiApplication::screens())
        watch(s);
    connect(app, &QGuiApplication::screenAdded, this, [this](QScreen *s) {
        // The new screen is watched before the change is told, so its later resizes are reported
        // too.
        watch(s);
        Q_EMIT screensChanged();
    });
    connect(app, &QGuiApplication::screenRemoved, this, &ScreenProvider::screensChanged);
    connect(app, &QGuiApplication::primaryScreenChanged, this, &ScreenProvider::screensChanged);
}

void QtScreenProvider::watch(QScreen *screen)
{
    connect(screen, &QScreen::geometryChanged, this, &ScreenProvider::screensChanged);
    // A panel started, stopped or resized: the window manager's work area changes, which
    // Qt reads from the root window's property as it changes.
    connect(screen, &QScreen::availableGeometryChanged, this, &ScreenProvider::screensChanged);
}

QList<ScreenInfo> QtScreenProvider::screens() const
{
    QList<ScreenInfo> list;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return list;
    const QScreen *primary = QGuiApplication::primaryScreen();
    // Listed in Qt's order; only the primary screen is marked main.
    for (const QScreen *s : QGuiApplication::screens()) {
        ScreenInfo info;
        info.name = s->name();
        info.frame = s->geometry();
        info.isMain = s == primary;
        info.available = s->availableGeometry();
        list.append(info);
    }
    return list;
}
