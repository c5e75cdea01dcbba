#pragma once

#include <QString>

// WMO weather codes (0 to 99, as forecasts give them) as a system symbol name and a short
// English label. Both are total: every integer gives a text.
namespace WeatherCode {

// Only clear, mainly clear, partly cloudy and shower codes have a night variant. Codes not in
// the table, negative ones and codes above 99 give "cloud.fill".
QString symbol(qint64 code, bool isDay);

// "Clear", "Partly cloudy", "Rain", ...; an unknown, negative or above-99 code gives "—".
QString label(qint64 code);

} // namespace WeatherCode
