#pragma once

#include "Services/Calendar/CalendarStore.h"

#include <memory>

// The desktop's calendar store, Evolution Data Server, read through libecal: the enabled
// calendar sources of its registry, each opened with a calendar client; occurrences of
// recurring events are expanded on a reader thread (threads of the store's own, kept between
// reads), and changes arrive through a client view per calendar. Access is granted when the
// registry answers on the session bus.
// GLib's default main context is dispatched by Qt's event loop, so every asynchronous call
// completes on the main thread without a thread of its own.
class EdsCalendarStore final : public CalendarStore {
public:
    static EdsCalendarStore &shared();

    // A read waits this long for a calendar; one that has not answered by then is shown as it
    // was last read.
    static constexpr int kFetchTimeoutMs = 8000;
    static constexpr int kRegistryTimeoutMs = 15000;
    // Calendars read at the same time, each on a thread of its own; the threads are kept, so
    // their number is bounded, and further calendars wait their turn (a read is short).
    static constexpr int kMaxReadsAtOnce = 4;

    EdsCalendarStore();
    ~EdsCalendarStore() override;
    EdsCalendarStore(const EdsCalendarStore &) = delete;
    EdsCalendarStore &operator=(const EdsCalendarStore &) = delete;

    void requestAccess(std::function<void(Access)> answer) override;
    void fetchEvents(const QDateTime &from, const QDateTime &to,
                     std::function<void(QList<CalendarStoreEvent>)> done) override;
    void startWatching(std::function<void()> onChange) override;
    void stopWatching() override;

    struct Private;

private:
    std::shared_ptr<Private> d;
};
