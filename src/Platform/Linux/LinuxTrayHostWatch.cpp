#include "Platform/Linux/LinuxTrayHostWatch.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QGuiApplication>

LinuxTrayHostWatch::LinuxTrayHostWatch(QObject *parent) : TrayHostWatch(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        m_statusNotifierWatch = new QDBusServiceWatcher(
            QStringLiteral("org.kde.StatusNotifierWatcher"), bus,
            QDBusServiceWatcher::WatchForRegistration, this);
        connect(m_statusNotifierWatch, &QDBusServiceWatcher::serviceRegistered, this,
                &TrayHostWatch::hostAppeared);
    }
    // The xcb platform announces a new tray window through its native interface; the signal
    // exists only there, so it is connected by name (other platforms simply lack it). The
    // interface is a plain QObject subclass whose header is private to Qt.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (auto *native = reinterpret_cast<QObject *>(QGuiApplication::platformNativeInterface()))
            connect(native, SIGNAL(systemTrayWindowChanged(QScreen *)), this, SLOT(xembedTrayChanged()));
    }
}

void LinuxTrayHostWatch::xembedTrayChanged() { Q_EMIT hostAppeared(); }
