#pragma once

#include "Services/Power/Linux/SysfsPowerSource.h"
#include "Services/Power/Linux/UPowerPowerSource.h"
#include "Services/Power/PowerSource.h"

#include <memory>

class QDBusServiceWatcher;
class Scheduler;

// UPower when its daemon is on the bus, otherwise /sys/class/power_supply. The daemon's name
// is watched: one that leaves (stopped, upgraded) hands over to the files, and one that
// appears later (started, restarted) takes over again, read afresh.
class LinuxPowerSource final : public PowerSource {
public:
    static LinuxPowerSource &shared();

    LinuxPowerSource(const QDBusConnection &bus, const QString &sysfsRoot, Scheduler &scheduler);
    ~LinuxPowerSource() override;

    std::optional<QVariantMap> description() const override;
    void startWatching(std::function<void()> onChange) override;
    void stopWatching() override;

    bool usesSysfs() const { return m_useSysfs; }

private:
    void fallBack();
    void daemonAppeared();

    UPowerPowerSource m_upower;
    SysfsPowerSource m_sysfs;
    bool m_useSysfs = false;
    bool m_watching = false;
    bool m_starting = false;
    std::function<void()> m_onChange;
    std::unique_ptr<QDBusServiceWatcher> m_daemonWatch;
};
