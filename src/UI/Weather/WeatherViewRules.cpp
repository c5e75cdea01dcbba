/*
 * Builds the map of texts, symbols and colours the weather view binds to from a WeatherPayload,
 * plus the placeholder shown while there is no forecast. present always fills the placeholder keys
 * and, only when the payload holds a forecast, adds current conditions, an hourly row from
 * hourCells and day tiles from dayTiles. Numbers pass through wholeNumber, so a reading
 * SafeNumber::rounded rejects shows the dash without its unit or sign. placeholderOf maps a status
 * name from QML back to a Kind before choosing the placeholder.
 */
#include "UI/Weather/WeatherViewRules.h"

#include "Core/SafeNumber.h"
#include "Core/StandardColors.h"
#include "Core/VariantValues.h"
#include "Services/Weather/WeatherCode.h"

#include <QTimeZone>
#include <QVariantList>
#include <cmath>
#include <limits>

namespace {

// The separator between condition and place, and between condition and the feels-like text.
const QString kDot = QStringLiteral(" \u00B7 ");

// The percent sign is added only to a real number, so an unavailable reading stays a bare dash.
QString percent(double value)
{
    const QString n = WeatherViewRules::wholeNumber(value);
    return n == WeatherViewRules::unavailable() ? n : n + QLatin1Char('%');
}

// Takes at most kHourCells hours from the start of the list; each symbol follows the hour's own
// day or night flag.
QVariantList hourCells(const WeatherInfo &info, const QLocale &locale)
{
    QVariantList cells;
    for (const WeatherInfo::Hour &hour : info.hourly.mid(0, WeatherViewRules::kHourCells)) {
        const QString symbol = WeatherCode::symbol(hour.code, hour.isDay);
        cells.append(QVariantMap{
            {QStringLiteral("label"), WeatherViewRules::hourLabel(hour.date, info.timeZone, locale)},
            {QStringLiteral("symbol"), symbol},
            {QStringLiteral("symbolColor"), WeatherViewRules::symbolColor(symbol)},
            {QStringLiteral("temperature"), WeatherViewRules::degrees(hour.temperature)}});
    }
    return cells;
}

// The days after the first, at most four; a single day is today alone and makes no tiles.
QVariantList dayTiles(const WeatherInfo &info, const QLocale &locale)
{
    QVariantList tiles;
    if (info.daily.size() < 2)
        return tiles;
    // mid(1, ...) skips today. Day tiles always use the daytime symbol.
    for (const WeatherInfo::Day &day : info.daily.mid(1, WeatherViewRules::kDayTiles)) {
        const QString symbol = WeatherCode::symbol(day.code, true);
        tiles.append(QVariantMap{
            {QStringLiteral("label"), WeatherViewRules::dayLabel(day.date, info.timeZone, locale)},
            {QStringLiteral("symbol"), symbol},
            {QStringLiteral("symbolColor"), WeatherViewRules::symbolColor(symbol)},
            {QStringLiteral("high"), WeatherViewRules::degrees(day.high)}});
    }
    return tiles;
}

} // namespace

QString WeatherViewRules::wholeNumber(double value)
{
    // An empty result from SafeNumber::rounded shows the dash, and every other number prints as a
    // whole number.
    const auto rounded = SafeNumber::rounded(value);
    return rounded ? QString::number(*rounded) : unavailable();
}

QString WeatherViewRules::degrees(double value)
{
    const QString n = wholeNumber(value);
    return n == unavailable() ? n : n + QStringLiteral("\u00B0");
}

// Matching is exact on the symbol string. Any symbol in neither list, other than location.fill,
// falls to white.
QColor WeatherViewRules::symbolColor(const QString &symbol)
{
    static const QStringList yellow{QStringLiteral("sun.max.fill"), QStringLiteral("cloud.sun.fill"),
                                    QStringLiteral("cloud.bolt.fill"), QStringLiteral("cloud.bolt.rain.fill")};
    static const QStringList cyan{QStringLiteral("cloud.drizzle.fill"), QStringLiteral("cloud.rain.fill"),
                                  QStringLiteral("cloud.heavyrain.fill"), QStringLiteral("cloud.sun.rain.fill"),
                                  QStringLiteral("cloud.moon.rain.fill")};
    if (yellow.contains(symbol))
        return StandardColors::yellow();
    if (cyan.contains(symbol))
        return StandardColors::cyan();
    if (symbol == QLatin1String("location.fill"))
        return StandardColors::orange();
    return StandardColors::white();
}

QString WeatherViewRules::hourLabel(const QDateTime &date, const QTimeZone &zone, const QLocale &locale)
{
    if (!date.isValid())
        return unavailable();
    // The time is shown in the forecast's zone, or in UTC when that zone is invalid.
    const QDateTime local = date.toTimeZone(zone.isValid() ? zone : QTimeZone::utc());
    // en_US locales get a 12-hour label such as "3 PM". Every other locale gets a two-digit
    // 24-hour label such as "15", formatted in the C locale.
    if (locale.name().startsWith(QLatin1String("en_US")))
        return QLocale(QLocale::English, QLocale::UnitedStates).toString(local.time(), QStringLiteral("h AP"));
    return QLocale::c().toString(local.time(), QStringLiteral("HH"));
}

