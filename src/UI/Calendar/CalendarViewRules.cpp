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

QDateTime dateField(const QVariantMap &info, const char *key)
{
    const QVariant value = info.value(QLatin1String(key));
    if (value.metaType() != QMetaType::fromType<QDateTime>())
        return {};
    return value.toDateTime();
}

std::optional<QString> textField(const QVariantMap &info, const char *key)
{
    const QVariant value = info.value(QLatin1String(key));
    if (value.metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    return value.toString();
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

CalendarEventInfo CalendarViewRules::fromMap(const QVariantMap &info)
{
    CalendarEventInfo event;
    event.title = textField(info, "title").value_or(QString());
    event.start = dateField(info, "start");
    event.end = dateField(info, "end");
    const QVariant url = info.value(QStringLiteral("joinURL"));
    if (url.metaType() == QMetaType::fromType<QUrl>())
        event.joinURL = url.toUrl();
    else if (url.metaType() == QMetaType::fromType<QString>())
        event.joinURL = QUrl(url.toString(), QUrl::StrictMode);
    event.provider = textField(info, "provider");
    const QVariant color = info.value(QStringLiteral("color"));
    if (color.metaType() == QMetaType::fromType<QColor>())
        event.color = color.value<QColor>();
    else if (color.metaType() == QMetaType::fromType<QString>()
             && QColor::isValidColor(color.toString()))
        event.color = QColor(color.toString());
    return event;
}

QString CalendarViewRules::countdownAt(const QVariantMap &info, const QDateTime &now)
{
    const CalendarEventInfo event = fromMap(info);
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

QString CalendarViewRules::whenText(const QVariantMap &info, const QDateTime &now,
                                    const QLocale &locale)
{
    const CalendarEventInfo event = fromMap(info);
    const QString range = timeRange(event.start, event.end, locale);
    const QString left = countdownAt(info, now);
    if (range.isEmpty() || left.isEmpty())
        return range + left;
    return range + QStringLiteral(" \u00B7 ") + left;
}

QColor CalendarViewRules::eventColor(const QVariantMap &info)
{
    const auto color = fromMap(info).color;
    return color && color->isValid() ? *color : StandardColors::purple();
}

bool CalendarViewRules::isJoinable(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme();  // QUrl keeps schemes in lower case
    return scheme == QLatin1String("https") || scheme == QLatin1String("http");
}

QUrl CalendarViewRules::joinUrl(const QVariantMap &info)
{
    return fromMap(info).joinURL.value_or(QUrl());
}

QString CalendarViewRules::joinLabel(const QVariantMap &info)
{
    const auto provider = fromMap(info).provider;
    if (!provider || provider->trimmed().isEmpty())
        return QStringLiteral("Join");
    return QStringLiteral("Join ") + provider->trimmed();
}

QVariantList CalendarViewRules::listedMeetings(const QVariantList &upcoming,
                                               const QVariantMap &focused, const QDateTime &now)
{
    const CalendarEventInfo focusedEvent = fromMap(focused);
    QVariantList out;
    for (const QVariant &entry : upcoming) {
        if (out.size() >= kListedMeetings)
            break;
        const QVariantMap map = entry.toMap();
        const CalendarEventInfo event = fromMap(map);
        if (!event.start.isValid() || !event.end.isValid() || !isTodayOrOngoing(event, now))
            continue;
        // The focused meeting already stands at the top of the card.
        if (event.title == focusedEvent.title && event.start == focusedEvent.start
            && event.end == focusedEvent.end)
            continue;
        out.append(map);
    }
    return out;
}

QString CalendarViewRules::countdown(const QVariantMap &info) const
{
    return countdownAt(info, now());
}

QString CalendarViewRules::whenTextOf(const QVariantMap &info) const
{
    return whenText(info, now(), QLocale());
}

QString CalendarViewRules::timeRangeOf(const QVariantMap &info) const
{
    const CalendarEventInfo event = fromMap(info);
    return timeRange(event.start, event.end, QLocale());
}

QVariantList CalendarViewRules::listedMeetingsOf(const QVariant &upcoming,
                                                 const QVariantMap &focused) const
{
    return listedMeetings(plainList(upcoming), focused, now());
}

bool CalendarViewRules::join(const QVariantMap &info) const
{
    const QUrl url = joinUrl(info);
    if (!isJoinable(url))
        return false;
    return QDesktopServices::openUrl(url);
}
