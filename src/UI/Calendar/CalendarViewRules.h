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
// button and which other meetings the expanded card lists. QML passes calendar payload maps
// ({ title, start, end, joinURL?, provider?, color? }); fields of the wrong type read as absent.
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

    static CalendarEventInfo fromMap(const QVariantMap &info);

    // The countdown of a calendar payload map ("in 5m", "now", "12m left", "ending") at now;
    // empty when the map has no valid start and end.
    static QString countdownAt(const QVariantMap &info, const QDateTime &now);
    // Start and end in the locale's short time format joined by an en dash ("09:00 – 09:30");
    // empty when either is missing.
    static QString timeRange(const QDateTime &start, const QDateTime &end, const QLocale &locale);
    // The time range and the countdown, joined by a middle dot; either alone when the other is
    // empty.
    static QString whenText(const QVariantMap &info, const QDateTime &now, const QLocale &locale);
    // The event's colour, or purple when it has none (or an invalid one).
    static QColor eventColor(const QVariantMap &info);
    // Only web links are opened: a meeting's link comes from text anyone can put in an invite.
    static bool isJoinable(const QUrl &url);
    static QUrl joinUrl(const QVariantMap &info);
    static QString joinLabel(const QVariantMap &info);
    // Today's or ongoing meetings of the upcoming list, other than the focused one, in list
    // order, at most kListedMeetings.
    static QVariantList listedMeetings(const QVariantList &upcoming, const QVariantMap &focused,
                                       const QDateTime &now);

    Q_INVOKABLE QString countdown(const QVariantMap &info) const;
    Q_INVOKABLE QString whenTextOf(const QVariantMap &info) const;
    Q_INVOKABLE QString timeRangeOf(const QVariantMap &info) const;
    Q_INVOKABLE QColor eventColorOf(const QVariantMap &info) const { return eventColor(info); }
    Q_INVOKABLE bool canJoin(const QVariantMap &info) const { return isJoinable(joinUrl(info)); }
    Q_INVOKABLE QString joinLabelOf(const QVariantMap &info) const { return joinLabel(info); }
    // Opens the meeting's link with the desktop's handler; false (and nothing opened) for
    // anything but an http or https link.
    Q_INVOKABLE bool join(const QVariantMap &info) const;
    // Takes the service's list as QML holds it (a list property is no JS array there), or
    // anything else, which lists nothing.
    Q_INVOKABLE QVariantList listedMeetingsOf(const QVariant &upcoming,
                                              const QVariantMap &focused) const;

Q_SIGNALS:
    void minuteTickChanged();

private:
    QTimer m_timer;
    int m_tick = 0;
};
