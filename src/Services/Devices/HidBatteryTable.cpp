/*
 * Builds the HID battery table: each service needs an integer BatteryPercent from 0 to 100 and a
 * text Product. Valid ones are keyed by the product's matching key.
 */
#include "Services/Devices/HidBatteryTable.h"

#include "Services/Devices/DbusValues.h"
#include "Services/Devices/DeviceMatchingKey.h"

QHash<QString, int> HidBatteryTable::from(const QList<QVariantMap> &services)
{
    QHash<QString, int> out;
    for (const QVariantMap &s : services) {
        // A percentage given as 80.0 passes through integer(); 80.5 or "80" does not.
        const auto pct = DbusValues::integer(s.value(QStringLiteral("BatteryPercent")));
        if (!pct || *pct < 0 || *pct > 100)
            continue;
        const auto product = DbusValues::text(s.value(QStringLiteral("Product")));
        if (!product)
            continue;
        out.insert(DeviceMatchingKey::of(*product), static_cast<int>(*pct));
    }
    return out;
}
