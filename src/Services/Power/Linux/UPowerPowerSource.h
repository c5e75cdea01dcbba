#pragma once

#include "Services/Power/PowerSource.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

// The power source as UPower sees it: its display device (the machine's combined battery)
// and its OnBattery flag. Reads are asynchronous and cached, so description() never waits
// on the bus; every PropertiesChanged of either object refreshes the cache.
class UPowerPowerSource final : public QObject, public PowerSource {
    Q_OBJECT
public:
    explicit UPowerPowerSource(const QDBusConnection &bus);
    ~UPowerPowerSource() override;

    std::optional<QVariantMap> description() const override { return m_description; }
    void startWatching(std::function<void()> onChange) override;
    void stopWatching() override;
    // Both UPower objects have answered since the watch started.
    bool isReady() const { return m_haveDaemon && m_haveDevice; }

    // Called once per watch when the daemon is not on the bus (or there is no bus).
    void setUnavailableHandler(std::function<void()> handler) { m_onUnavailable = std::move(handler); }

    // The description of a display device: none unless it is a present battery with a
    // percentage within 0 to 100. Charging follows OnBattery, or the device state without it.
    static std::optional<QVariantMap> describe(const QVariantMap &daemon, const QVariantMap &device);

    static inline const QString kService = QStringLiteral("org.freedesktop.UPower");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/UPower");
    static inline const QString kDisplayDevicePath =
        QStringLiteral("/org/freedesktop/UPower/devices/DisplayDevice");
    static inline const QString kInterface = QStringLiteral("org.freedesktop.UPower");
    static inline const QString kDeviceInterface = QStringLiteral("org.freedesktop.UPower.Device");

private Q_SLOTS:
    void onPropertiesChanged(const QDBusMessage &message);

private:
    void fetch(const QString &path, const QString &interface);
    void refresh();
    void reportUnavailable();

    QDBusConnection m_bus;
    std::function<void()> m_onChange;
    std::function<void()> m_onUnavailable;
    bool m_watching = false;
    quint64 m_generation = 0;
    QVariantMap m_daemon;
    QVariantMap m_device;
    bool m_haveDaemon = false;
    bool m_haveDevice = false;
    std::optional<QVariantMap> m_description;
};
