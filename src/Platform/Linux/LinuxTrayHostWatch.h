#pragma once

#include "Platform/TrayHostWatch.h"

class QDBusServiceWatcher;

// Both kinds of Linux tray host: a StatusNotifierItem watcher on the session bus (KDE, the
// GNOME extensions, Waybar) is followed by its bus name; an XEmbed tray (polybar, older
// panels) by the X11 tray selection, which the xcb platform follows for us and announces.
// Both are events: nothing is polled.
class LinuxTrayHostWatch final : public TrayHostWatch {
    Q_OBJECT
public:
    explicit LinuxTrayHostWatch(QObject *parent = nullptr);

private Q_SLOTS:
    void xembedTrayChanged();

private:
    QDBusServiceWatcher *m_statusNotifierWatch = nullptr;
};
