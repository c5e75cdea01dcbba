/*
 * Maps a weather code to a symbol name and to a label through two switches. Each switch ends in a
 * default, so any integer gets a text.
 */
#include "Services/Weather/WeatherCode.h"

namespace WeatherCode {

// Code 3 has no case here and gets the default cloud.fill, like an unknown code. At night codes 0
// and 1 differ (moon.stars.fill against moon.fill), though both show sun.max.fill by day.
QString symbol(qint64 code, bool isDay)
{
    switch (code) {
    case 0:
        return isDay ? QStringLiteral("sun.max.fill") : QStringLiteral("moon.stars.fill");
    case 1:
        return isDay ? QStringLiteral("sun.max.fill") : QStringLiteral("moon.fill");
    case 2:
        return isDay ? QStringLiteral("cloud.sun.fill") : QStringLiteral("cloud.moon.fill");
    // The fog, drizzle, rain, snow and thunder symbols ignore isDay.
    case 45:
    case 48:
        return QStringLiteral("cloud.fog.fill");
    case 51:
    case 53:
    case 55:
    case 56:
    case 57:
        return QStringLiteral("cloud.drizzle.fill");
    case 61:
    case 63:
    case 66:
    case 67:
        return QStringLiteral("cloud.rain.fill");
    case 65:
    case 82:
        return QStringLiteral("cloud.heavyrain.fill");
    case 71:
    case 73:
    case 75:
    case 77:
    case 85:
    case 86:
        return QStringLiteral("cloud.snow.fill");
    // Only codes 80 and 81 keep a sun or moon. Code 82 shares the heavy-rain symbol and has no
    // night variant.
    case 80:
    case 81:
        return isDay ? QStringLiteral("cloud.sun.rain.fill") : QStringLiteral("cloud.moon.rain.fill");
    case 95:
        return QStringLiteral("cloud.bolt.fill");
    case 96:
    case 99:
        return QStringLiteral("cloud.bolt.rain.fill");
    default:
        return QStringLiteral("cloud.fill");
    }
}

// Paired codes share one text: for example, 66 and 67 both read "Freezing rain", and 96 and 99
// both read "Thunder & hail".
QString label(qint64 code)
{
    switch (code) {
    case 0:
        return QStringLiteral("Clear");
    case 1:
        return QStringLiteral("Mainly clear");
    case 2:
        return QStringLiteral("Partly cloudy");
    case 3:
        return QStringLiteral("Overcast");
    case 45:
    case 48:
        return QStringLiteral("Fog");
    case 51:
    case 53:
    case 55:
        return QStringLiteral("Drizzle");
    case 56:
    case 57:
        return QStringLiteral("Freezing drizzle");
    case 61:
        return QStringLiteral("Light rain");
    case 63:
        return QStringLiteral("Rain");
    case 65:
        return QStringLiteral("Heavy rain");
    case 66:
    case 67:
        return QStringLiteral("Freezing rain");
    case 71:
        return QStringLiteral("Light snow");
    case 73:
        return QStringLiteral("Snow");
    case 75:
        return QStringLiteral("Heavy snow");
    case 77:
        return QStringLiteral("Snow grains");
    case 80:
    case 81:
        return QStringLiteral("Rain showers");
    case 82:
        return QStringLiteral("Heavy showers");
    case 85:
    case 86:
        return QStringLiteral("Snow showers");
    case 95:
        return QStringLiteral("Thunderstorm");
    case 96:
    case 99:
        return QStringLiteral("Thunder & hail");
    default:
        return QStringLiteral("\u2014");
    }
}

} // namespace WeatherCode