QString WeatherViewRules::dayLabel(const QDateTime &date, const QTimeZone &zone, const QLocale &locale)
{
    if (!date.isValid())
        return unavailable();
    const QDateTime local = date.toTimeZone(zone.isValid() ? zone : QTimeZone::utc());
    // The abbreviated weekday in the given locale, upper-cased by that same locale's rules.
    return locale.toUpper(locale.toString(local.date(), QStringLiteral("ddd")));
}

WeatherViewRules::Placeholder WeatherViewRules::placeholder(const WeatherService::Status &status)
{
    using Kind = WeatherService::Status::Kind;
    switch (status.kind) {
    case Kind::needsLocation:
        // A non-empty message changes the title from "Location off" to "No location service"; the
        // message text itself is not shown.
        if (!status.message.isEmpty())
            return {QStringLiteral("location.slash.fill"), QStringLiteral("No location service"),
                    QStringLiteral("Set a city in Settings \u25B8 Weather")};
        return {QStringLiteral("location.slash.fill"), QStringLiteral("Location off"),
                QStringLiteral("Set a city in Settings \u25B8 Weather")};
    case Kind::failed:
        // A failure shows the service's own message as the title.
        return {QStringLiteral("exclamationmark.triangle.fill"), status.message, QStringLiteral("Retrying shortly")};
    case Kind::idle:
    case Kind::locating:
    case Kind::loading:
    case Kind::ready:
        break;
    }
    return {QStringLiteral("location.fill"), QStringLiteral("Weather"), QStringLiteral("Getting your forecast\u2026")};
}

QVariantMap WeatherViewRules::placeholderOf(const QString &statusName, const QString &message) const
{
    using Kind = WeatherService::Status::Kind;
    WeatherService::Status status;
    // Each kind's name is compared with statusName. A name that matches none leaves status
    // default-constructed, and message is then unused.
    for (Kind kind : {Kind::failed, Kind::idle, Kind::locating, Kind::loading, Kind::ready, Kind::needsLocation}) {
        if (WeatherService::Status::of(kind).name() == statusName)
            status = {kind, message};
    }
    const Placeholder p = placeholder(status);
    return {{QStringLiteral("placeholderSymbol"), p.symbol},
            {QStringLiteral("placeholderColor"), StandardColors::orange()},
            {QStringLiteral("placeholderTitle"), p.title},
            {QStringLiteral("placeholderSubtitle"), p.subtitle}};
}

QVariantMap WeatherViewRules::present(const WeatherPayload &payload, const QLocale &locale)
{
    QVariantMap out{{QStringLiteral("placeholderSymbol"), QStringLiteral("location.fill")},
                    {QStringLiteral("placeholderColor"), StandardColors::orange()},
                    {QStringLiteral("placeholderTitle"), QStringLiteral("Weather")},
                    {QStringLiteral("placeholderSubtitle"), QStringLiteral("Getting your forecast\u2026")}};
    // hasForecast tells the view whether the forecast keys below exist; without info, only the
    // placeholder keys are set.
    out.insert(QStringLiteral("hasForecast"), payload.info.has_value());
    if (!payload.info)
        return out;
    const WeatherInfo &info = *payload.info;

    const QString symbol = WeatherCode::symbol(info.code, info.isDay);
    const QString condition = WeatherCode::label(info.code);
    const QString place = info.place;
    const QString unit = info.unit;
    const QString temperature = wholeNumber(info.temperature);
    const double wind = info.wind;
    const double rain = double(info.precipitationChance);

    out.insert(QStringLiteral("symbol"), symbol);
    out.insert(QStringLiteral("symbolColor"), symbolColor(symbol));
    out.insert(QStringLiteral("temperature"), temperature);
    out.insert(QStringLiteral("unit"), unit);
    // The unit is appended only to a real number.
    out.insert(QStringLiteral("temperatureWithUnit"),
               temperature == unavailable() ? temperature : temperature + unit);
    out.insert(QStringLiteral("condition"), condition);
    out.insert(QStringLiteral("place"), place);
    out.insert(QStringLiteral("subtitle"), place.isEmpty() ? condition : condition + kDot + place);
    out.insert(QStringLiteral("feels"),
               condition + kDot + QStringLiteral("Feels ") + degrees(info.apparent));
    out.insert(QStringLiteral("high"), degrees(info.high));
    out.insert(QStringLiteral("low"), degrees(info.low));
    out.insert(QStringLiteral("humidity"), percent(double(info.humidity)));
    const QString windUnit = info.windUnit;
    const QString windSpeed = wholeNumber(wind);
    // The wind speed gets a space and its unit only when it is a number and the unit is non-empty.
    out.insert(QStringLiteral("wind"), windSpeed == unavailable() || windUnit.isEmpty()
                                           ? windSpeed
                                           : windSpeed + QLatin1Char(' ') + windUnit);
    // The rain row shows only at a 1% chance or more, so 0 or NaN hides it.
    out.insert(QStringLiteral("showsPrecipitation"), std::isfinite(rain) && rain >= 1);
    out.insert(QStringLiteral("precipitation"), percent(rain));
    out.insert(QStringLiteral("hours"), hourCells(info, locale));
    out.insert(QStringLiteral("days"), dayTiles(info, locale));
    return out;
}

QString WeatherViewRules::symbol(double code, bool isDay) const
{
    // Codes from QML arrive as doubles. A non-integer such as 3.5, a NaN, or a value outside the
    // int64 range takes the same symbol as code -1.
    if (!SafeNumber::fitsInt64(code) || code != std::trunc(code))
        return WeatherCode::symbol(-1, isDay);
    return WeatherCode::symbol(qint64(code), isDay);
}
