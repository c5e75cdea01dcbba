#pragma once

#include "Services/Power/Linux/SysfsPowerSource.h"
#include "Services/Power/Linux/UPowerPowerSource.h"
#include "Services/Power/PowerSource.h"

class Scheduler;

// UPower when its daemon is on the bus, otherwise /sys/class/power_supply. The switch is
// made once, the first time UPower turns out to be missing.
class LinuxPowerSource final : public PowerSource {
public:
    static LinuxPowerSource &shared();

    LinuxPowerSource(const QDBusConnection &bus, const QString &sysfsRoot, Scheduler &scheduler);

    std::optional<QVariantMap> description() const override;
    void startWatching(std::function<void()> onChange) override;
    void stopWatching() override;

    bool usesSysfs() const { return m_useSysfs; }

private:
    void fallBack();

    UPowerPowerSource m_upower;
    SysfsPowerSource m_sysfs;
    bool m_useSysfs = false;
    bool m_watching = false;
    bool m_starting = false;
    std::function<void()> m_onChange;
};
