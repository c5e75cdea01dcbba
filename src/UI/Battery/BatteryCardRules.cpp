/*
 * Turns a battery reading into what the card draws: level colour and symbol from percentage
 * thresholds, the plug symbol, a status line of power source and remaining time, and the bar's
 * fill width. The static functions hold the rules, and the Q_INVOKABLE wrappers pass QML's
 * arguments to them. Low-power state is read live from a LowPowerMode, whose enabledChanged is
 * forwarded as lowPowerModeChanged.
 */
#include "UI/Battery/BatteryCardRules.h"

#include "Core/SafeNumber.h"
#include "Core/StandardColors.h"
#include "Services/Power/LowPowerMode.h"

#include <QChar>
#include <algorithm>
#include <cmath>

namespace {
const QString kDot = QStringLiteral(" \u00B7 ");
}

BatteryCardRules::BatteryCardRules(QObject *parent) : BatteryCardRules(&LowPowerMode::shared(), parent) {}

BatteryCardRules::BatteryCardRules(LowPowerMode *mode, QObject *parent) : QObject(parent), m_mode(mode)
{
    // A null source is allowed: lowPowerMode then reads false and no change is forwarded.
    if (m_mode)
        connect(m_mode, &LowPowerMode::enabledChanged, this, &BatteryCardRules::lowPowerModeChanged);
}

QColor BatteryCardRules::badgeColor() { return StandardColors::yellow(); }

QColor BatteryCardRules::badgeFill()
{
    QColor c = StandardColors::yellow();
    c.setAlphaF(0.22f);
    return c;
}

bool BatteryCardRules::lowPowerMode() const { return m_mode && m_mode->isEnabled(); }

QColor BatteryCardRules::levelColor(int percentage, bool isCharging)
{
    // Charging wins over level; otherwise 0–20 is red, 21–35 orange, 36 and up green.
    if (isCharging)
        return StandardColors::green();
    if (percentage < 21)
        return StandardColors::red();
    if (percentage <= 35)
        return StandardColors::orange();
    return StandardColors::green();
}

QString BatteryCardRules::levelSymbol(int percentage, bool isCharging)
{
    if (isCharging)
        return QStringLiteral("battery.100.bolt");
    // Below 15 shows the quarter symbol, 15–44 half, 45–79 three quarters, 80 and up full.
    if (percentage < 15)
        return QStringLiteral("battery.25percent");
    if (percentage < 45)
        return QStringLiteral("battery.50percent");
    if (percentage < 80)
        return QStringLiteral("battery.75percent");
    return QStringLiteral("battery.100percent");
}

QString BatteryCardRules::plugSymbol(bool isCharging)
{
    return isCharging ? QStringLiteral("powerplug.fill") : QStringLiteral("minus.plug.fill");
}

std::optional<QString> BatteryCardRules::minutes(double seconds)
{
    // Minutes are truncated toward zero: 5430 s is 90.5 min, so 90, printed "1 h 30 min"; 3600 s
    // gives "1 h 0 min".
    const auto m = SafeNumber::truncated(seconds / 60.0);
    if (!m)
        return std::nullopt;
    if (*m < 60)
        return QString::number(*m) + QStringLiteral(" min");
    return QString::number(*m / 60) + QStringLiteral(" h ") + QString::number(*m % 60) + QStringLiteral(" min");
}

QString BatteryCardRules::statusLine(int percentage, bool isCharging, std::optional<double> timeRemaining)
{
    const std::optional<QString> time = timeRemaining ? minutes(*timeRemaining) : std::nullopt;
    if (isCharging) {
        // At 100 % or more the remaining time is ignored.
        if (percentage >= 100)
            return QStringLiteral("Fully charged") + kDot + QStringLiteral("AC Power");
        if (!time)
            return QStringLiteral("Charging on AC Power");
        return QStringLiteral("Charging on AC Power") + kDot + *time + QStringLiteral(" to full");
    }
    if (!time)
        return QStringLiteral("On battery");
    return QStringLiteral("On battery") + kDot + *time + QStringLiteral(" remaining");
}

QString BatteryCardRules::statusLineOf(int percentage, bool isCharging, const QVariant &timeRemaining) const
{
    std::optional<double> seconds;
    bool ok = false;
    const double value = timeRemaining.toDouble(&ok);
    // Undefined arrives invalid and null arrives null; both, like a non-numeric value, count as no
    // time rather than 0 seconds.
    if (timeRemaining.isValid() && !timeRemaining.isNull() && ok)
        seconds = value;
    return statusLine(percentage, isCharging, seconds);
}

double BatteryCardRules::barFillWidth(double barWidth, int percentage)
{
    // Negative or non-finite widths become 0. For a bar 200 wide, 50 % gives 100 and 1 % gives 2,
    // raised to 4; a bar 3 wide is filled to 3.
    const double width = SafeNumber::finiteOr(std::max(0.0, barWidth), 0.0);
    return std::min(width, std::max(4.0, width * percentage / 100.0));
}
