/*
 * Posts or ends the system card on the event bus. start posts it stamped with the clock's current
 * time only while the card setting is on; stop always posts its end by the card's fixed id.
 */
#include "Services/SystemStats/SystemStatsActivityProvider.h"

#include "Core/EventBus.h"
#include "Platform/Scheduler.h"
#include "Settings/SettingsStore.h"

SystemStatsActivityProvider::SystemStatsActivityProvider()
    : SystemStatsActivityProvider(SettingsStore::shared(), EventBus::shared(), Scheduler::system())
{
}

SystemStatsActivityProvider::SystemStatsActivityProvider(SettingsStore &settings, EventBus &bus,
                                                         Scheduler &clock)
    : m_settings(settings), m_bus(bus), m_clock(clock)
{
}

// The id is fixed and the payload empty, so each card built here differs only in its start time.
Activity SystemStatsActivityProvider::cardActivity(const QDateTime &startedAt)
{
    return Activity{ActivityIds::systemStats, ActivityKind::custom, ActivityPriority::low,
                    startedAt, SystemStatsPayload{}};
}

void SystemStatsActivityProvider::start()
{
    if (m_settings.systemCardEnabled())
        m_bus.post(IslandEvent::started(cardActivity(m_clock.now())));
}

void SystemStatsActivityProvider::stop()
{
    m_bus.post(IslandEvent::ended(ActivityIds::systemStats));
}
