#include "Services/Weather/WeatherService.h"

#include "Activities/Activity.h"
#include "Core/EventBus.h"
#include "Settings/SettingsStore.h"

WeatherService::WeatherService(SettingsStore &settings, EventBus &bus, Scheduler &scheduler)
    : m_settings(settings), m_bus(bus), m_timer(scheduler)
{
}

WeatherService &WeatherService::shared()
{
    static WeatherService *service =
        new WeatherService(SettingsStore::shared(), EventBus::shared(), Scheduler::system());
    return *service;
}

void WeatherService::start()
{
    if (!m_settings.weatherEnabled())
        return;
    resolveLocation();
    m_timer.start(900, 60, [this] { refresh(); });
}

void WeatherService::stop()
{
    m_timer.stop();
    m_bus.post(IslandEvent::ended(ActivityIds::weather));
}

void WeatherService::settingsChanged()
{
    if (!m_settings.weatherEnabled()) {
        stop();
        m_info.reset();
    } else if (isRunning()) {
        resolveLocation();
    } else {
        start();
    }
}

void WeatherService::resolveLocation()
{
    ++m_resolveCount;
}

void WeatherService::refresh()
{
}
