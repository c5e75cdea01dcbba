/*
 * Builds the content-layer scene list. Each scene pairs a name and an island state with a setup
 * lambda that posts into a SnapshotRig, and leaves its last field empty. The helpers post a
 * playing track, post a normal-priority toast, or apply a notch geometry. The scenes combine these
 * in a fixed order: a track comes before its toast, and the notch comes before the track.
 */
#include "SnapshotScenes.h"

#include "SnapshotRig.h"

namespace {

// Posts a started now-playing activity under "nowplaying.system", begun two minutes back on the
// rig's clock. It is playing at 80 of a 215 duration, with artwork and a volume of 0.6.
void nowPlaying(SnapshotRig &rig)
{
    NowPlayingInfo track;
    track.title = QStringLiteral("Night Drive");
    track.artist = QStringLiteral("The Examples");
    track.artwork = sampleArtwork();
    track.isPlaying = true;
    track.duration = 215;
    track.elapsed = 80;
    track.volume = 0.6;
    track.sourceApp = MediaSource::spotify;
    rig.post(IslandEvent::started(activity(QStringLiteral("nowplaying.system"), ActivityKind::nowPlaying,
                                           rig.minutesAgo(2), track)));
}

// Wraps the icon, title and subtitle in a normal-priority transient notification, passing 3 as its
// fourth argument. Every caller posts the track first, so the toast always arrives while a card is
// already showing.
void toast(SnapshotRig &rig, const QString &icon, const QString &title, const QString &subtitle)
{
    rig.post(IslandEvent::toast(TransientNotification::make(icon, title, subtitle, 3,
                                                            ActivityPriority::normal)));
}

// Applies the geometry with the values 200 and 37 and a true flag. It then settles the rig, so the
// view model holds the notch before anything is posted.
void physicalNotch(SnapshotRig &rig)
{
    rig.viewModel.setNotchGeometry(NotchGeometry{200, 37, true});
    rig.settle();
}

} // namespace

// How the island's content layer routes toasts and places its content under a real notch.
QList<SnapshotScene> contentScenes()
{
    QList<SnapshotScene> scenes;

    // The track-change toast gives way to the now-playing row that already says it.
    scenes.append({QStringLiteral("medium-trackchange-over-nowplaying"), IslandState::medium,
                   [](SnapshotRig &rig) {
                       // The toast repeats the title and artist of the track that nowPlaying just
                       // posted, which is what makes it the track-change case.
                       nowPlaying(rig);
                       toast(rig, QStringLiteral("music.note"), QStringLiteral("Night Drive"),
                             QStringLiteral("The Examples"));
                   },
                   {}});
    // Any other toast takes the card's place.
    scenes.append({QStringLiteral("medium-toast-over-nowplaying"), IslandState::medium,
                   [](SnapshotRig &rig) {
                       // Same order as the scene above, but the toast's text has nothing in common
                       // with the track.
                       nowPlaying(rig);
                       toast(rig, QStringLiteral("bolt.fill"), QStringLiteral("Charging"),
                             QStringLiteral("85%"));
                   },
                   {}});
    // Expanded: the card stays while a toast waits.
    scenes.append({QStringLiteral("expanded-toast-waits"), IslandState::expanded,
                   [](SnapshotRig &rig) {
                       // Identical setup to the medium scene; only the island state differs, so
                       // any difference in routing comes from the state.
                       nowPlaying(rig);
                       toast(rig, QStringLiteral("bolt.fill"), QStringLiteral("Charging"),
                             QStringLiteral("85%"));
                   },
                   {}});
    // Under a physical notch the medium and expanded content start below the notch band.
    scenes.append({QStringLiteral("compact-physical-notch"), IslandState::compact,
                   [](SnapshotRig &rig) {
                       // The notch is set and settled before the track is posted. The card's first
                       // layout is therefore already made against the notch band.
                       physicalNotch(rig);
                       nowPlaying(rig);
                   },
                   {}});
    scenes.append({QStringLiteral("medium-physical-notch"), IslandState::medium,
                   [](SnapshotRig &rig) {
                       physicalNotch(rig);
                       nowPlaying(rig);
                   },
                   {}});
    scenes.append({QStringLiteral("expanded-physical-notch"), IslandState::expanded,
                   [](SnapshotRig &rig) {
                       physicalNotch(rig);
                       nowPlaying(rig);
                   },
                   {}});
    // The list keeps insertion order, so the scenes come out in the order they are appended here.
    return scenes;
}
