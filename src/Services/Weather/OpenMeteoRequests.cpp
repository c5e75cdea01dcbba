/*
 * Builds the addresses of the forecast and geocoding requests. Each base comes from an environment
 * variable when that holds a usable web address, and otherwise from the compiled-in default.
 * forecastUrl and geocodeUrl copy the base they are given and set a fixed query on the copy.
 */
#include "Services/Weather/OpenMeteoRequests.h"

#include <QUrlQuery>

#ifndef VOREL_WEATHER_FORECAST_URL
#define VOREL_WEATHER_FORECAST_URL "https://api.open-meteo.com/v1/forecast"
#endif
#ifndef VOREL_WEATHER_GEOCODING_URL
#define VOREL_WEATHER_GEOCODING_URL "https://geocoding-api.open-meteo.com/v1/search"
#endif

namespace OpenMeteoRequests {

namespace {

// The address must have parsed, name a host and use http or https. An empty string fails, and so
// does a file address, since neither has a host.
bool isWebAddress(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

// An unset variable reads as an empty string and so falls back. The compiled-in address is used as
// it is, without the web-address test.
QUrl base(const char *variable, const char *compiledIn)
{
    const QUrl fromEnvironment(qEnvironmentVariable(variable), QUrl::StrictMode);
    if (isWebAddress(fromEnvironment))
        return fromEnvironment;
    return QUrl(QString::fromLatin1(compiledIn));
}

// Rounded to four decimals: 59.913868 gives "59.9139" and -0.5 gives "-0.5000".
QString coordinate(double degrees)
{
    // QString::number ignores the user's locale: always a point, never a comma.
    return QString::number(degrees, 'f', 4);
}

} // namespace

QUrl forecastBase()
{
    return base("VOREL_WEATHER_FORECAST_URL", VOREL_WEATHER_FORECAST_URL);
}

QUrl geocodingBase()
{
    return base("VOREL_WEATHER_GEOCODING_URL", VOREL_WEATHER_GEOCODING_URL);
}

// Times are asked for as Unix seconds, the form decodeForecast reads. Fahrenheit also switches the
// wind speed to mph; otherwise it is km/h.
QUrl forecastUrl(const QUrl &base, double latitude, double longitude, bool fahrenheit)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("latitude"), coordinate(latitude));
    query.addQueryItem(QStringLiteral("longitude"), coordinate(longitude));
    query.addQueryItem(QStringLiteral("current"),
                       QStringLiteral("temperature_2m,relative_humidity_2m,apparent_temperature,is_day,weather_code,wind_speed_10m"));
    query.addQueryItem(QStringLiteral("hourly"),
                       QStringLiteral("temperature_2m,weather_code,precipitation_probability,is_day"));
    query.addQueryItem(QStringLiteral("daily"),
                       QStringLiteral("weather_code,temperature_2m_max,temperature_2m_min,sunrise,sunset,precipitation_probability_max"));
    query.addQueryItem(QStringLiteral("timezone"), QStringLiteral("auto"));
    query.addQueryItem(QStringLiteral("timeformat"), QStringLiteral("unixtime"));
    query.addQueryItem(QStringLiteral("forecast_days"), QStringLiteral("5"));
    query.addQueryItem(QStringLiteral("temperature_unit"),
                       fahrenheit ? QStringLiteral("fahrenheit") : QStringLiteral("celsius"));
    query.addQueryItem(QStringLiteral("wind_speed_unit"), fahrenheit ? QStringLiteral("mph") : QStringLiteral("kmh"));
    // setQuery replaces whatever query the copied base carried.
    QUrl url = base;
    url.setQuery(query);
    return url;
}

QUrl geocodeUrl(const QUrl &base, const QString &city)
{
    // QUrlQuery encodes "&", "=" and "#" in a value itself but takes "%" as the start of an
    // escape and leaves "+" (which servers read as a space) alone: both are escaped here, so
    // the service receives exactly the typed text.
    QString value = city;
    // For example, the typed text "A+B 50%" becomes "A%2BB 50%25" here.
    value.replace(QLatin1Char('%'), QLatin1String("%25")).replace(QLatin1Char('+'), QLatin1String("%2B"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("name"), value);
    // Only one result is asked for, since geocode's caller uses the first place.
    query.addQueryItem(QStringLiteral("count"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("language"), QStringLiteral("en"));
    query.addQueryItem(QStringLiteral("format"), QStringLiteral("json"));
    QUrl url = base;
    url.setQuery(query);
    return url;
}

} // namespace OpenMeteoRequests
