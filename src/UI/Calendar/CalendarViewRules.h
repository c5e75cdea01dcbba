#pragma once

#include "Activities/CalendarEventInfo.h"

#include <QColor>
#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

// What the meeting views show: the time range, the countdown, the event colour, the join
// button and which other meetings the expanded card lists. QML passes CalendarEventInfo
// values (the calendar payload, the service's upcoming list); anything else reads as an empty
// event.
// `minuteTick` changes every 30 s, so a binding that reads it next to countdown() is worked out
// again while the view is shown.
class CalendarViewRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int minuteTick READ minuteTick NOTIFY minuteTickChanged)

public:
    // Other meetings the expanded card lists under the focused one: the frame grows for up to
    // three of today's meetings, the focused one usually among them.
    static constexpr int kListedMeetings = 2;

    explicit CalendarViewRules(QObject *parent = nullptr);

    int minuteTick() const { return m_tick; }

    // The clock the views read; the system clock unless replaced (tests, snapshots). An empty
    // function restores the system clock.
    static void setClock(std::function<QDateTime()> clock);
    static QDateTime now();

    // The countdown of an event ("in 5m", "now", "12m left", "ending") at now; empty when the
    // event has no valid start and end.
    static QString countdownAt(const CalendarEventInfo &event, const QDateTime &now);
    // Start and end in the locale's short time format joined by an en dash ("09:00 – 09:30");
    // empty when either is missing.
    static QString timeRange(const QDateTime &start, const QDateTime &end, const QLocale &locale);
    // The time range and the countdown, joined by a middle dot; either alone when the other is
    // empty.
    static QString whenText(const CalendarEventInfo &event, const QDateTime &now, const QLocale &locale);
    // The event's colour, or purple when it has none (or an invalid one).
    static QColor eventColor(const CalendarEventInfo &event);
    // Only web links are opened: a meeting's link comes from text anyone can put in an invite.
    static bool isJoinable(const QUrl &url);
    static QString joinLabel(const CalendarEventInfo &event);
    // Today's or ongoing meetings of the upcoming list, other than the focused one, in list
    // order, at most kListedMeetings.
    static QList<CalendarEventInfo> listedMeetings(const QList<CalendarEventInfo> &upcoming,
                                                   const CalendarEventInfo &focused,
                                                   const QDateTime &now);

    Q_INVOKABLE QString countdown(const QVariant &info) const;
    Q_INVOKABLE QString whenTextOf(const QVariant &info) const;
    Q_INVOKABLE QString timeRangeOf(const QVariant &info) const;
    Q_INVOKABLE QColor eventColorOf(const QVariant &info) const { return eventColor(eventOf(info)); }
    Q_INVOKABLE bool canJoin(const QVariant &info) const { return isJoinable(eventOf(info).joinURL.value_or(QUrl())); }
    Q_INVOKABLE QString joinLabelOf(const QVariant &info) const { return joinLabel(eventOf(info)); }
    // Opens the meeting's link with the desktop's handler; false (and nothing opened) for
    // anything but an http or https link.
    Q_INVOKABLE bool join(const QVariant &info) const;
    // Takes the service's list as QML holds it (a list property is no JS array there), or
    // anything else, which lists nothing; gives CalendarEventInfo values.
    Q_INVOKABLE QVariantList listedMeetingsOf(const QVariant &upcoming, const QVariant &focused) const;

private:
    static CalendarEventInfo eventOf(const QVariant &info)
    {
        return PayloadValue::recordOf<CalendarEventInfo>(info);
    }

public:

Q_SIGNALS:
    void minuteTickChanged();

private:
    QTimer m_timer;
    int m_tick = 0;
};
