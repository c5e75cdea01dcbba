#pragma once

#include "Services/Devices/DeviceSources.h"

#include <QDBusConnection>

// The paired devices BlueZ knows, from its object manager. Any thread; each read is one
// bounded D-Bus call.
class BluezPairedDeviceSource final : public PairedDeviceSource {
public:
    explicit BluezPairedDeviceSource(const QDBusConnection &bus, int timeoutMs = 2000);

    std::optional<QList<PairedBluetoothDevice>> pairedDevices() override;

    // The paired devices among GetManagedObjects' objects (path -> interface -> properties).
    static QList<PairedBluetoothDevice> fromObjects(const QVariantMap &objects);
    // Every object's BlueZ interfaces, or none when BlueZ did not answer in time.
    static std::optional<QVariantMap> managedObjects(const QDBusConnection &bus, int timeoutMs);

private:
    QDBusConnection m_bus;
    int m_timeoutMs;
};
