#include "Services/Calendar/CalendarService.h"

#include "Activities/Activity.h"
#include "Core/EventBus.h"

CalendarService &CalendarService::shared()
{
    static CalendarService *service = new CalendarService;
    return *service;
}

CalendarService::CalendarService(QObject *parent) : QObject(parent) {}

void CalendarService::setUpcoming(QList<CalendarEventInfo> upcoming)
{
    m_upcoming = std::move(upcoming);
    Q_EMIT upcomingChanged();
}

QVariantList CalendarService::upcomingList() const
{
    QVariantList list;
    list.reserve(m_upcoming.size());
    for (const CalendarEventInfo &event : m_upcoming)
        list.append(QVariant::fromValue(event));
    return list;
}

void CalendarService::stop()
{
    EventBus::shared().post(IslandEvent::ended(ActivityIds::calendar));
}
