/*
 * Strict decoding of the OpenMeteo forecast and geocoding JSON, and the building of a WeatherInfo
 * from a decoded forecast. Small readers accept only finite numbers, whole numbers and timestamps
 * in the given range. arrayOf fails a whole array when one element fails, and optionalKey lets a
 * missing or null key through as empty. A mistyped required key fails the whole decode. buildInfo
 * tolerates arrays of unequal lengths by skipping incomplete indexes, picks a time zone from the
 * reply's offset and labels units from the Fahrenheit choice.
 */
#include "Services/Weather/OpenMeteoReplies.h"

#include "Core/SafeNumber.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <cmath>

namespace OpenMeteoReplies {

namespace {

// 0001-01-01 and 9999-12-31 23:59:59 UTC.
constexpr qint64 kMinUnixSeconds = -62135596800;
// unixSeconds rejects any timestamp outside these two bounds, so dateOf only sees years 1 to 9999.
constexpr qint64 kMaxUnixSeconds = 253402300799;

// Each reader gives none for a value of the wrong type; the caller fails the reply.
std::optional<double> number(const QJsonValue &v)
{
    // Strings, booleans and null all fail here, so a quoted "12" is not a number.
    if (!v.isDouble() || !std::isfinite(v.toDouble()))
        return std::nullopt;
    return v.toDouble();
}

std::optional<qint64> integer(const QJsonValue &v)
{
    const auto d = number(v);
    // Fractions are rejected, not rounded: 3.0 passes, 3.5 fails. A whole value that
    // SafeNumber::truncated gives none for also fails.
    if (!d || std::trunc(*d) != *d)
        return std::nullopt;
    const auto whole = SafeNumber::truncated(*d);
    if (!whole)
        return std::nullopt;
    return qint64(*whole);
}

std::optional<qint64> unixSeconds(const QJsonValue &v)
{
    const auto t = integer(v);
    if (!t || *t < kMinUnixSeconds || *t > kMaxUnixSeconds)
        return std::nullopt;
    return t;
}

template <typename T, typename Read>
std::optional<QList<T>> arrayOf(const QJsonValue &v, Read read)
{
    // Anything but an array, or any element the reader rejects, gives none for the whole list; an
    // empty array gives an empty list.
    if (!v.isArray())
        return std::nullopt;
    const QJsonArray array = v.toArray();
    QList<T> out;
    out.reserve(array.size());
    for (const QJsonValue &element : array) {
        const auto value = read(element);
        if (!value)
            return std::nullopt;
        out.append(*value);
    }
    return out;
}

// An array of integers each of which may be null.
std::optional<QList<std::optional<qint64>>> nullableIntegers(const QJsonValue &v)
{
    // Each element has three outcomes: null becomes an empty inner value, a whole number a filled
    // one, anything else fails the array. So [10, null, 30] decodes and [10, "x"] does not.
    return arrayOf<std::optional<qint64>>(v, [](const QJsonValue &e) -> std::optional<std::optional<qint64>> {
        if (e.isNull())
            return std::optional<qint64>();
        if (const auto i = integer(e))
            return std::optional<qint64>(*i);
        return std::nullopt;
    });
}

// A key that may be missing or null: the outer optional says whether decoding may go on.
template <typename T, typename Read>
std::optional<std::optional<T>> optionalKey(const QJsonObject &o, const char *key, Read read)
{
    const QJsonValue v = o.value(QLatin1String(key));
    // Missing and null both give an engaged outer with an empty inner; only a present value of the
    // wrong shape gives none, failing the caller.
    if (v.isUndefined() || v.isNull())
        return std::optional<T>();
    if (auto value = read(v))
        return std::optional<T>(std::move(*value));
    return std::nullopt;
}

std::optional<Forecast::Current> current(const QJsonValue &v)
{
    if (!v.isObject())
        return std::nullopt;
    const QJsonObject o = v.toObject();
    const auto temperature = number(o.value(QLatin1String("temperature_2m")));
    // Humidity is the only field of the current block that may be missing or null.
    const auto humidity = optionalKey<qint64>(o, "relative_humidity_2m", integer);
    const auto apparent = number(o.value(QLatin1String("apparent_temperature")));
    const auto isDay = integer(o.value(QLatin1String("is_day")));
    const auto code = integer(o.value(QLatin1String("weather_code")));
    const auto wind = number(o.value(QLatin1String("wind_speed_10m")));
    // Any absent or mistyped required field fails the current block, and with it the whole
    // forecast.
    if (!temperature || !humidity || !apparent || !isDay || !code || !wind)
        return std::nullopt;
    return Forecast::Current{*temperature, *humidity, *apparent, *isDay, *code, *wind};
}

std::optional<Forecast::Hourly> hourly(const QJsonValue &v)
{
    if (!v.isObject())
        return std::nullopt;
    const QJsonObject o = v.toObject();
    const auto time = arrayOf<qint64>(o.value(QLatin1String("time")), unixSeconds);
    const auto temperature = arrayOf<double>(o.value(QLatin1String("temperature_2m")), number);
    const auto code = arrayOf<qint64>(o.value(QLatin1String("weather_code")), integer);
    // Precipitation and is_day may be missing, unlike time, temperature and codes; array lengths
    // are not compared here, as buildInfo copes with mismatches.
    const auto precipitation = optionalKey<QList<std::optional<qint64>>>(o, "precipitation_probability", nullableIntegers);
    const auto isDay = optionalKey<QList<qint64>>(o, "is_day", [](const QJsonValue &e) {
        return arrayOf<qint64>(e, integer);
    });
    if (!time || !temperature || !code || !precipitation || !isDay)
        return std::nullopt;
    return Forecast::Hourly{*time, *temperature, *code, *precipitation, *isDay};
}

std::optional<Forecast::Daily> daily(const QJsonValue &v)
{
    if (!v.isObject())
        return std::nullopt;
    const QJsonObject o = v.toObject();
    const auto time = arrayOf<qint64>(o.value(QLatin1String("time")), unixSeconds);
    const auto code = arrayOf<qint64>(o.value(QLatin1String("weather_code")), integer);
    const auto high = arrayOf<double>(o.value(QLatin1String("temperature_2m_max")), number);
    const auto low = arrayOf<double>(o.value(QLatin1String("temperature_2m_min")), number);
    const auto sunrise = arrayOf<qint64>(o.value(QLatin1String("sunrise")), unixSeconds);
    const auto sunset = arrayOf<qint64>(o.value(QLatin1String("sunset")), unixSeconds);
    const auto precipitation = optionalKey<QList<std::optional<qint64>>>(o, "precipitation_probability_max", nullableIntegers);
    if (!time || !code || !high || !low || !sunrise || !sunset || !precipitation)
        return std::nullopt;
    return Forecast::Daily{*time, *code, *high, *low, *sunrise, *sunset, *precipitation};
}

std::optional<QJsonObject> rootObject(const QByteArray &body)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    // A parse error or a top-level array or scalar gives none.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

QDateTime dateOf(qint64 unixSeconds)
{
    // The instant is read in UTC; the reply's offset is carried separately in the info's timeZone.
    return QDateTime::fromSecsSinceEpoch(unixSeconds, QTimeZone::utc());
}

// The element at i of an optional array of nullable integers; none when the array is absent,
// too short or holds a null there.
std::optional<qint64> nullableAt(const std::optional<QList<std::optional<qint64>>> &array, qsizetype i)
{
    if (!array || i >= array->size())
        return std::nullopt;
    return array->at(i);
}

QString offsetText(qint64 seconds)
{
    // Example: -19800 gives "-05:30:00", and 3661 gives "+01:01:01".
    const qint64 magnitude = seconds < 0 ? -seconds : seconds;
    return QStringLiteral("%1%2:%3:%4")
        .arg(seconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(magnitude / 3600, 2, 10, QLatin1Char('0'))
        .arg(magnitude / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

std::optional<Forecast> decodeForecast(const QByteArray &body)
{
    const auto root = rootObject(body);
    if (!root)
        return std::nullopt;
    // The offset must be a whole number of seconds, or the whole forecast fails.
    const auto offset = integer(root->value(QLatin1String("utc_offset_seconds")));
    const auto now = current(root->value(QLatin1String("current")));
    const auto hours = hourly(root->value(QLatin1String("hourly")));
    const auto days = daily(root->value(QLatin1String("daily")));
    if (!offset || !now || !hours || !days)
        return std::nullopt;
    return Forecast{*offset, *now, *hours, *days};
}

QTimeZone zoneForOffset(qint64 offsetSeconds)
{
    // An offset beyond kMaxZoneOffsetSeconds either way falls back to the system zone.
    if (offsetSeconds < -kMaxZoneOffsetSeconds || offsetSeconds > kMaxZoneOffsetSeconds)
        return QTimeZone::systemTimeZone();
    // When Qt gives no valid zone for this bare offset, a custom zone with the same offset is
    // built below.
    const QTimeZone standard{int(offsetSeconds)};
    if (standard.isValid())
        return standard;
    // An id of our own: a custom zone must not reuse one of the standard "UTC±hh:mm" ids.
    const QString text = offsetText(offsetSeconds);
    // Example: 20700 gives the id "Forecast+05:45:00", with "UTC+05:45:00" as both names.
    const QTimeZone custom(QByteArray("Forecast") + text.toLatin1(), int(offsetSeconds),
                           QStringLiteral("UTC") + text, QStringLiteral("UTC") + text);
    return custom.isValid() ? custom : QTimeZone::systemTimeZone();
}

WeatherInfo buildInfo(const Forecast &f, const QString &place, bool fahrenheit, const QDateTime &now)
{
    WeatherInfo info;
    info.timeZone = zoneForOffset(f.utcOffsetSeconds);

    // Hours before now minus kHourLookbackSeconds are skipped, and the loop stops once kMaxHours
    // are kept.
    const qint64 from = now.toSecsSinceEpoch() - kHourLookbackSeconds;
    const Forecast::Hourly &h = f.hourly;
    for (qsizetype i = 0; i < h.time.size() && info.hourly.size() < kMaxHours; ++i) {
        // An index with no temperature or code is skipped rather than failing the forecast.
        if (i >= h.temperature.size() || i >= h.weatherCode.size())
            continue;
        if (h.time.at(i) < from)
            continue;
        WeatherInfo::Hour hour;
        hour.date = dateOf(h.time.at(i));
        hour.temperature = h.temperature.at(i);
        hour.code = h.weatherCode.at(i);
        // A missing or null probability reads as 0.
        hour.precipitation = nullableAt(h.precipitationProbability, i).value_or(0);
        // Without an is_day array, or past its end, an hour counts as day; otherwise only a stored
        // 1 means day.
        hour.isDay = !h.isDay || i >= h.isDay->size() || h.isDay->at(i) == 1;
        info.hourly.append(hour);
    }

    const Forecast::Daily &d = f.daily;
    for (qsizetype i = 0; i < d.time.size(); ++i) {
        if (i >= d.weatherCode.size() || i >= d.temperatureMax.size() || i >= d.temperatureMin.size())
            continue;
        info.daily.append({dateOf(d.time.at(i)), d.weatherCode.at(i), d.temperatureMax.at(i),
                           d.temperatureMin.at(i)});
    }

    // Today's high and low are the first daily entries; with no daily data both fall back to the
    // current temperature.
    info.high = d.temperatureMax.isEmpty() ? f.current.temperature : d.temperatureMax.first();
    info.low = d.temperatureMin.isEmpty() ? f.current.temperature : d.temperatureMin.first();
    // The first day's maximum probability, or 0 when the key is absent, empty or null there.
    info.precipitationChance = nullableAt(d.precipitationProbabilityMax, 0).value_or(0);
    if (!d.sunrise.isEmpty())
        info.sunrise = dateOf(d.sunrise.first());
    if (!d.sunset.isEmpty())
        info.sunset = dateOf(d.sunset.first());

    info.temperature = f.current.temperature;
    info.apparent = f.current.apparent;
    info.code = f.current.weatherCode;
    info.isDay = f.current.isDay == 1;
    // A missing humidity shows as 0.
    info.humidity = f.current.humidity.value_or(0);
    info.wind = f.current.windSpeed;

    // The labels follow only the fahrenheit flag, which must match the one the forecast was
    // requested with.
    info.unit = fahrenheit ? QStringLiteral("°F") : QStringLiteral("°C");
    info.windUnit = fahrenheit ? QStringLiteral("mph") : QStringLiteral("km/h");
    info.place = place;
    info.updatedAt = now;
    return info;
}

std::optional<QList<GeoHit>> decodeGeocode(const QByteArray &body)
{
    const auto root = rootObject(body);
    if (!root)
        return std::nullopt;
    // A missing or null results key decodes as no hits rather than failing.
    const auto hits = optionalKey<QList<GeoHit>>(*root, "results", [](const QJsonValue &v) {
        return arrayOf<GeoHit>(v, [](const QJsonValue &e) -> std::optional<GeoHit> {
            if (!e.isObject())
                return std::nullopt;
            const QJsonObject o = e.toObject();
            const QJsonValue name = o.value(QLatin1String("name"));
            const auto latitude = number(o.value(QLatin1String("latitude")));
            const auto longitude = number(o.value(QLatin1String("longitude")));
            const QJsonValue admin1 = o.value(QLatin1String("admin1"));
            const QJsonValue country = o.value(QLatin1String("country_code"));
            const auto optionalText = [](const QJsonValue &t) {
                // admin1 and country_code are only type-checked; a wrong type fails the reply, but
                // their values are not kept.
                return t.isUndefined() || t.isNull() || t.isString();
            };
            if (!name.isString() || !latitude || !longitude || !optionalText(admin1)
                || !optionalText(country))
                return std::nullopt;
            // Coordinates outside ±90 latitude or ±180 longitude fail the whole reply, not just
            // the hit.
            if (std::abs(*latitude) > 90 || std::abs(*longitude) > 180)
                return std::nullopt;
            return GeoHit{name.toString(), *latitude, *longitude};
        });
    });
    if (!hits)
        return std::nullopt;
    // A reply without results yields an empty list, which the fetcher reports as a bad server
    // response.
    return hits->value_or(QList<GeoHit>());
}

} // namespace OpenMeteoReplies
