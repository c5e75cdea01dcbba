#include "Services/Focus/FocusService.h"

#include "Activities/Activity.h"
#include "Core/EventBus.h"
#include "Platform/Scheduler.h"
#include "Settings/SettingsStore.h"

#include <algorithm>

FocusService &FocusService::shared()
{
    static FocusService *service =
        new FocusService(EventBus::shared(), SettingsStore::shared(), Scheduler::system());
    return *service;
}

FocusService::FocusService(EventBus &bus, SettingsStore &settings, Scheduler &scheduler,
                           QObject *parent)
    : QObject(parent), m_bus(bus), m_settings(settings), m_scheduler(scheduler)
{
    m_info = freshWorkPhase();
}

FocusInfo FocusService::freshWorkPhase() const
{
    const double seconds = std::max(1, m_settings.focusWorkMinutes()) * 60.0;
    return FocusInfo{FocusPhase::work, seconds, seconds, false, 0};
}

void FocusService::start()
{
    if (!m_settings.focusCardEnabled())
        return;
    m_info = freshWorkPhase();
    m_bus.post(IslandEvent::started(Activity{ActivityIds::focus, ActivityKind::timer,
                                             ActivityPriority::low, m_scheduler.now(), m_info}));
}

void FocusService::stop()
{
    m_info = freshWorkPhase();
    m_bus.post(IslandEvent::ended(ActivityIds::focus));
}
