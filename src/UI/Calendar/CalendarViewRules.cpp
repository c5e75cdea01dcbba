#include "UI/Calendar/CalendarViewRules.h"

#include "Core/StandardColors.h"
#include "Core/VariantValues.h"

#include <QDesktopServices>
#include <QRegularExpression>

namespace {

using VariantValues::plainList;

std::function<QDateTime()> &clockSlot()
{
    static std::function<QDateTime()> clock;
    return clock;
}

bool isTodayOrOngoing(const CalendarEventInfo &event, const QDateTime &now)
{
    const QDate today = now.toLocalTime().date();
    return (event.start.isValid() && event.start.toLocalTime().date() == today)
        || event.isOngoing(now);
}

} // namespace

CalendarViewRules::CalendarViewRules(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(30'000);
    m_timer.setTimerType(Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        ++m_tick;
        Q_EMIT minuteTickChanged();
    });
    m_timer.start();
}

void CalendarViewRules::setClock(std::function<QDateTime()> clock)
{
    clockSlot() = std::move(clock);
}

QDateTime CalendarViewRules::now()
{
    const auto &clock = clockSlot();
    return clock ? clock() : QDateTime::currentDateTime();
}

QString CalendarViewRules::countdownAt(const CalendarEventInfo &event, const QDateTime &now)
{
    if (!event.start.isValid() || !event.end.isValid())
        return {};
    return event.countdown(now);
}

QString CalendarViewRules::timeRange(const QDateTime &start, const QDateTime &end,
                                     const QLocale &locale)
{
    if (!start.isValid() || !end.isValid())
        return {};
    // Meetings start on the minute: drop the seconds of locales whose short format has them
    // (the C locale's "HH:mm:ss").
    static const QRegularExpression seconds(QStringLiteral("[:.]ss"));
    const QString format = locale.timeFormat(QLocale::ShortFormat).remove(seconds);
    return locale.toString(start.toLocalTime().time(), format) + QStringLiteral(" \u2013 ")
        + locale.toString(end.toLocalTime().time(), format);
}

QString CalendarViewRules::whenText(const CalendarEventInfo &event, const QDateTime &now,
                                    const QLocale &locale)
{
    const QString range = timeRange(event.start, event.end, locale);
    const QString left = countdownAt(event, now);
    if (range.isEmpty() || left.isEmpty())
        return range + left;
    return range + QStringLiteral(" \u00B7 ") + left;
}

QColor CalendarViewRules::eventColor(const CalendarEventInfo &event)
{
    return event.color && event.color->isValid() ? *event.color : StandardColors::purple();
}

bool CalendarViewRules::isJoinable(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme();  // QUrl keeps schemes in lower case
    return scheme == QLatin1String("https") || scheme == QLatin1String("http");
}

QString CalendarViewRules::joinLabel(const CalendarEventInfo &event)
{
    if (!event.provider || event.provider->trimmed().isEmpty())
        return QStringLiteral("Join");
    return QStringLiteral("Join ") + event.provider->trimmed();
}

QList<CalendarEventInfo> CalendarViewRules::listedMeetings(const QList<CalendarEventInfo> &upcoming,
                                                           const CalendarEventInfo &focused,
                                                           const QDateTime &now)
{
    QList<CalendarEventInfo> out;
    for (const CalendarEventInfo &event : upcoming) {
        if (out.size() >= kListedMeetings)
            break;
        if (!event.start.isValid() || !event.end.isValid() || !isTodayOrOngoing(event, now))
            continue;
        // The focused meeting already stands at the top of the card.
        if (event.title == focused.title && event.start == focused.start && event.end == focused.end)
            continue;
        out.append(event);
    }
    return out;
}

QString CalendarViewRules::countdown(const QVariant &info) const
{
    return countdownAt(eventOf(info), now());
}

QString CalendarViewRules::whenTextOf(const QVariant &info) const
{
    return whenText(eventOf(info), now(), QLocale());
}

QString CalendarViewRules::timeRangeOf(const QVariant &info) const
{
    const CalendarEventInfo event = eventOf(info);
    return timeRange(event.start, event.end, QLocale());
}

QVariantList CalendarViewRules::listedMeetingsOf(const QVariant &upcoming, const QVariant &focused) const
{
    QList<CalendarEventInfo> events;
    for (const QVariant &entry : plainList(upcoming)) {
        if (entry.metaType() == QMetaType::fromType<CalendarEventInfo>())
            events.append(entry.value<CalendarEventInfo>());
    }
    QVariantList out;
    for (const CalendarEventInfo &event : listedMeetings(events, eventOf(focused), now()))
        out.append(QVariant::fromValue(event));
    return out;
}

bool CalendarViewRules::join(const QVariant &info) const
{
    const QUrl url = eventOf(info).joinURL.value_or(QUrl());
    if (!isJoinable(url))
        return false;
    return QDesktopServices::openUrl(url);
}
