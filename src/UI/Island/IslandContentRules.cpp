/*
 * Pure rules for what the island's content layer shows. showsToast limits the toast to the medium
 * state, and viewKind and contentIdentity turn that choice into view and identity strings.
 * topInset decides how far content sits below the top edge.
 */
#include "UI/Island/IslandContentRules.h"

#include <algorithm>
#include <cmath>

namespace IslandContentRules {

bool showsToast(IslandState state, bool hasToast, const QString &firstToastIcon,
                const QString &focusedKind)
{
    if (state != IslandState::medium || !hasToast)
        return false;
    // Only a track-change icon paired with a focused now-playing activity hides the toast; any
    // other icon, or any other focused kind, keeps it.
    return !(firstToastIcon == QLatin1String(trackChangeIcon)
             && focusedKind == QLatin1String("nowPlaying"));
}

QString viewKind(IslandState state, bool showsToast)
{
    return showsToast ? QStringLiteral("toast") : toString(state);
}

QString activityIdentity(const QString &focusedId)
{
    return focusedId.isEmpty() ? QStringLiteral("none") : focusedId;
}

QString contentIdentity(bool showsToast, const QString &focusedId)
{
    return showsToast ? QStringLiteral("toast") : QStringLiteral("activity:") + activityIdentity(focusedId);
}

double topInset(double notchHeight, bool hasHeader, bool hasPhysicalNotch, IslandState state)
{
    // NaN, infinities and negative heights become 0, so the inset is never negative.
    const double h = std::isfinite(notchHeight) ? std::max(0.0, notchHeight) : 0.0;
    const double a = hasHeader ? h : 0.0;
    // This relies on IslandState's declared order, so any state after compact qualifies. For
    // example, height 32, no header, physical notch and medium give a = 0 and b = 32, so the inset
    // is 32.
    const double b = hasPhysicalNotch && state > IslandState::compact ? h : 0.0;
    return std::max(a, b);
}

} // namespace IslandContentRules
