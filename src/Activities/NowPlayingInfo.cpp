/*
 * Gives a track reading two equalities: a loose same-track test on the fields a user would notice,
 * and full equality in which NaN numbers compare equal.
 */
#include "Activities/NowPlayingInfo.h"

#include "Core/SafeNumber.h"

#include <cmath>

bool NowPlayingInfo::sameTrackAs(const NowPlayingInfo &other) const
{
    return title == other.title && artist == other.artist && isPlaying == other.isPlaying
        && SafeNumber::truncated(elapsed) == SafeNumber::truncated(other.elapsed)
        && artwork.has_value() == other.artwork.has_value();
}

namespace {

// Plain == is false for NaN against NaN, so the extra check lets two unknown values agree.
bool sameNumber(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool sameNumber(const std::optional<double> &a, const std::optional<double> &b)
{
    // Equal when both are absent, or when both are present with the same number.
    return a.has_value() == b.has_value() && (!a || sameNumber(*a, *b));
}

} // namespace

bool operator==(const NowPlayingInfo &a, const NowPlayingInfo &b)
{
    return a.title == b.title && a.artist == b.artist && a.album == b.album
        && a.artwork == b.artwork && a.artworkURL == b.artworkURL && a.isPlaying == b.isPlaying
        && sameNumber(a.duration, b.duration) && sameNumber(a.elapsed, b.elapsed)
        && a.sourceApp == b.sourceApp && a.sourceLabel == b.sourceLabel
        && sameNumber(a.volume, b.volume);
}
