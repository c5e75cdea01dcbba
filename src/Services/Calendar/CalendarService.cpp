/*
 * Turns calendar store reads into the upcoming list for the views and one meeting activity posted
 * on the event bus. start asks the store for access; accessAnswered then reads once and arms the
 * repeating timer and the store's change watch, both of which lead back to refresh. refresh asks
 * the store for a window around now, and eventsFetched filters, sorts and trims the answer,
 * publishes it, and posts or ends the activity. A session counter shared by start, stop and the
 * asynchronous answers drops any answer that arrives after a later start or stop.
 */
#include "Services/Calendar/CalendarService.h"

#include "Activities/Activity.h"
#include "Core/DebugTrace.h"
#include "Core/EventBus.h"
#include "Services/Calendar/CalendarStore.h"
#include "Services/Calendar/Linux/OnDemandCalendarStore.h"
#include "Services/Calendar/MeetingLinks.h"
#include "Settings/SettingsStore.h"

#include <QPointer>
#include <algorithm>

CalendarService &CalendarService::shared()
{
    // Allocated once and never deleted, so the shared service's destructor never runs.
    static CalendarService *service = new CalendarService(
        OnDemandCalendarStore::shared(), EventBus::shared(), SettingsStore::shared(), Scheduler::system());
    return *service;
}

CalendarService::CalendarService(CalendarStore &store, EventBus &bus, SettingsStore &settings,
                                 Scheduler &scheduler, QObject *parent)
    : QObject(parent),
      m_store(&store),
      m_bus(&bus),
      m_settings(&settings),
      m_scheduler(&scheduler),
      m_timer(scheduler),
      m_soon(scheduler)
{
}

CalendarService::CalendarService(QObject *parent)
    : QObject(parent), m_scheduler(&Scheduler::system()), m_timer(*m_scheduler), m_soon(*m_scheduler)
{
}

CalendarService::~CalendarService()
{
    // Only a watch this service started is stopped; a service never granted access leaves the
    // store alone.
    if (m_watching)
        m_store->stopWatching();
}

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

CalendarEventInfo CalendarService::info(const CalendarStoreEvent &event)
{
    const MeetingLinks::JoinLink link = MeetingLinks::joinLink(event);
    CalendarEventInfo info;
    info.title = event.title.isEmpty() ? QStringLiteral("Event") : event.title;
    info.start = event.start;
    info.end = event.end;
    info.joinURL = link.url;
    info.provider = link.provider;
    info.color = event.calendarColor;
    return info;
}

void CalendarService::start()
{
    if (!m_store)
        return;
    // The new session makes answers to earlier requests fall through, and stopping the timer and
    // pending refresh keeps a second start from leaving the old timer running. The watch stays in
    // place until startWatching replaces it on the next grant.
    ++m_session;
    m_timer.stop();
    m_soon.cancel();
    const quint64 session = m_session;
    // QPointer turns the answer into a no-op if the service is destroyed before the store answers.
    QPointer<CalendarService> self(this);
    m_store->requestAccess([self, session](CalendarStore::Access access) {
        if (self)
            self->accessAnswered(session, access);
    });
}

void CalendarService::stop()
{
    ++m_session;
    m_timer.stop();
    m_soon.cancel();
    if (m_watching) {
        m_store->stopWatching();
        m_watching = false;
    }
    // Needed here because the read under way is dropped by the session check; nothing else would
    // reset m_fetching, and later refreshes would only set m_fetchAgain.
    m_fetching = false;
    m_fetchAgain = false;
    m_lastActivityInfo.reset();
    // Posted whether or not a meeting was posted, unlike endActivity.
    if (m_bus)
        m_bus->post(IslandEvent::ended(ActivityIds::calendar));
}

void CalendarService::accessAnswered(quint64 session, CalendarStore::Access access)
{
    if (session != m_session)
        return;  // stopped (or started again) before the answer came
    // Kept even when not granted, so access() tells denied from not installed.
    m_access = access;
    const bool granted = access == CalendarStore::Access::granted;
    if (m_accessGranted != granted) {
        m_accessGranted = granted;
        Q_EMIT accessGrantedChanged();
    }
    switch (access) {
    case CalendarStore::Access::granted:
        vorelDbg(QStringLiteral("Calendar: access granted"));
        break;
    case CalendarStore::Access::denied:
        vorelDbg(QStringLiteral("Calendar: access denied, no calendar store"));
        break;
    case CalendarStore::Access::notInstalled:
        vorelDbg(QStringLiteral("Calendar: not installed, its library cannot be loaded"));
        break;
    }
    // Denied or not installed: no read, no timer and no watch; only another start() asks again.
    if (!granted)
        return;
    refresh();
    // Timer and watch both go through refreshSoon, which schedules refresh on m_soon with no delay
    // instead of reading inside their callbacks.
    m_timer.start(kRefreshInterval, kRefreshTolerance, [this] { refreshSoon(); });
    m_watching = true;
    m_store->startWatching([this] { refreshSoon(); });
}

