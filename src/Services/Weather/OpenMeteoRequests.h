#pragma once

#include <QString>
#include <QUrl>

// The two requests' addresses. Numbers are written in the C locale and the city only ever
// travels as an encoded query value, whatever it contains.
namespace OpenMeteoRequests {

// The base addresses compiled in from the build configuration; VOREL_WEATHER_FORECAST_URL and
// VOREL_WEATHER_GEOCODING_URL replace them (tests point them at a local server). Only http and
// https addresses are taken; anything else falls back to the compiled-in one.
QUrl forecastBase();
QUrl geocodingBase();

QUrl forecastUrl(const QUrl &base, double latitude, double longitude, bool fahrenheit);
QUrl geocodeUrl(const QUrl &base, const QString &city);

} // namespace OpenMeteoRequests
