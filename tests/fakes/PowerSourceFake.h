#pragma once

#include "Services/Power/PowerSource.h"

// A power source the test sets by hand; set() notifies the watcher like a real change.
class PowerSourceFake final : public PowerSource {
public:
    std::optional<QVariantMap> description() const override { return current; }
    void startWatching(std::function<void()> onChange) override
    {
        watcher = std::move(onChange);
        ++starts;
    }
    void stopWatching() override { watcher = nullptr; }

    void set(std::optional<QVariantMap> d)
    {
        current = std::move(d);
        if (watcher)
            watcher();
    }

    std::optional<QVariantMap> current;
    std::function<void()> watcher;
    int starts = 0;
};
