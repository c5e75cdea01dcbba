#pragma once

#include "Activities/ActivityEnums.h"
#include "Activities/BatteryInfo.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

class EventBus;
class PowerSource;
class Scheduler;
class SettingsStore;

// Watches the power source and turns its changes into island events: charger connected and
// removed, low battery, fully charged, and the "battery.system" activity while the machine
// charges below 100 %. Publishes no state of its own. Main thread only.
class PowerService {
public:
    static PowerService &shared();

    PowerService(PowerSource &source, EventBus &bus, SettingsStore &settings, Scheduler &scheduler);

    // Starts watching the power source and reads once.
    void start();
    // Stops watching; every field and any live activity stay as they are.
    void stop();

    bool isWatching() const { return m_watching; }
    std::optional<bool> wasCharging() const { return m_wasCharging; }
    std::optional<qint64> lastWarnedLevel() const { return m_lastWarnedLevel; }
    std::optional<int> lastPercentage() const { return m_lastPercentage; }

    // 5, 10 and the whole part of the threshold, ascending. A threshold that is not a finite
    // number in range adds no level of its own.
    static QList<qint64> warningLevels(double threshold);

private:
    void powerChanged();
    void toast(const QString &icon, const QString &title, std::optional<QString> subtitle,
               double duration, ActivityPriority priority);

    PowerSource &m_source;
    EventBus &m_bus;
    SettingsStore &m_settings;
    Scheduler &m_scheduler;
    bool m_watching = false;
    std::optional<bool> m_wasCharging;
    std::optional<qint64> m_lastWarnedLevel;
    std::optional<int> m_lastPercentage;
    bool m_announcedFull = false;
};
