/*
 * Reads BlueZ's object manager in one bounded call and turns every object that has a paired device
 * interface into a PairedBluetoothDevice. It uses the name, address, major class and link state
 * that BluezDeviceProperties reads from that object.
 */
#include "Services/Devices/Linux/BluezPairedDeviceSource.h"

#include "Services/Bluetooth/Linux/BluezDeviceProperties.h"
#include "Services/Devices/DbusValues.h"

BluezPairedDeviceSource::BluezPairedDeviceSource(const QDBusConnection &bus, int timeoutMs)
    : m_bus(bus), m_timeoutMs(timeoutMs)
{
}

std::optional<QVariantMap> BluezPairedDeviceSource::managedObjects(const QDBusConnection &bus,
                                                                   int timeoutMs)
{
    const auto reply = DbusValues::call(bus, BluezDeviceProperties::kService, QStringLiteral("/"),
                                        QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                                        QStringLiteral("GetManagedObjects"), {}, timeoutMs);
    // An empty reply, or one whose first argument is not a map, counts as BlueZ not answering.
    if (!reply || reply->isEmpty())
        return std::nullopt;
    return DbusValues::map(reply->first());
}

QList<PairedBluetoothDevice> BluezPairedDeviceSource::fromObjects(const QVariantMap &objects)
{
    QList<PairedBluetoothDevice> out;
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        // Objects whose value is not a map, or that lack the device interface, give none here and
        // are skipped with the unpaired ones.
        const auto device = DbusValues::map(DbusValues::map(it.value()).value_or(QVariantMap())
                                                .value(BluezDeviceProperties::kDeviceInterface));
        if (!device || !BluezDeviceProperties::isPaired(*device))
            continue;
        PairedBluetoothDevice d;
        // The name may be absent; DeviceListBuilder drops such devices later.
        d.name = BluezDeviceProperties::displayName(*device);
        d.address = BluezDeviceProperties::address(*device);
        d.majorClass = BluezDeviceProperties::majorClass(*device);
        d.isConnected = BluezDeviceProperties::isConnected(*device);
        out.append(d);
    }
    return out;
}

std::optional<QList<PairedBluetoothDevice>> BluezPairedDeviceSource::pairedDevices()
{
    const auto objects = managedObjects(m_bus, m_timeoutMs);
    // Only a failed call gives none; BlueZ answering with no paired devices gives an empty list.
    if (!objects)
        return std::nullopt;
    return fromObjects(*objects);
}
