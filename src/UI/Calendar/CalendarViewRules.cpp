/*
 * Works out the text, colours and event lists the meeting views show. The static functions take
 * now and a locale explicitly. The Q_INVOKABLE wrappers unpack QML's variants with eventOf and
 * eventsIn, take the time from now() and use the default QLocale. now() reads a process-wide clock
 * that can be replaced. Day comparisons all go through the local calendar date, and the card
 * colours blend the event colour over the island colour through ColorContrast.
 */
#include "UI/Calendar/CalendarViewRules.h"

#include "Core/StandardColors.h"
#include "UI/ColorContrast.h"
#include "UI/Theme.h"
#include "Core/VariantValues.h"

#include <QDesktopServices>

namespace {

// The fixed date patterns, as Qt spells them: "EEE" is "ddd", and the locale's own AM/PM text
// ("a") is "Ap".
const QString kTimePattern = QStringLiteral("h:mm Ap");
const QString kDayPattern = QStringLiteral("ddd d");
const QString kDayTimePattern = QStringLiteral("ddd d, h:mm Ap");
const QString kDot = QStringLiteral(" \u00B7 ");

// One slot shared by every instance and every static call; empty means the system clock.
std::function<QDateTime()> &clockSlot()
{
    static std::function<QDateTime()> clock;
    return clock;
}

QDate localDay(const QDateTime &when)
{
    // Converting first matters near midnight: an instant late on the 9th in UTC may already be the
    // 10th locally, and the local day is what counts.
    return when.toLocalTime().date();
}

} // namespace

CalendarViewRules::CalendarViewRules(QObject *parent) : QObject(parent) {}

QColor CalendarViewRules::weekdayColor() const
{
    return StandardColors::red();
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
    // Both ends are checked here, so event.countdown is reached only with a valid start and end.
    if (!event.start.isValid() || !event.end.isValid())
        return {};
    return event.countdown(now);
}

QString CalendarViewRules::time(const QDateTime &when, const QLocale &locale)
{
    return locale.toString(when.toLocalTime(), kTimePattern);
}

QString CalendarViewRules::timeRange(const CalendarEventInfo &event, const QLocale &locale)
{
    if (!event.start.isValid() || !event.end.isValid())
        return {};
    return time(event.start, locale) + QStringLiteral(" \u2013 ") + time(event.end, locale);
}

QString CalendarViewRules::rowDetail(const CalendarEventInfo &event, const QDateTime &now,
                                     const QLocale &locale)
{
    const QString range = timeRange(event, locale);
    // Without a range the detail is empty, so no lone dot or countdown appears; when the range
    // exists, countdownAt's check passes too.
    return range.isEmpty() ? range : range + kDot + countdownAt(event, now);
}

std::optional<QString> CalendarViewRules::dayLabel(const QDateTime &start, const QDateTime &now,
                                                   const QLocale &locale)
{
    const QDate day = localDay(start);
    // An invalid start gives none. In an English locale with now Tue 10 14:00, a start Wed 11
    // 09:00 gives "Tomorrow" and Thu 12 gives "Thu 12"; a past day such as Mon 9 is shown as "Mon
    // 9".
    if (!start.isValid() || day == localDay(now))
        return std::nullopt;
    if (day == localDay(now).addDays(1))
        return QStringLiteral("Tomorrow");
    return locale.toString(start.toLocalTime(), kDayPattern);
}

QString CalendarViewRules::cardDetail(const CalendarEventInfo &event, const QDateTime &now,
                                      const QLocale &locale)
{
    const QString range = timeRange(event, locale);
    const auto day = dayLabel(event.start, now, locale);
    // The day label is added only to a non-empty range, so an event missing either end gets an
    // empty line even with a known day.
    return day && !range.isEmpty() ? *day + kDot + range : range;
}

QString CalendarViewRules::nextDayLabel(const QDateTime &date, const QDateTime &now,
                                        const QLocale &locale)
{
    // Unlike dayLabel there is no today case: an event later today shows its weekday, day and
    // time.
    if (localDay(date) == localDay(now).addDays(1))
        return QStringLiteral("Tomorrow");
    return locale.toString(date.toLocalTime(), kDayTimePattern);
}

QString CalendarViewRules::headerWeekday(const QDateTime &now, const QLocale &locale)
{
    return locale.toUpper(locale.toString(now.toLocalTime(), QStringLiteral("ddd")));
}

QString CalendarViewRules::headerDay(const QDateTime &now, const QLocale &locale)
{
    return locale.toString(now.toLocalTime(), QStringLiteral("d"));
}

bool CalendarViewRules::isTodayOrOngoing(const CalendarEventInfo &event, const QDateTime &now)
{
    // isOngoing lets an event that started on an earlier day but is still running count as
    // today's.
    return (event.start.isValid() && localDay(event.start) == localDay(now)) || event.isOngoing(now);
}

QList<CalendarEventInfo> CalendarViewRules::events(const CalendarEventInfo &focused,
                                                   const QList<CalendarEventInfo> &upcoming,
                                                   const QDateTime &now)
{
    QList<CalendarEventInfo> listed;
    for (const CalendarEventInfo &event : upcoming) {
        // The limit is checked before each append, so at most kMaxCards (3) are kept, in
        // upcoming's order. Other days are skipped: [today 9:00, tomorrow 10:00, today 15:00]
        // lists the first and third.
        if (listed.size() == kMaxCards)
            break;
        if (isTodayOrOngoing(event, now))
            listed.append(event);
    }
    // The focused event is only a fallback, so it is never listed twice.
    if (listed.isEmpty() && focused.start.isValid() && localDay(focused.start) == localDay(now))
        listed.append(focused);
    return listed;
}

