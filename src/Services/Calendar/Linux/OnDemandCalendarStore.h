#pragma once

#include "Services/Calendar/CalendarStore.h"

// The desktop's calendar store (EdsCalendarStore) with its client library loaded only when
// the calendar is first asked for: the program starts without it while meetings are off.
// Where the library is missing or cannot be loaded, access is answered "not installed" and
// nothing is read.
class OnDemandCalendarStore final : public CalendarStore {
public:
    static OnDemandCalendarStore &shared();

    // library: the on-demand library's name (OnDemandLibrary), "calendar_eds".
    explicit OnDemandCalendarStore(const char *library = "calendar_eds");

    void requestAccess(std::function<void(Access)> answer) override;
    void fetchEvents(const QDateTime &from, const QDateTime &to,
                     std::function<void(QList<CalendarStoreEvent>)> done) override;
    void startWatching(std::function<void()> onChange) override;
    void stopWatching() override;

private:
    CalendarStore *store();

    const char *m_library;
    bool m_loaded = false;
    CalendarStore *m_store = nullptr;
};
