#pragma once

#include "Activities/PayloadValue.h"

#include <QMetaType>
#include <optional>

struct BatteryInfo {
    Q_GADGET
    Q_PROPERTY(int percentage MEMBER percentage)
    Q_PROPERTY(bool isCharging MEMBER isCharging)
    Q_PROPERTY(QVariant timeRemaining READ timeRemainingValue)

public:
    int percentage = 0;
    bool isCharging = false;
    // Seconds until empty, or until full while on external power; none without an estimate.
    std::optional<double> timeRemaining;

    bool operator==(const BatteryInfo &) const = default;

    QVariant timeRemainingValue() const { return PayloadValue::orUndefined(timeRemaining); }
};

Q_DECLARE_METATYPE(BatteryInfo)
