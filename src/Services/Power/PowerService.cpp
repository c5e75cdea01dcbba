/*
 * Turns power source changes into island events. start() subscribes powerChanged to the source and
 * runs it once. Each run compares the new battery reading with the charging state, percentage and
 * warned level kept from the previous run. From that it posts charger and low battery toasts, the
 * battery activity while charging below 100 %, and that activity's end otherwise. stop() only ends
 * the watch, so a later start() continues from the kept state.
 */
#include "Services/Power/PowerService.h"

#include "Activities/Activity.h"
#include "Core/EventBus.h"
#include "Core/SafeNumber.h"
#include "Platform/Scheduler.h"
#include "Services/Power/BatteryReading.h"
#include "Services/Power/Linux/LinuxPowerSource.h"
#include "Services/Power/PowerSource.h"
#include "Settings/SettingsStore.h"

#include <algorithm>

PowerService &PowerService::shared()
{
    static PowerService *service = new PowerService(LinuxPowerSource::shared(), EventBus::shared(),
                                                    SettingsStore::shared(), Scheduler::system());
    return *service;
}

PowerService::PowerService(PowerSource &source, EventBus &bus, SettingsStore &settings,
                           Scheduler &scheduler)
    : m_source(source), m_bus(bus), m_settings(settings), m_scheduler(scheduler)
{
}

void PowerService::start()
{
    m_watching = true;
    m_source.startWatching([this] { powerChanged(); });
    // Reads once right away; a source with no description yet gives no reading, and that run
    // returns early.
    powerChanged();
}

void PowerService::stop()
{
    m_watching = false;
    m_source.stopWatching();
}

QList<qint64> PowerService::warningLevels(double threshold)
{
    // E.g. a threshold of 20.7 gives 5, 10, 20, and a threshold of 10 gives 5, 10, 10.
    QList<qint64> levels{5, 10};
    if (const auto whole = SafeNumber::truncated(threshold))
        levels.append(static_cast<qint64>(*whole));
    std::sort(levels.begin(), levels.end());
    return levels;
}

void PowerService::toast(const QString &icon, const QString &title,
                         std::optional<QString> subtitle, double duration, ActivityPriority priority)
{
    m_bus.post(IslandEvent::toast(
        TransientNotification::make(icon, title, std::move(subtitle), duration, priority)));
}

void PowerService::powerChanged()
{
    const auto reading = BatteryReading::from(m_source.description());
    // No battery, or no description yet, changes nothing and leaves all kept state as it was.
    if (!reading)
        return;
    const int pct = reading->percentage;
    const QString pctText = QString::number(pct) + QLatin1Char('%');

    // No charger toast on the first reading, since m_wasCharging is still unknown then.
    if (m_settings.batteryToasts() && m_wasCharging && *m_wasCharging != reading->isCharging) {
        if (reading->isCharging)
            toast(QStringLiteral("bolt.fill"), QStringLiteral("Charging"), pctText, 2.5,
                  ActivityPriority::normal);
        else
            toast(QStringLiteral("bolt.slash.fill"), QStringLiteral("Unplugged"), pctText, 2.5,
                  ActivityPriority::normal);
    }

    // Plugging in re-arms the low battery warning for the next discharge.
    if (reading->isCharging)
        m_lastWarnedLevel.reset();

    if (!reading->isCharging && m_settings.lowBatteryWarn()) {
        const QList<qint64> levels = warningLevels(m_settings.lowBatteryThreshold());
        // Picks the first level at or above the percentage: with levels 5, 10, 20, a reading of 18
        // % picks 20 and 7 % picks 10.
        const auto level = std::find_if(levels.cbegin(), levels.cend(),
                                        [pct](qint64 l) { return l >= pct; });
        const bool falling = !m_lastPercentage || pct < *m_lastPercentage;
        // Warns once per level, and only while the charge drops, so a reading that rises or
        // repeats stays quiet.
        if (level != levels.cend() && m_lastWarnedLevel != *level && falling) {
            m_lastWarnedLevel = *level;
            toast(QStringLiteral("battery.25"), QStringLiteral("Low Battery"),
                  QString::number(pct) + QStringLiteral("% remaining"), 4.0,
                  ActivityPriority::high);
        }
    }

    m_wasCharging = reading->isCharging;
    m_lastPercentage = pct;

    // While charging below 100 % the activity is refreshed and the run ends here, skipping the end
    // event below.
    if (reading->isCharging && pct < 100) {
        m_announcedFull = false;
        Activity activity;
        activity.id = ActivityIds::battery;
        activity.kind = ActivityKind::battery;
        activity.priority = ActivityPriority::low;
        activity.startedAt = m_scheduler.now();
        activity.payload = *reading;
        m_bus.post(IslandEvent::updated(std::move(activity)));
        return;
    }

    // m_announcedFull, cleared while charging below 100, limits the full toast to once per charge.
    if (m_settings.batteryToasts() && reading->isCharging && pct >= 100 && !m_announcedFull) {
        m_announcedFull = true;
        toast(QStringLiteral("battery.100.bolt"), QStringLiteral("Fully Charged"), std::nullopt,
              2.5, ActivityPriority::low);
    }
    // Posted on every other reading, whether charging at 100 % or running on battery.
    m_bus.post(IslandEvent::ended(ActivityIds::battery));
}
