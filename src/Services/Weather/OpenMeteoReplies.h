#pragma once

#include "Activities/WeatherInfo.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// Reading the forecast and geocoding services' JSON replies. Decoding is strict: a required
// key that is missing, null or of another type (a fraction where an integer belongs, a string
// where a number belongs) fails the whole reply; only the keys marked optional may be missing
// or null. Times are whole Unix seconds between the years 1 and 9999.
namespace OpenMeteoReplies {

// The forecast reply, as it came. Optional arrays may hold nulls (none).
struct Forecast {
    struct Current {
        double temperature = 0;
        std::optional<qint64> humidity;
        double apparent = 0;
        qint64 isDay = 0;
        qint64 weatherCode = 0;
        double windSpeed = 0;
    };
    struct Hourly {
        QList<qint64> time;
        QList<double> temperature;
        QList<qint64> weatherCode;
        std::optional<QList<std::optional<qint64>>> precipitationProbability;
        std::optional<QList<qint64>> isDay;
    };
    struct Daily {
        QList<qint64> time;
        QList<qint64> weatherCode;
        QList<double> temperatureMax;
        QList<double> temperatureMin;
        QList<qint64> sunrise;
        QList<qint64> sunset;
        std::optional<QList<std::optional<qint64>>> precipitationProbabilityMax;
    };

    qint64 utcOffsetSeconds = 0;
    Current current;
    Hourly hourly;
    Daily daily;
};

// One place of a geocoding reply.
struct GeoHit {
    QString name;
    double latitude = 0;
    double longitude = 0;
    bool operator==(const GeoHit &) const = default;
};

// Offsets the forecast's zone may have; beyond them the machine's own zone stands in.
inline constexpr qint64 kMaxZoneOffsetSeconds = 18 * 3600;
// The forecast's hours start at the hour that began within this many seconds before now.
inline constexpr qint64 kHourLookbackSeconds = 3600;
inline constexpr int kMaxHours = 12;

std::optional<Forecast> decodeForecast(const QByteArray &body);

// The record the island shows, built from a decoded reply at the given moment. Rows of the
// hourly and daily blocks are read along their "time" arrays; a row for which another
// required array has no element is left out, and a missing element of an optional array
// counts as a null, so nothing past the end of an array is ever read.
WeatherInfo buildInfo(const Forecast &forecast, const QString &place, bool fahrenheit,
                      const QDateTime &now);

// A fixed zone for an offset within ±18 hours (QTimeZone's own offset zones stop at ±14, so
// larger ones get a custom zone of their own); the machine's zone for anything else.
QTimeZone zoneForOffset(qint64 offsetSeconds);

// The hits of a geocoding reply, in order: none when the reply does not decode, an empty list
// when it has no "results" (or an empty one). A hit whose coordinate is not on the globe
// fails the reply.
std::optional<QList<GeoHit>> decodeGeocode(const QByteArray &body);

} // namespace OpenMeteoReplies
