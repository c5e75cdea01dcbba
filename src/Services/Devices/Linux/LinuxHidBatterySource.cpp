/*
 * Gathers accessory battery readings from two places into one list of maps, each with a percentage
 * under BatteryPercent and a name under Product. services reads the power-supply entries under the
 * given sysfs root first. It then appends the BlueZ readings, but only when the managed-objects
 * call answers within the time-out. Both readers are static, so tests can feed them fixtures
 * without a bus.
 */
#include "Services/Devices/Linux/LinuxHidBatterySource.h"

#include "Services/Bluetooth/Linux/BluezDeviceProperties.h"
#include "Services/Devices/DbusValues.h"
#include "Services/Devices/Linux/BluezPairedDeviceSource.h"
#include "Services/Power/Linux/SysfsPowerSupply.h"

namespace {
const QString kPercent = QStringLiteral("BatteryPercent");
const QString kProduct = QStringLiteral("Product");
}

LinuxHidBatterySource::LinuxHidBatterySource(const QDBusConnection &bus, QString sysfsRoot,
                                             int timeoutMs)
    : m_bus(bus), m_root(std::move(sysfsRoot)), m_timeoutMs(timeoutMs)
{
}

QList<QVariantMap> LinuxHidBatterySource::fromBluezObjects(const QVariantMap &objects)
{
    QList<QVariantMap> out;
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        // An object whose value is not a map counts as having no interfaces, so it falls to the
        // check below.
        const QVariantMap interfaces = DbusValues::map(it.value()).value_or(QVariantMap());
        const auto battery = DbusValues::map(interfaces.value(BluezDeviceProperties::kBatteryInterface));
        const auto device = DbusValues::map(interfaces.value(BluezDeviceProperties::kDeviceInterface));
        // An object is skipped unless it has both the battery and the device interface and a
        // display name, so no entry is listed with a blank product.
        if (!battery || !device)
            continue;
        const auto name = BluezDeviceProperties::displayName(*device);
        if (!name)
            continue;
        // Percentage is passed through as BlueZ gave it, unconverted; when it is missing, the map
        // holds an invalid QVariant.
        out.append({{kPercent, battery->value(QStringLiteral("Percentage"))}, {kProduct, *name}});
    }
    return out;
}

QList<QVariantMap> LinuxHidBatterySource::fromSysfs(const QString &root)
{
    QList<QVariantMap> out;
    for (const SysfsPowerSupply &s : SysfsPowerSupply::readAll(root)) {
        // Kept only when the entry is of device scope, has a capacity reading and has a non-empty
        // model name.
        if (!s.isDeviceScope() || !s.capacity || s.modelName.isEmpty())
            continue;
        out.append({{kPercent, *s.capacity}, {kProduct, s.modelName}});
    }
    return out;
}

QList<QVariantMap> LinuxHidBatterySource::services()
{
    QList<QVariantMap> out = fromSysfs(m_root);
    // BlueZ last: its reading of a Bluetooth device wins over a sysfs entry of the same name.
    if (const auto objects = BluezPairedDeviceSource::managedObjects(m_bus, m_timeoutMs))
        out.append(fromBluezObjects(*objects));
    return out;
}
