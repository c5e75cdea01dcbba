#pragma once

#include "Activities/CalendarEventInfo.h"
#include "Platform/Scheduler.h"
#include "Services/Calendar/CalendarStore.h"
#include "Services/Calendar/CalendarStoreEvent.h"

#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class EventBus;
class SettingsStore;

// The user's coming meetings and the "calendar.next" activity for the next one. Once the store
// grants access it reads the calendars at once, every 30 s and after every change of the
// store, and posts the next meeting on every read, its priority rising as the meeting nears.
// Creating it neither asks for access nor reads anything. Main thread only.
class CalendarService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The calendar service is created by the application.")
    // The same list as CalendarEventInfo values, for the views.
    Q_PROPERTY(QVariantList upcomingList READ upcomingList NOTIFY upcomingChanged)
    Q_PROPERTY(bool accessGranted READ accessGranted NOTIFY accessGrantedChanged)

public:
    static constexpr int kUpcomingLimit = 6;
    static constexpr double kRefreshInterval = 30.0;
    static constexpr double kRefreshTolerance = 5.0;
    static constexpr qint64 kLookBackSeconds = 4 * 3600;
    static constexpr int kLookAheadDays = 5;
    static constexpr double kHighPriorityLead = 120.0;

    static CalendarService &shared();

    CalendarService(CalendarStore &store, EventBus &bus, SettingsStore &settings,
                    Scheduler &scheduler, QObject *parent = nullptr);
    // A service without a store, for views that are given their list: start() does nothing.
    explicit CalendarService(QObject *parent = nullptr);
    ~CalendarService() override;

    // The coming events that are neither all-day nor over, earliest start first, at most six.
    const QList<CalendarEventInfo> &upcoming() const { return m_upcoming; }
    QVariantList upcomingList() const;
    bool accessGranted() const { return m_accessGranted; }
    // The last access answer; none before the first. Only granted lets the service read.
    std::optional<CalendarStore::Access> access() const { return m_access; }

    // Publishes a new list; announced on every call, also when the list is unchanged, so
    // whatever depends on the current time is worked out again.
    void setUpcoming(QList<CalendarEventInfo> upcoming);

    // Asks the store for access; once granted, reads at once, then on the timer and on changes.
    void start();
    // Ends the timer and the watch (also when the access answer is still to come), forgets
    // the posted meeting and ends the "calendar.next" activity. upcoming() keeps its value.
    void stop();

    bool isRefreshing() const { return m_timer.isActive(); }

    // A store occurrence as the island shows it: "Event" for an untitled one, the join link
    // and service found in its texts, the calendar's colour.
    static CalendarEventInfo info(const CalendarStoreEvent &event);

private:
    void accessAnswered(quint64 session, CalendarStore::Access access);
    void refresh();
    void refreshSoon();
    void eventsFetched(QList<CalendarStoreEvent> events);
    void endActivity();

    CalendarStore *m_store = nullptr;
    EventBus *m_bus = nullptr;
    SettingsStore *m_settings = nullptr;
    Scheduler *m_scheduler = nullptr;
    RepeatingTimer m_timer;
    DelayedSlot m_soon;

    QList<CalendarEventInfo> m_upcoming;
    bool m_accessGranted = false;
    std::optional<CalendarStore::Access> m_access;
    std::optional<CalendarEventInfo> m_lastActivityInfo;
    // When the meeting now posted was first posted: each read updates it in place under that
    // date, so the carousel keeps its place instead of moving it to the end every refresh.
    QDateTime m_lastActivityStartedAt;
    // Every start and stop opens a new session; answers of an older one are dropped, so a
    // stop that comes before the access answer leaves no timer or watch behind.
    quint64 m_session = 0;
    bool m_watching = false;
    bool m_fetching = false;
    bool m_fetchAgain = false;

Q_SIGNALS:
    void upcomingChanged();
    void accessGrantedChanged();
};
