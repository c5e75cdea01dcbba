#pragma once

#include "Platform/Scheduler.h"
#include "Services/Power/PowerSource.h"

#include <QString>

struct SysfsPowerSupply;

// The power source read from /sys/class/power_supply under a root folder, for machines
// without UPower. Sysfs attributes send no change events, so a watch polls, and only on a
// machine that has a battery of its own.
class SysfsPowerSource final : public PowerSource {
public:
    SysfsPowerSource(QString root, Scheduler &scheduler, double pollSeconds = 5.0);

    std::optional<QVariantMap> description() const override { return m_description; }
    void startWatching(std::function<void()> onChange) override;
    void stopWatching() override;

    // The description of the first system battery under root (by name) that is present and
    // has a capacity within 0 to 100; none without one. External power is any other system supply
    // that is online; when the machine lists none, the battery's status decides.
    static std::optional<QVariantMap> describe(const QList<SysfsPowerSupply> &supplies);

private:
    void poll();

    QString m_root;
    double m_pollSeconds;
    RepeatingTimer m_timer;
    std::function<void()> m_onChange;
    std::optional<QVariantMap> m_description;
};
