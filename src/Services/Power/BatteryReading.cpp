/*
 * Fills BatteryInfo field by field from the description map, reads each entry through DbusValues,
 * and leaves timeRemaining unset unless an estimate qualifies.
 */
#include "Services/Power/BatteryReading.h"

#include "Services/Devices/DbusValues.h"

#include <algorithm>

std::optional<BatteryInfo> BatteryReading::from(const std::optional<QVariantMap> &description)
{
    if (!description)
        return std::nullopt;
    const QVariantMap &d = *description;

    BatteryInfo info;
    const qint64 capacity = DbusValues::integer(d.value(kCurrentCapacity)).value_or(0);
    // Example: 130 becomes 100 and -4 becomes 0.
    info.percentage = static_cast<int>(std::clamp<qint64>(capacity, 0, 100));

    const auto state = DbusValues::text(d.value(kPowerSourceState));
    info.isCharging = state && *state == kACPower;

    const auto minutes =
        DbusValues::integer(d.value(info.isCharging ? kTimeToFullCharge : kTimeToEmpty));
    if (minutes && *minutes >= 1)
        info.timeRemaining = static_cast<double>(*minutes) * 60.0;
    return info;
}
