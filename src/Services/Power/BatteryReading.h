#pragma once

#include "Activities/BatteryInfo.h"

#include <QString>
#include <QVariantMap>
#include <optional>

// Turns a power-source description into a battery reading.
class BatteryReading {
public:
    // The description's keys. Capacity is a percentage; the times are whole minutes.
    static inline const QString kCurrentCapacity = QStringLiteral("Current Capacity");
    static inline const QString kPowerSourceState = QStringLiteral("Power Source State");
    static inline const QString kTimeToFullCharge = QStringLiteral("Time to Full Charge");
    static inline const QString kTimeToEmpty = QStringLiteral("Time to Empty");
    static inline const QString kACPower = QStringLiteral("AC Power");
    static inline const QString kBatteryPower = QStringLiteral("Battery Power");

    // No description gives no reading. A missing or non-integer capacity reads as 0 and any
    // capacity is kept within 0 to 100. Charging means on external power. The time comes
    // from the estimate that matches the charge state and counts only from one minute up.
    static std::optional<BatteryInfo> from(const std::optional<QVariantMap> &description);
};
