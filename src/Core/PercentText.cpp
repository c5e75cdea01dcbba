/*
 * Scales a fraction by 100 and rounds it; none, NaN or huge values give a dash.
 */
#include "Core/PercentText.h"

#include "Core/SafeNumber.h"

QString percentText(std::optional<double> fraction)
{
    const auto whole = fraction ? SafeNumber::rounded(*fraction * 100) : std::nullopt;
    return whole ? QString::number(*whole) + QLatin1Char('%') : QStringLiteral("\u2014");
}
