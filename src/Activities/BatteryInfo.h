#pragma once

#include <optional>

struct BatteryInfo {
    int percentage = 0;
    bool isCharging = false;
    // Seconds until empty, or until full while on external power; none without an estimate.
    std::optional<double> timeRemaining;
};
