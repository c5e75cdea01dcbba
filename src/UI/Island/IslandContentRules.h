#pragma once

#include "Core/IslandState.h"

#include <QString>

// What the island's content layer shows: which view for the state, whether the first toast
// takes the card's place, the identities whose changes replace the content, and how far the
// content stays below the island's top edge.
namespace IslandContentRules {

// The icon of the track-change toast.
inline constexpr const char *trackChangeIcon = "music.note";

// The first toast shows only in the medium island, and a track-change toast gives way to the
// now-playing row while the now-playing activity is focused (that row already says it).
bool showsToast(IslandState state, bool hasToast, const QString &firstToastIcon,
                const QString &focusedKind);

// "toast", or the state's view: "hidden", "compact", "medium", "expanded", "hud".
QString viewKind(IslandState state, bool showsToast);

// The focused activity's id, or "none" when nothing is focused.
QString activityIdentity(const QString &focusedId);

// The inner identity under the state identity: the toast, or the focused activity.
QString contentIdentity(bool showsToast, const QString &focusedId);

// The notch band's height when the header band is shown, or when a physical notch sits over
// a content larger than the compact wings; otherwise 0. Non-finite heights count as 0.
double topInset(double notchHeight, bool hasHeader, bool hasPhysicalNotch, IslandState state);

} // namespace IslandContentRules
