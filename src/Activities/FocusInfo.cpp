/*
 * Compares and formats a focus timer's remaining time in whole seconds.
 */
#include "Activities/FocusInfo.h"

#include "Core/SafeNumber.h"

#include <algorithm>

namespace {
// A phase is at most a few hours; this cap only keeps absurd inputs printable.
constexpr qint64 kMaxClockSeconds = 100LL * 24 * 3600;
}

bool operator==(const FocusInfo &a, const FocusInfo &b)
{
    return a.phase == b.phase && a.isRunning == b.isRunning
        && a.completedSessions == b.completedSessions
        && SafeNumber::ceiled(a.remaining) == SafeNumber::ceiled(b.remaining);
}

qint64 FocusInfo::remainingWholeSeconds() const
{
    if (std::isnan(remaining))
        return 0;
    // Any value at or above the 100-day cap, positive infinity included, returns the cap.
    if (remaining >= static_cast<double>(kMaxClockSeconds))
        return kMaxClockSeconds;
    const auto s = SafeNumber::ceiled(remaining).value_or(0);
    // A negative remaining time clamps to 0.
    return std::max<qint64>(s, 0);
}

QString FocusInfo::clock() const
{
    const qint64 s = remainingWholeSeconds();
    // Minutes, then seconds padded to two digits: 125 seconds gives "2:05", and 6000 gives
    // "100:00".
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}
