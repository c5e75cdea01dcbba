/*
 * Formats stored slider values as capsule text: a dash for non-finite values, three significant
 * digits in general form from a magnitude of a million up, otherwise fixed decimals clamped to 0–6
 * in the C locale, with the unit after a space.
 */
#include "Settings/SettingsValueText.h"

#include "Core/SafeNumber.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace SettingsValueText {

QString format(double value, int decimals, const QString &unit)
{
    QString number;
    // A value of -0.0 compares equal to 0 and is printed as plain 0.
    if (!std::isfinite(value))
        number = QStringLiteral("–");
    else if (std::abs(value) >= 1e6)
        number = QLocale::c().toString(value, 'g', 3);
    else
        number = QLocale::c().toString(value == 0 ? 0.0 : value, 'f', std::clamp(decimals, 0, 6));
    return unit.isEmpty() ? number : number + QLatin1Char(' ') + unit;
}

QString whole(double value, const QString &unit)
{
    const auto number = SafeNumber::truncated(value);
    const QString text = number ? QString::number(*number) : QStringLiteral("–");
    return unit.isEmpty() ? text : text + QLatin1Char(' ') + unit;
}

} // namespace SettingsValueText
