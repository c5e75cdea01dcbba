#include "Services/Power/Linux/SysfsPowerSource.h"

#include "Services/Power/BatteryReading.h"
#include "Services/Power/Linux/SysfsPowerSupply.h"
#include "Core/SafeNumber.h"

#include <algorithm>

namespace {

bool isBattery(const SysfsPowerSupply &s)
{
    return s.type.compare(QLatin1String("Battery"), Qt::CaseInsensitive) == 0;
}

// Whole minutes from an amount and a rate of the same unit per hour; none without a rate.
std::optional<qint64> minutesAt(std::optional<qint64> amount, std::optional<qint64> rate)
{
    if (!amount || !rate || *amount < 0 || *rate <= 0)
        return std::nullopt;
    // A driver's absurd amount must not overflow the conversion.
    return SafeNumber::truncated(static_cast<double>(*amount) / static_cast<double>(*rate) * 60.0);
}

std::optional<qint64> timeToEmpty(const SysfsPowerSupply &b)
{
    if (b.timeToEmptySeconds)
        return *b.timeToEmptySeconds / 60;
    if (auto m = minutesAt(b.energyNow, b.powerNow))
        return m;
    return minutesAt(b.chargeNow, b.currentNow);
}

std::optional<qint64> timeToFull(const SysfsPowerSupply &b)
{
    if (b.timeToFullSeconds)
        return *b.timeToFullSeconds / 60;
    auto missing = [](std::optional<qint64> now, std::optional<qint64> full) -> std::optional<qint64> {
        // Both are never negative (see SysfsPowerSupply::read), so this cannot overflow.
        if (!now || !full)
            return std::nullopt;
        return *full - *now;
    };
    if (auto m = minutesAt(missing(b.energyNow, b.energyFull), b.powerNow))
        return m;
    return minutesAt(missing(b.chargeNow, b.chargeFull), b.currentNow);
}

} // namespace

SysfsPowerSource::SysfsPowerSource(QString root, Scheduler &scheduler, double pollSeconds)
    : m_root(std::move(root)), m_pollSeconds(pollSeconds), m_timer(scheduler)
{
}

std::optional<QVariantMap> SysfsPowerSource::describe(const QList<SysfsPowerSupply> &supplies)
{
    const SysfsPowerSupply *battery = nullptr;
    bool anyMains = false;
    bool mainsOnline = false;
    for (const auto &s : supplies) {
        if (s.isDeviceScope())
            continue;  // a mouse or a phone charging over USB is not the machine's battery
        if (isBattery(s)) {
            if (!battery && s.present.value_or(true) && s.capacity && *s.capacity >= 0
                && *s.capacity <= 100)
                battery = &s;
        } else if (s.online) {
            anyMains = true;
            mainsOnline = mainsOnline || *s.online;
        }
    }
    if (!battery)
        return std::nullopt;

    bool onAC = mainsOnline;
    if (!anyMains) {
        const QString st = battery->status.toLower();
        onAC = st == QLatin1String("charging") || st == QLatin1String("full")
            || st == QLatin1String("not charging");
    }

    QVariantMap d;
    d.insert(BatteryReading::kCurrentCapacity, *battery->capacity);
    d.insert(BatteryReading::kPowerSourceState,
             onAC ? BatteryReading::kACPower : BatteryReading::kBatteryPower);
    if (const auto m = timeToFull(*battery))
        d.insert(BatteryReading::kTimeToFullCharge, *m);
    if (const auto m = timeToEmpty(*battery))
        d.insert(BatteryReading::kTimeToEmpty, *m);
    return d;
}

void SysfsPowerSource::startWatching(std::function<void()> onChange)
{
    m_onChange = std::move(onChange);
    const QList<SysfsPowerSupply> supplies = SysfsPowerSupply::readAll(m_root);
    m_description = describe(supplies);
    // A machine without a battery of its own has nothing to follow: polling it would only
    // wake the process every few seconds for ever.
    const bool hasSystemBattery = std::any_of(supplies.cbegin(), supplies.cend(), [](const auto &s) {
        return isBattery(s) && !s.isDeviceScope();
    });
    if (hasSystemBattery)
        m_timer.start(m_pollSeconds, m_pollSeconds / 5.0, [this] { poll(); });
}

void SysfsPowerSource::stopWatching()
{
    m_timer.stop();
    m_onChange = nullptr;
}

void SysfsPowerSource::poll()
{
    auto next = describe(SysfsPowerSupply::readAll(m_root));
    if (next == m_description)
        return;
    m_description = std::move(next);
    if (m_onChange)
        m_onChange();
}