QString CalendarViewRules::nextLine(const QList<CalendarEventInfo> &upcoming, const QDateTime &now,
                                    const QLocale &locale)
{
    const NextLineParts parts = nextLineParts(upcoming, now, locale);
    return parts.title + parts.day;
}

CalendarViewRules::NextLineParts CalendarViewRules::nextLineParts(const QList<CalendarEventInfo> &upcoming,
                                                                  const QDateTime &now, const QLocale &locale)
{
    if (upcoming.isEmpty())
        return {};
    const CalendarEventInfo &next = upcoming.first();
    // Only the first upcoming entry is used. The dot belongs to the day part, so the card can keep
    // it whole while eliding the title.
    return {QStringLiteral("Next: ") + next.title, kDot + nextDayLabel(next.start, now, locale)};
}

QColor CalendarViewRules::cardFill(const QColor &eventColor)
{
    // The event colour at 0.14 over the island colour; titleInk and detailInk are both measured
    // against this same fill.
    return ColorContrast::over(eventColor, Theme::islandColor(), 0.14);
}

QColor CalendarViewRules::titleInk(const QColor &eventColor)
{
    return ColorContrast::readableOn(eventColor, cardFill(eventColor));
}

QColor CalendarViewRules::detailInk(const QColor &eventColor)
{
    const QColor card = cardFill(eventColor);
    // The colour is faded to 0.85 over the card first, then passed to readableOn against that
    // card.
    return ColorContrast::readableOn(ColorContrast::over(eventColor, card, 0.85), card);
}

QColor CalendarViewRules::joinFill(const QColor &eventColor)
{
    return ColorContrast::over(eventColor, Theme::islandColor(), 0.9);
}

QColor CalendarViewRules::joinInk(const QColor &eventColor)
{
    // Ink is chosen against the blended fill rather than the raw colour, so the colour is judged
    // as drawn over the island.
    return ColorContrast::inkOn(joinFill(eventColor));
}

QColor CalendarViewRules::eventColor(const CalendarEventInfo &event)
{
    // Both a missing colour and an invalid QColor fall back to purple.
    return event.color && event.color->isValid() ? *event.color : StandardColors::purple();
}

bool CalendarViewRules::isJoinable(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme();  // QUrl keeps schemes in lower case
    return scheme == QLatin1String("https") || scheme == QLatin1String("http");
}

bool CalendarViewRules::canJoin(const CalendarEventInfo &event)
{
    return event.joinURL && isJoinable(*event.joinURL);
}

QString CalendarViewRules::joinLabel(const CalendarEventInfo &event)
{
    // The name is trimmed, and a blank one counts as none; hasProviderOf applies the same test.
    if (!event.provider || event.provider->trimmed().isEmpty())
        return QStringLiteral("Join");
    return QStringLiteral("Join ") + event.provider->trimmed();
}

QString CalendarViewRules::countdown(const QVariant &info) const
{
    return countdownAt(eventOf(info), now());
}

QString CalendarViewRules::rowDetailOf(const QVariant &info) const
{
    return rowDetail(eventOf(info), now(), QLocale());
}

QString CalendarViewRules::cardDetailOf(const QVariant &info) const
{
    return cardDetail(eventOf(info), now(), QLocale());
}

QString CalendarViewRules::headerWeekdayNow() const
{
    return headerWeekday(now(), QLocale());
}

QString CalendarViewRules::headerDayNow() const
{
    return headerDay(now(), QLocale());
}

bool CalendarViewRules::hasProviderOf(const QVariant &info) const
{
    const auto provider = eventOf(info).provider;
    return provider && !provider->trimmed().isEmpty();
}

bool CalendarViewRules::join(const QVariant &info) const
{
    const CalendarEventInfo event = eventOf(info);
    // canJoin is checked again here, so only links that pass isJoinable reach QDesktopServices;
    // the result is openUrl's own.
    if (!canJoin(event))
        return false;
    return QDesktopServices::openUrl(*event.joinURL);
}

QVariantList CalendarViewRules::eventsOf(const QVariant &focused, const QVariant &upcoming) const
{
    QVariantList out;
    for (const CalendarEventInfo &event : events(eventOf(focused), eventsIn(upcoming), now()))
        out.append(QVariant::fromValue(event));
    return out;
}

QVariantMap CalendarViewRules::nextLinePartsOf(const QVariant &upcoming) const
{
    const NextLineParts parts = nextLineParts(eventsIn(upcoming), now(), QLocale());
    return {{QStringLiteral("title"), parts.title}, {QStringLiteral("day"), parts.day}};
}

CalendarEventInfo CalendarViewRules::eventOf(const QVariant &info)
{
    return PayloadValue::recordOf<CalendarEventInfo>(VariantValues::plain(info));
}

QList<CalendarEventInfo> CalendarViewRules::eventsIn(const QVariant &list)
{
    QList<CalendarEventInfo> events;
    for (const QVariant &entry : VariantValues::plainList(list)) {
        // Only entries whose type is exactly CalendarEventInfo are kept; anything else is dropped
        // rather than read as an empty event.
        if (entry.metaType() == QMetaType::fromType<CalendarEventInfo>())
            events.append(entry.value<CalendarEventInfo>());
    }
    return events;
}
