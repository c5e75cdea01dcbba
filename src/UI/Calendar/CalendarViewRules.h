#pragma once

#include "Activities/CalendarEventInfo.h"

#include <QColor>
#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// What the meeting views show: time ranges and day labels, the countdown, the event colour,
// the join button, the day header and which meetings the expanded card lists. QML passes
// CalendarEventInfo values (the calendar payload, the service's upcoming list); anything else
// reads as an empty event. Times are shown in local time with fixed patterns in the user's
// locale.
class CalendarViewRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // How often a meeting view on screen works its relative texts out again (ms).
    Q_PROPERTY(int refreshInterval READ refreshInterval CONSTANT)
    // The day header's weekday, in the system red.
    Q_PROPERTY(QColor weekdayColor READ weekdayColor CONSTANT)

public:
    static constexpr int kMaxCards = 3;
    static constexpr int kRefreshIntervalMs = 30'000;

    explicit CalendarViewRules(QObject *parent = nullptr);

    int refreshInterval() const { return kRefreshIntervalMs; }
    QColor weekdayColor() const;

    // The clock the views read; the system clock unless replaced (tests, snapshots). An empty
    // function restores the system clock.
    static void setClock(std::function<QDateTime()> clock);
    static QDateTime now();

    // The countdown of an event ("in 5m", "now", "12m left", "ending") at now; empty when the
    // event has no valid start and end.
    static QString countdownAt(const CalendarEventInfo &event, const QDateTime &now);
    // "9:05 AM" (pattern "h:mm a") in the locale, in local time.
    static QString time(const QDateTime &when, const QLocale &locale);
    // Start and end joined by an en dash ("9:05 AM – 9:30 AM"); empty when either is missing.
    static QString timeRange(const CalendarEventInfo &event, const QLocale &locale);
    // The medium row's second line: the time range, a middle dot and the countdown.
    static QString rowDetail(const CalendarEventInfo &event, const QDateTime &now, const QLocale &locale);
    // None on now's day, "Tomorrow" on the next, else "Tue 10" (pattern "EEE d").
    static std::optional<QString> dayLabel(const QDateTime &start, const QDateTime &now,
                                           const QLocale &locale);
    // An event card's second line: the day label (when there is one), a middle dot and the
    // time range.
    static QString cardDetail(const CalendarEventInfo &event, const QDateTime &now, const QLocale &locale);
    // "Tomorrow" on the day after now's, else "Tue 10, 9:05 AM" (pattern "EEE d, h:mm a").
    static QString nextDayLabel(const QDateTime &date, const QDateTime &now, const QLocale &locale);
    // The day header: now's weekday upper-cased ("TUE") and day of the month ("10").
    static QString headerWeekday(const QDateTime &now, const QLocale &locale);
    static QString headerDay(const QDateTime &now, const QLocale &locale);
    // Whether the event starts on now's day or is in progress at now.
    static bool isTodayOrOngoing(const CalendarEventInfo &event, const QDateTime &now);
    // The expanded card's meetings: today's or ongoing ones of upcoming, in order, at most
    // three; when there are none, the focused meeting alone if it starts today.
    static QList<CalendarEventInfo> events(const CalendarEventInfo &focused,
                                           const QList<CalendarEventInfo> &upcoming,
                                           const QDateTime &now);
    // The empty card's second line: "Next: " with the first upcoming meeting's title and its
    // next-day label; empty when nothing is upcoming.
    static QString nextLine(const QList<CalendarEventInfo> &upcoming, const QDateTime &now,
                            const QLocale &locale);
    // The same line in the two parts the card lays out: "Next: " with the title, which gives
    // way (elided) to a long title, and " · Tomorrow", which always shows whole.
    struct NextLineParts {
        QString title;
        QString day;
    };
    static NextLineParts nextLineParts(const QList<CalendarEventInfo> &upcoming, const QDateTime &now,
                                       const QLocale &locale);
    // The event's colour, or purple when it has none (or an invalid one).
    static QColor eventColor(const CalendarEventInfo &event);
    // Colours drawn with the event colour, on the black island. Every text and the join
    // button's label reads at 4.5 : 1 or better whatever the calendar's colour: pastel
    // calendars get dark ink on their button, dark ones lighter titles.
    // The event card's fill: the colour faintly over the island.
    static QColor cardFill(const QColor &eventColor);
    // The card's title: the event colour, lightened (or darkened) just enough to read on the card.
    static QColor titleInk(const QColor &eventColor);
    // The card's time line: the event colour slightly faded, made to read the same way.
    static QColor detailInk(const QColor &eventColor);
    // The join button's fill (the colour almost opaque over the island) and its label's ink,
    // black or white, whichever reads on it.
    static QColor joinFill(const QColor &eventColor);
    static QColor joinInk(const QColor &eventColor);
    // Only web links are opened: a meeting's link comes from text anyone can put in an invite.
    static bool isJoinable(const QUrl &url);
    static bool canJoin(const CalendarEventInfo &event);
    // "Join Zoom", or "Join" without a service name.
    static QString joinLabel(const CalendarEventInfo &event);

    Q_INVOKABLE QString countdown(const QVariant &info) const;
    Q_INVOKABLE QString rowDetailOf(const QVariant &info) const;
    Q_INVOKABLE QString cardDetailOf(const QVariant &info) const;
    Q_INVOKABLE QString headerWeekdayNow() const;
    Q_INVOKABLE QString headerDayNow() const;
    Q_INVOKABLE QColor eventColorOf(const QVariant &info) const { return eventColor(eventOf(info)); }
    Q_INVOKABLE bool canJoinOf(const QVariant &info) const { return canJoin(eventOf(info)); }
    Q_INVOKABLE QColor cardFillFor(const QColor &eventColor) const { return cardFill(eventColor); }
    Q_INVOKABLE QColor titleInkFor(const QColor &eventColor) const { return titleInk(eventColor); }
    Q_INVOKABLE QColor detailInkFor(const QColor &eventColor) const { return detailInk(eventColor); }
    Q_INVOKABLE QColor joinFillFor(const QColor &eventColor) const { return joinFill(eventColor); }
    Q_INVOKABLE QColor joinInkFor(const QColor &eventColor) const { return joinInk(eventColor); }
    Q_INVOKABLE bool hasProviderOf(const QVariant &info) const;
    Q_INVOKABLE QString joinLabelOf(const QVariant &info) const { return joinLabel(eventOf(info)); }
    // Opens the meeting's link with the desktop's handler; false (and nothing opened) for
    // anything but an http or https link.
    Q_INVOKABLE bool join(const QVariant &info) const;
    // Take the service's list as QML holds it (a list property is no JS array there), or
    // anything else, which lists nothing; eventsOf gives CalendarEventInfo values.
    Q_INVOKABLE QVariantList eventsOf(const QVariant &focused, const QVariant &upcoming) const;
    // { title, day }: see nextLineParts.
    Q_INVOKABLE QVariantMap nextLinePartsOf(const QVariant &upcoming) const;

private:
    static CalendarEventInfo eventOf(const QVariant &info);
    static QList<CalendarEventInfo> eventsIn(const QVariant &list);
};
