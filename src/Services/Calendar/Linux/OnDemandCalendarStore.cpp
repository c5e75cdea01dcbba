/*
 * Forwards each calendar call to a store made by a function resolved from an on-demand library,
 * which is first loaded by requestAccess, fetchEvents or startWatching. Without that store, access
 * is answered notInstalled and a fetch yields an empty list.
 */
#include "Services/Calendar/Linux/OnDemandCalendarStore.h"

#include "Platform/Linux/OnDemandLibrary.h"

#include <QTimer>

OnDemandCalendarStore &OnDemandCalendarStore::shared()
{
    static auto *store = new OnDemandCalendarStore;
    return *store;
}

OnDemandCalendarStore::OnDemandCalendarStore(const char *library) : m_library(library) {}

CalendarStore *OnDemandCalendarStore::store()
{
    // The flag is set before resolving, so a library that fails to load is not tried again; every
    // later call sees the same null store.
    if (!m_loaded) {
        m_loaded = true;
        using Make = CalendarStore *(*)();
        if (auto make = reinterpret_cast<Make>(OnDemandLibrary::resolve(m_library, "vorel_calendar_store")))
            m_store = make();
    }
    return m_store;
}

void OnDemandCalendarStore::requestAccess(std::function<void(Access)> answer)
{
    if (CalendarStore *s = store())
        return s->requestAccess(std::move(answer));
    // Posted with zero delay, so the answer runs from the event loop after this call returns,
    // never inside it.
    QTimer::singleShot(0, [answer = std::move(answer)] { answer(Access::notInstalled); });
}

void OnDemandCalendarStore::fetchEvents(const QDateTime &from, const QDateTime &to,
                                        std::function<void(QList<CalendarStoreEvent>)> done)
{
    if (CalendarStore *s = store())
        return s->fetchEvents(from, to, std::move(done));
    QTimer::singleShot(0, [done = std::move(done)] { done({}); });
}

void OnDemandCalendarStore::startWatching(std::function<void()> onChange)
{
    // Without a store there is nothing to watch, and onChange is dropped.
    if (CalendarStore *s = store())
        s->startWatching(std::move(onChange));
}

void OnDemandCalendarStore::stopWatching()
{
    // Nothing watches before the store is loaded; stopping does not load it.
    if (m_store)
        m_store->stopWatching();
}
