#include "Activities/NowPlayingInfo.h"

#include "Core/SafeNumber.h"

bool operator==(const NowPlayingInfo &a, const NowPlayingInfo &b)
{
    return a.title == b.title && a.artist == b.artist && a.isPlaying == b.isPlaying
        && SafeNumber::truncated(a.elapsed) == SafeNumber::truncated(b.elapsed)
        && a.artwork.has_value() == b.artwork.has_value();
}
