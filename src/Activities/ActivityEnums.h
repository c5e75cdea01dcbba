#pragma once

#include <QString>
#include <optional>

// The string- and integer-valued enumerations of the activity model. Each builds from its raw
// value; any other raw value gives none.

enum class ActivityKind {
    nowPlaying, battery, download, timer, meeting, build, screenshot, bluetooth, clipboard,
    weather, custom
};
QString toString(ActivityKind kind);
std::optional<ActivityKind> activityKindFromString(const QString &raw);

enum class ActivityPriority { low = 0, normal = 1, high = 2, critical = 3 };
std::optional<ActivityPriority> activityPriorityFromRaw(int raw);
inline int rawValue(ActivityPriority p) { return static_cast<int>(p); }

enum class MediaSource { spotify, appleMusic, browser, unknown };
QString toString(MediaSource source);
std::optional<MediaSource> mediaSourceFromString(const QString &raw);

enum class FocusPhase { work, shortBreak, longBreak };
QString toString(FocusPhase phase);
std::optional<FocusPhase> focusPhaseFromString(const QString &raw);
