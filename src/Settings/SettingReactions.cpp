#include "Settings/SettingReactions.h"

#include "Core/EventBus.h"
#include "Onboarding/FeatureGate.h"
#include "Platform/Scheduler.h"
#include "Services/Focus/FocusActivityProvider.h"
#include "Services/SystemStats/SystemStatsActivityProvider.h"
#include "Services/Weather/WeatherService.h"
#include "Settings/SettingsStore.h"

#include <QMetaObject>

namespace {

void call(const std::function<void()> &fn)
{
    if (fn)
        fn();
}

} // namespace

SettingReactions::SettingReactions(SettingsStore &settings, EventBus &bus, Scheduler &clock,
                                   Targets targets)
    : m_settings(settings), m_bus(bus), m_clock(clock), m_targets(std::move(targets))
{
    // Direct: the deferral is each reaction's own, so the system card can act inside the write.
    connect(&m_settings, &SettingsStore::valueWritten, this, &SettingReactions::written);
}

SettingReactions &SettingReactions::shared()
{
    static SettingReactions *reactions = new SettingReactions(
        SettingsStore::shared(), EventBus::shared(), Scheduler::system(),
        Targets{[] { FeatureGate::shared().apply(); },
                [] { WeatherService::shared().settingsChanged(); },
                // The focus provider's start and stop are the focus timer's own.
                [] { FocusActivityProvider().start(); }, [] { FocusActivityProvider().stop(); }});
    return *reactions;
}

void SettingReactions::written(const QString &key)
{
    if (key == QLatin1String("mediaEnabled") || key == QLatin1String("devicesEnabled")
        || key == QLatin1String("calendarEnabled"))
        reconcileFeatures();
    else if (key == QLatin1String("weatherEnabled") || key == QLatin1String("weatherUnit")
             || key == QLatin1String("weatherLocationMode"))
        weatherChanged();
    else if (key == QLatin1String("focusCardEnabled"))
        focusCardChanged();
    else if (key == QLatin1String("systemCardEnabled"))
        systemCardChanged();
}

void SettingReactions::later(std::function<void()> task)
{
    QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

void SettingReactions::reconcileFeatures()
{
    later([this] { call(m_targets.applyFeatures); });
}

void SettingReactions::weatherChanged()
{
    later([this] {
        call(m_targets.applyFeatures);
        call(m_targets.weatherSettingsChanged);
    });
}

void SettingReactions::focusCardChanged()
{
    later([this] {
        // The value as it is now: a later write may already have changed it. A start always
        // follows a stop, so a timer left running by an earlier session never survives into
        // the fresh phase beside a new one.
        call(m_targets.stopFocus);
        if (m_settings.focusCardEnabled())
            call(m_targets.startFocus);
    });
}

void SettingReactions::systemCardChanged()
{
    if (m_settings.systemCardEnabled())
        m_bus.post(IslandEvent::started(SystemStatsActivityProvider::cardActivity(m_clock.now())));
    else
        m_bus.post(IslandEvent::ended(ActivityIds::systemStats));
}
