#pragma once

#include <QVariantMap>

// What the media code keeps of a player's properties: only the values a reading uses (its
// state, rate, volume, position, transport switches and the track's title, artists, album,
// length, id and addresses), read once out of their D-Bus containers, with texts cut to what a
// reading shows. A player may put megabytes anywhere in its answer; what is kept stays small,
// so keeping and comparing it costs little. Runs on the watcher's thread, outside any lock.
namespace MprisPropertyFilter {

// An answer or a signal whose texts add up to more than this many characters is oversized: a
// player answering so is asked only for single properties, and one signalling so is not
// listened to for a while.
constexpr qsizetype kOversizedText = 1 << 20;

struct Kept {
    QVariantMap properties;
    qsizetype textSize = 0;  // characters of text the answer held, as far as it was read
    bool oversized() const { return textSize > kOversizedText; }
};

// A player interface's properties (GetAll, or the changed ones of PropertiesChanged); other
// interfaces' texts are counted too.
Kept kept(const QVariantMap &raw);

} // namespace MprisPropertyFilter
