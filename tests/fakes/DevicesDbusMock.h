#pragma once

#include <QDBusMessage>
#include <QProcess>
#include <QString>
#include <QVariantList>

// A python3-dbusmock template served on the test's session bus (tests named tst_dbus_* run
// inside their own dbus-run-session). The process is killed when this object goes away,
// and every wait is bounded.
class DevicesDbusMock {
public:
    DevicesDbusMock() = default;
    ~DevicesDbusMock();
    DevicesDbusMock(const DevicesDbusMock &) = delete;
    DevicesDbusMock &operator=(const DevicesDbusMock &) = delete;

    // An interpreter that can import dbusmock, or empty when none can.
    static QString python();

    // Serves the template (e.g. "upower", "bluez5") and waits until busName is on the bus.
    // parametersJson is passed to the template as its -p argument when not empty.
    bool start(const QString &templateName, const QString &busName,
               const QString &parametersJson = QString(), int timeoutMs = 15000);
    void stop();

    // A blocking call to the mock; the reply (an error message on failure).
    QDBusMessage call(const QString &path, const QString &interface, const QString &method,
                      const QVariantList &args = {}) const;
    // org.freedesktop.DBus.Properties.Set; the mock emits PropertiesChanged for it.
    bool setProperty(const QString &path, const QString &interface, const QString &name,
                     const QVariant &value) const;

    // Stops the mock's process where it stands (it keeps its bus name and answers nothing)
    // and lets it go on; stop() lets it go on first.
    bool freeze();
    void thaw();

    QString busName() const { return m_busName; }
    QString output();

private:
    QProcess m_process;
    QString m_busName;
};
