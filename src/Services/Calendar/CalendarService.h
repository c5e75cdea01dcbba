#pragma once

#include "Activities/CalendarEventInfo.h"

#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The user's coming meetings. Created empty; creating it neither asks for calendar access nor
// reads anything. The island's root view sizes the expanded meeting card by upcoming().
// Main thread only.
class CalendarService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The calendar service is created by the application.")
    Q_PROPERTY(int upcomingCount READ upcomingCount NOTIFY upcomingChanged)
    // The same list as CalendarEventInfo values, for the views.
    Q_PROPERTY(QVariantList upcomingList READ upcomingList NOTIFY upcomingChanged)

public:
    static CalendarService &shared();

    explicit CalendarService(QObject *parent = nullptr);

    // The coming events that are neither all-day nor over, earliest start first, at most six.
    const QList<CalendarEventInfo> &upcoming() const { return m_upcoming; }
    int upcomingCount() const { return int(m_upcoming.size()); }
    QVariantList upcomingList() const;

    // Publishes a new list; announced on every call, also when the list is unchanged, so
    // whatever depends on the current time is worked out again.
    void setUpcoming(QList<CalendarEventInfo> upcoming);

    // Reading the calendars comes with the calendar feature; until then starting does nothing.
    void start() {}
    // Ends the "calendar.next" activity on the application's bus.
    void stop();

Q_SIGNALS:
    void upcomingChanged();

private:
    QList<CalendarEventInfo> m_upcoming;
};
