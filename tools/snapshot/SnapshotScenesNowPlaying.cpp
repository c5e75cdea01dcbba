/*
 * Builds expanded now-playing scenes, each from a track derived from one base track or written out
 * field by field. playing() turns a track into a setup that posts it as a started activity under
 * "nowplaying.system", begun four minutes back. The parameter is taken by value and moved into the
 * lambda's capture. Each scene therefore keeps its own copy, even though the locals here are built
 * one after another.
 */
#include "SnapshotScenes.h"

#include "SnapshotRig.h"

#include <limits>

namespace {

// The base track: playing at 65.9 of 243, with album, artwork, source label and a volume of 0.6.
// Every variant below except the browser tab starts from it.
NowPlayingInfo spotifyTrack()
{
    NowPlayingInfo info;
    info.title = QStringLiteral("Midnight City");
    info.artist = QStringLiteral("M83");
    info.album = QStringLiteral("Hurry Up, We're Dreaming");
    info.artwork = sampleArtwork();
    info.isPlaying = true;
    info.duration = 243;
    info.elapsed = 65.9;
    info.sourceApp = MediaSource::spotify;
    info.sourceLabel = QStringLiteral("Spotify");
    info.volume = 0.6;
    return info;
}

std::function<void(SnapshotRig &)> playing(NowPlayingInfo info)
{
    // The init-capture moves the by-value parameter into the lambda. Later changes to the caller's
    // local cannot reach the scene.
    return [info = std::move(info)](SnapshotRig &rig) {
        rig.post(IslandEvent::started(activity(QStringLiteral("nowplaying.system"),
                                               ActivityKind::nowPlaying, rig.minutesAgo(4), info)));
    };
}

} // namespace

QList<SnapshotScene> nowPlayingScenes()
{
    QList<SnapshotScene> scenes;

    scenes.append({QStringLiteral("expanded-nowplaying"), IslandState::expanded,
                   playing(spotifyTrack()), {}});

    // A browser tab without a length: no position row.
    NowPlayingInfo tab;
    // Duration and elapsed are never set here, so the tab keeps whatever defaults NowPlayingInfo
    // gives them.
    tab.title = QStringLiteral("Lo-fi beats to study to");
    tab.artist = QStringLiteral("Chillhop Music");
    tab.isPlaying = true;
    tab.sourceApp = MediaSource::browser;
    tab.sourceLabel = QStringLiteral("YouTube");
    scenes.append({QStringLiteral("expanded-nowplaying-browser"), IslandState::expanded,
                   playing(tab), {}});

    NowPlayingInfo paused = spotifyTrack();
    // Artwork and volume are optionals, and reset() empties them. The scene therefore shows a
    // paused track with neither.
    paused.artwork.reset();
    paused.volume.reset();
    paused.isPlaying = false;
    paused.sourceApp = MediaSource::appleMusic;
    paused.sourceLabel = QStringLiteral("Music");
    scenes.append({QStringLiteral("expanded-nowplaying-no-volume"), IslandState::expanded,
                   playing(paused), {}});

    NowPlayingInfo absurd = spotifyTrack();
    // The 27-character phrase repeated 19 times gives 513 characters, and left(500) trims it to
    // exactly 500.
    absurd.title = QStringLiteral("An Unreasonably Long Title ").repeated(19).left(500);
    absurd.artist = QStringLiteral("Somebody With A Very Long Name Indeed ").repeated(4);
    // A NaN duration and a negative elapsed are inputs the position row must survive without a
    // usable length or position.
    absurd.duration = std::numeric_limits<double>::quiet_NaN();
    absurd.elapsed = -12;
    scenes.append({QStringLiteral("expanded-nowplaying-absurd"), IslandState::expanded,
                   playing(absurd), {}});

    NowPlayingInfo marathon = spotifyTrack();
    marathon.title = QStringLiteral("Ten Hours of Rain");
    marathon.artist = QStringLiteral("Sleep Sounds");
    // 36000 is ten hours in the same units as the base track's 243. The elapsed value of 3725
    // passes the one-hour mark (3600 + 125), so the position needs an hours part.
    marathon.duration = 36000;
    marathon.elapsed = 3725;
    scenes.append({QStringLiteral("expanded-nowplaying-ten-hours"), IslandState::expanded,
                   playing(marathon), {}});

    return scenes;
}
