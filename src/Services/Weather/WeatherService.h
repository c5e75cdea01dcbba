#pragma once

#include "Platform/Scheduler.h"
#include "Services/Weather/WeatherInfo.h"

#include <QObject>
#include <optional>

class EventBus;
class SettingsStore;

// The weather source. For now it keeps its running state, its refresh timer and the weather
// activity's end; locating the place and fetching forecasts come with the weather feature.
class WeatherService : public QObject {
    Q_OBJECT
public:
    WeatherService(SettingsStore &settings, EventBus &bus, Scheduler &scheduler);
    static WeatherService &shared();

    // Begins work while weatherEnabled is on: resolves the place and schedules the 15-minute
    // refresh. A timer from an earlier start is replaced, never doubled.
    void start();
    // Ends work and the weather activity.
    void stop();
    // Follows the weather settings: off stops and forgets the forecast; on resolves the place
    // again while running, or starts.
    void settingsChanged();

    bool isRunning() const { return m_timer.isActive(); }
    const std::optional<WeatherInfo> &info() const { return m_info; }
    // How often the place was resolved; the forecast request hangs off it.
    int resolveCount() const { return m_resolveCount; }

private:
    void resolveLocation();
    void refresh();

    SettingsStore &m_settings;
    EventBus &m_bus;
    RepeatingTimer m_timer;
    std::optional<WeatherInfo> m_info;
    int m_resolveCount = 0;
};