void CalendarService::refreshSoon()
{
    m_soon.schedule(0, [this] { refresh(); });
}

void CalendarService::refresh()
{
    // The timer keeps running while the calendar is turned off, so turning it back on shows
    // meetings at the next tick without a new start.
    if (!m_settings->calendarEnabled()) {
        endActivity();
        return;
    }
    const QDateTime now = m_scheduler->now();
    // Five calendar days, so a daylight-saving change inside the window moves its end with
    // the wall clock.
    const QDateTime to = now.toLocalTime().addDays(kLookAheadDays);
    // An invalid now gives an invalid end, and the read is skipped.
    if (!to.isValid())
        return;
    // At most one read is in flight; any number of refreshes during it collapse into a single read
    // after it.
    if (m_fetching) {
        m_fetchAgain = true;  // one more read once the one under way is in
        return;
    }
    m_fetching = true;
    const quint64 session = m_session;
    QPointer<CalendarService> self(this);
    // With now at 10:00 the store is asked for 06:00 today up to 10:00 local time five days later.
    m_store->fetchEvents(now.addSecs(-kLookBackSeconds), to,
                         [self, session](QList<CalendarStoreEvent> events) {
                             // A stopped or restarted service ignores the answer; stop has already
                             // reset m_fetching.
                             if (!self || session != self->m_session)
                                 return;
                             self->m_fetching = false;
                             self->eventsFetched(std::move(events));
                             // Checked again because eventsFetched emits upcomingChanged and posts
                             // to the bus, whose receivers may stop or destroy the service.
                             if (self && session == self->m_session && self->m_fetchAgain) {
                                 self->m_fetchAgain = false;
                                 self->refresh();
                             }
                         });
}

void CalendarService::eventsFetched(QList<CalendarStoreEvent> events)
{
    const QDateTime now = m_scheduler->now();
    // Drops all-day events and those whose end is not after now, which includes an event with an
    // invalid end.
    events.removeIf([&now](const CalendarStoreEvent &e) { return e.isAllDay || !(e.end > now); });
    // Stable, so events with the same start keep the store's order.
    std::stable_sort(events.begin(), events.end(),
                     [](const CalendarStoreEvent &a, const CalendarStoreEvent &b) {
                         return a.start < b.start;
                     });

    QList<CalendarEventInfo> upcoming;
    const qsizetype count = std::min<qsizetype>(events.size(), kUpcomingLimit);
    upcoming.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        upcoming.append(info(events.at(i)));
    setUpcoming(upcoming);

    if (upcoming.isEmpty()) {
        endActivity();
        return;
    }
    const CalendarEventInfo &next = upcoming.first();
    const double lead = double(now.msecsTo(next.start)) / 1000.0;
    ActivityPriority priority = ActivityPriority::low;
    // A meeting already begun has a negative lead and is high anyway. With a 10-minute lead
    // setting: 90 s away is high, 300 s away is normal (under 600), 1200 s away is low.
    if (next.isOngoing(now) || lead < kHighPriorityLead)
        priority = ActivityPriority::high;
    else if (lead < m_settings->calendarLeadMinutes() * 60.0)
        priority = ActivityPriority::normal;

    Activity activity;
    activity.id = ActivityIds::calendar;
    activity.kind = ActivityKind::meeting;
    activity.priority = priority;
    // The same meeting is recognised by title and start; a renamed or moved one counts as new and
    // gets a fresh startedAt.
    const bool sameMeeting = m_lastActivityInfo && m_lastActivityInfo->title == next.title
        && m_lastActivityInfo->start == next.start;
    if (!sameMeeting)
        m_lastActivityStartedAt = m_scheduler->now();
    activity.startedAt = m_lastActivityStartedAt;
    activity.payload = next;
    m_lastActivityInfo = next;
    m_bus->post(IslandEvent::updated(std::move(activity)));
}

void CalendarService::endActivity()
{
    // Ends only what this service posted, so repeated empty reads post nothing.
    if (!m_lastActivityInfo)
        return;
    m_lastActivityInfo.reset();
    m_bus->post(IslandEvent::ended(ActivityIds::calendar));
}
