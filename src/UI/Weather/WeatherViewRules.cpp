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

using VariantValues::isNumber;
using VariantValues::plain;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const QString kDot = QStringLiteral(" \u00B7 ");

double number(const QVariantMap &m, const char *key)
{
    const QVariant v = m.value(QLatin1String(key));
    return isNumber(v) ? v.toDouble() : kNaN;
}

QString text(const QVariantMap &m, const char *key)
{
    const QVariant v = m.value(QLatin1String(key));
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

bool flag(const QVariantMap &m, const char *key, bool fallback)
{
    const QVariant v = m.value(QLatin1String(key));
    return v.typeId() == QMetaType::Bool ? v.toBool() : fallback;
}

// A code that is not a whole finite number reads as one the table does not know.
qint64 code(const QVariantMap &m)
{
    const double c = number(m, "code");
    if (!SafeNumber::fitsInt64(c) || c != std::trunc(c))
        return -1;
    return static_cast<qint64>(c);
}

QString percent(double value)
{
    const QString n = WeatherViewRules::wholeNumber(value);
    return n == WeatherViewRules::unavailable() ? n : n + QLatin1Char('%');
}

QString symbolOf(const QVariantMap &m)
{
    return WeatherCode::symbol(code(m), flag(m, "isDay", true));
}

QVariantList hourCells(const QVariantMap &info, const QLocale &locale)
{
    const QString zone = text(info, "timeZone");
    QVariantList cells;
    const QVariant hourly = info.value(QStringLiteral("hourly"));
    if (hourly.typeId() != QMetaType::QVariantList)
        return cells;
    for (const QVariant &entry : hourly.toList()) {
        if (cells.size() == WeatherViewRules::kHourCells)
            break;
        const QVariantMap hour = entry.toMap();
        const QString symbol = symbolOf(hour);
        const QVariant date = hour.value(QStringLiteral("date"));
        cells.append(QVariantMap{
            {QStringLiteral("label"),
             date.typeId() == QMetaType::QDateTime
                 ? WeatherViewRules::hourLabel(date.toDateTime(), zone, locale)
                 : WeatherViewRules::unavailable()},
            {QStringLiteral("symbol"), symbol},
            {QStringLiteral("symbolColor"), WeatherViewRules::symbolColor(symbol)},
            {QStringLiteral("temperature"), WeatherViewRules::degrees(number(hour, "temperature"))}});
    }
    return cells;
}

} // namespace

QString WeatherViewRules::wholeNumber(double value)
{
    const auto rounded = SafeNumber::rounded(value);
    return rounded ? QString::number(*rounded) : unavailable();
}

QString WeatherViewRules::degrees(double value)
{
    const QString n = wholeNumber(value);
    return n == unavailable() ? n : n + QStringLiteral("\u00B0");
}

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

QString WeatherViewRules::hourLabel(const QDateTime &date, const QString &zoneId, const QLocale &locale)
{
    if (!date.isValid())
        return unavailable();
    const QTimeZone zone(zoneId.toUtf8());
    const QDateTime local = date.toTimeZone(zone.isValid() ? zone : QTimeZone::utc());
    if (locale.name().startsWith(QLatin1String("en_US")))
        return QLocale(QLocale::English, QLocale::UnitedStates).toString(local.time(), QStringLiteral("h AP"));
    return QLocale::c().toString(local.time(), QStringLiteral("HH"));
}

QVariantMap WeatherViewRules::present(const QVariant &given, const QLocale &locale)
{
    QVariantMap out{{QStringLiteral("placeholderSymbol"), QStringLiteral("location.fill")},
                    {QStringLiteral("placeholderColor"), StandardColors::orange()},
                    {QStringLiteral("placeholderTitle"), QStringLiteral("Weather")},
                    {QStringLiteral("placeholderSubtitle"), QStringLiteral("Getting your forecast\u2026")}};
    const QVariant value = plain(given);
    const QVariantMap info = value.typeId() == QMetaType::QVariantMap ? value.toMap() : QVariantMap();
    const bool hasForecast = flag(info, "hasForecast", false);
    out.insert(QStringLiteral("hasForecast"), hasForecast);
    if (!hasForecast)
        return out;

    const QString symbol = symbolOf(info);
    const QString condition = WeatherCode::label(code(info));
    const QString place = text(info, "place");
    const QString unit = text(info, "unit");
    const QString temperature = wholeNumber(number(info, "temperature"));
    const double wind = number(info, "wind");
    const double rain = number(info, "precipitationChance");

    out.insert(QStringLiteral("symbol"), symbol);
    out.insert(QStringLiteral("symbolColor"), symbolColor(symbol));
    out.insert(QStringLiteral("temperature"), temperature);
    out.insert(QStringLiteral("unit"), unit);
    out.insert(QStringLiteral("temperatureWithUnit"),
               temperature == unavailable() ? temperature : temperature + unit);
    out.insert(QStringLiteral("condition"), condition);
    out.insert(QStringLiteral("place"), place);
    out.insert(QStringLiteral("subtitle"), place.isEmpty() ? condition : condition + kDot + place);
    out.insert(QStringLiteral("feels"),
               condition + kDot + QStringLiteral("Feels ") + degrees(number(info, "apparent")));
    out.insert(QStringLiteral("high"), degrees(number(info, "high")));
    out.insert(QStringLiteral("low"), degrees(number(info, "low")));
    out.insert(QStringLiteral("humidity"), percent(number(info, "humidity")));
    const QString windUnit = text(info, "windUnit");
    const QString windSpeed = wholeNumber(wind);
    out.insert(QStringLiteral("wind"), windSpeed == unavailable() || windUnit.isEmpty()
                                           ? windSpeed
                                           : windSpeed + QLatin1Char(' ') + windUnit);
    out.insert(QStringLiteral("showsPrecipitation"), std::isfinite(rain) && rain >= 1);
    out.insert(QStringLiteral("precipitation"), percent(rain));
    out.insert(QStringLiteral("hours"), hourCells(info, locale));
    return out;
}

QString WeatherViewRules::symbol(double code, bool isDay) const
{
    if (!SafeNumber::fitsInt64(code) || code != std::trunc(code))
        return WeatherCode::symbol(-1, isDay);
    return WeatherCode::symbol(qint64(code), isDay);
}
