#pragma once

#include "Services/Calendar/CalendarStoreEvent.h"

#include <QDateTime>
#include <QList>
#include <functional>

// Where the user's calendars are read. Every call returns at once; every answer comes later, on
// the main thread, never from inside the call that asked for it. Main thread only.
class CalendarStore {
public:
    enum class Access {
        granted,
        denied,        // the desktop has no calendar store to read, or it refused
        notInstalled,  // this program's calendar library is missing or cannot be loaded
    };

    virtual ~CalendarStore() = default;

    // Whether the calendars can be read; answered exactly once per request.
    virtual void requestAccess(std::function<void(Access)> answer) = 0;
    // Every occurrence overlapping [from, to] in the calendars the user has enabled, recurring
    // events expanded, in the store's order. Answered exactly once and in bounded time: a
    // calendar that does not answer is left out (or shown as last read), never waited on.
    virtual void fetchEvents(const QDateTime &from, const QDateTime &to,
                             std::function<void(QList<CalendarStoreEvent>)> done) = 0;
    // Calls onChange after any change of the calendars or their events until stopWatching();
    // starting again replaces the previous watch.
    virtual void startWatching(std::function<void()> onChange) = 0;
    virtual void stopWatching() = 0;
};
