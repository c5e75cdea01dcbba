/*
 * Decides whether an event is under way and formats its countdown in whole minutes.
 */
#include "Activities/CalendarEventInfo.h"

bool CalendarEventInfo::isOngoing(const QDateTime &now) const
{
    return start <= now && now <= end;
}

QString CalendarEventInfo::countdown(const QDateTime &now) const
{
    // Whole minutes, truncated toward zero. msecsTo works in 64-bit integers, so no
    // floating-point conversion can overflow here.
    if (now < start) {
        // Before the start: less than 60 seconds to go gives "now", and 5 min 30 s gives m = 5 and
        // "in 5m".
        const qint64 m = now.msecsTo(start) / 60000;
        if (m < 1)
            return QStringLiteral("now");
        return QStringLiteral("in ") + span(m);
    }
    // At or after the start; once now is past end the difference is negative, so m < 1 and the
    // result is "ending".
    const qint64 m = now.msecsTo(end) / 60000;
    if (m < 1)
        return QStringLiteral("ending");
    return span(m) + QStringLiteral(" left");
}

QString CalendarEventInfo::span(qint64 m)
{
    // Below ten hours a partial hour shows its minutes: 65 gives "1h 5m" and 120 gives "2h". From
    // 600 on the minutes are dropped, so 605 gives "10h".
    if (m < 60)
        return QString::number(m) + QLatin1Char('m');
    if (m < 600 && m % 60 != 0)
        return QString::number(m / 60) + QStringLiteral("h ") + QString::number(m % 60)
            + QLatin1Char('m');
    return QString::number(m / 60) + QLatin1Char('h');
}
