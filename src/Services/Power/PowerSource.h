#pragma once

#include <QVariantMap>
#include <functional>
#include <optional>

// Where the machine's power source is read. A description is a map under the keys that
// BatteryReading knows; a machine without a battery has no description at all.
// Main thread only.
class PowerSource {
public:
    virtual ~PowerSource() = default;

    virtual std::optional<QVariantMap> description() const = 0;
    // Calls onChange after every change of the power source until stopWatching(); starting
    // again replaces the previous watch.
    virtual void startWatching(std::function<void()> onChange) = 0;
    virtual void stopWatching() = 0;
};
