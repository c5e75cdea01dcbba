#pragma once

#include "Services/Devices/DeviceSources.h"

#include <QDBusConnection>

// Fills the Bluetooth report's JSON shape from UPower's accessory devices (mice, keyboards,
// headsets, phones, ...): each present device with a model name and a percentage becomes a
// connected device. Any thread; the whole read is bounded by a deadline.
class UPowerDeviceReportSource final : public DeviceReportSource {
public:
    explicit UPowerDeviceReportSource(const QDBusConnection &bus, int deadlineMs = 4000);

    QByteArray report() override;

    // One UPower device's properties -> (name, properties of the report), or none when the
    // device is not an accessory with a battery reading.
    static std::optional<std::pair<QString, QVariantMap>> entry(const QVariantMap &device);
    static QByteArray reportJson(const QList<std::pair<QString, QVariantMap>> &entries);

private:
    QDBusConnection m_bus;
    int m_deadlineMs;
};
