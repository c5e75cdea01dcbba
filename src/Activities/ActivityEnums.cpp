/*
 * Converts the activity enumerations to and from their raw values. Each string-valued enum has one
 * table pairing a case with its name, and the two templates scan that table in either direction.
 * Priority maps by integer range instead, and any unknown raw value gives std::nullopt.
 */
#include "Activities/ActivityEnums.h"

#include <array>
#include <utility>

namespace {

// Linear scan with an exact, case-sensitive match: "nowPlaying" gives ActivityKind::nowPlaying,
// while "NowPlaying" or an empty string gives none. The first matching row wins, so a duplicate
// name would hide later rows.
template <typename E, std::size_t N>
std::optional<E> lookup(const std::array<std::pair<E, const char *>, N> &table, const QString &raw)
{
    for (const auto &[value, name] : table) {
        if (raw == QLatin1String(name))
            return value;
    }
    return std::nullopt;
}

// Returns an empty string when the value has no row, so every enum case needs a row for its name
// to reach QML.
template <typename E, std::size_t N>
QString nameOf(const std::array<std::pair<E, const char *>, N> &table, E value)
{
    for (const auto &[v, name] : table) {
        if (v == value)
            return QString::fromLatin1(name);
    }
    return {};
}

constexpr std::array<std::pair<ActivityKind, const char *>, 11> kKinds{{
    {ActivityKind::nowPlaying, "nowPlaying"}, {ActivityKind::battery, "battery"},
    {ActivityKind::download, "download"},     {ActivityKind::timer, "timer"},
    {ActivityKind::meeting, "meeting"},       {ActivityKind::build, "build"},
    {ActivityKind::screenshot, "screenshot"}, {ActivityKind::bluetooth, "bluetooth"},
    {ActivityKind::clipboard, "clipboard"},   {ActivityKind::weather, "weather"},
    {ActivityKind::custom, "custom"},
}};

constexpr std::array<std::pair<MediaSource, const char *>, 4> kSources{{
    {MediaSource::spotify, "spotify"}, {MediaSource::appleMusic, "appleMusic"},
    {MediaSource::browser, "browser"}, {MediaSource::unknown, "unknown"},
}};

constexpr std::array<std::pair<FocusPhase, const char *>, 3> kPhases{{
    {FocusPhase::work, "work"}, {FocusPhase::shortBreak, "shortBreak"},
    {FocusPhase::longBreak, "longBreak"},
}};

} // namespace

QString toString(ActivityKind kind) { return nameOf(kKinds, kind); }
std::optional<ActivityKind> activityKindFromString(const QString &raw) { return lookup(kKinds, raw); }

// Only 0 to 3 map, matching the enum's explicit values: 2 gives high, while 4 or -1 give none.
std::optional<ActivityPriority> activityPriorityFromRaw(int raw)
{
    if (raw < 0 || raw > 3)
        return std::nullopt;
    return static_cast<ActivityPriority>(raw);
}

QString toString(MediaSource source) { return nameOf(kSources, source); }
std::optional<MediaSource> mediaSourceFromString(const QString &raw) { return lookup(kSources, raw); }

QString toString(FocusPhase phase) { return nameOf(kPhases, phase); }
std::optional<FocusPhase> focusPhaseFromString(const QString &raw) { return lookup(kPhases, raw); }
