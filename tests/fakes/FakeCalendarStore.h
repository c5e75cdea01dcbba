#pragma once

#include "Platform/Scheduler.h"
#include "Services/Calendar/CalendarStore.h"

#include <QList>
#include <utility>

// A calendar store the test fills. Answers come through the scheduler one turn later, as the
// real store's do; with holdAnswers set they wait until the test releases them.
class FakeCalendarStore final : public CalendarStore {
public:
    explicit FakeCalendarStore(Scheduler &scheduler) : m_scheduler(scheduler) {}

    struct Query {
        QDateTime from;
        QDateTime to;
    };

    void requestAccess(std::function<void(Access)> answer) override
    {
        ++accessRequests;
        if (holdAnswers) {
            m_heldAccess.append(std::move(answer));
            return;
        }
        m_scheduler.schedule(0, [this, answer = std::move(answer)] { answer(access); });
    }

    void fetchEvents(const QDateTime &from, const QDateTime &to,
                     std::function<void(QList<CalendarStoreEvent>)> done) override
    {
        queries.append({from, to});
        if (holdAnswers) {
            m_heldFetches.append(std::move(done));
            return;
        }
        m_scheduler.schedule(0, [this, done = std::move(done)] { done(events); });
    }

    void startWatching(std::function<void()> onChange) override
    {
        ++watchStarts;
        m_onChange = std::move(onChange);
    }

    void stopWatching() override { m_onChange = nullptr; }

    bool isWatched() const { return bool(m_onChange); }

    // The store tells its watcher that something changed.
    void change()
    {
        if (m_onChange)
            m_onChange();
    }

    // Answers every held request now, in the order they came.
    void release()
    {
        const auto held = std::exchange(m_heldAccess, {});
        for (const auto &answer : held)
            answer(access);
        const auto fetches = std::exchange(m_heldFetches, {});
        for (const auto &done : fetches)
            done(events);
    }

    Access access = Access::granted;
    bool holdAnswers = false;
    QList<CalendarStoreEvent> events;
    QList<Query> queries;
    int accessRequests = 0;
    int watchStarts = 0;

private:
    Scheduler &m_scheduler;
    std::function<void()> m_onChange;
    QList<std::function<void(Access)>> m_heldAccess;
    QList<std::function<void(QList<CalendarStoreEvent>)>> m_heldFetches;
};
