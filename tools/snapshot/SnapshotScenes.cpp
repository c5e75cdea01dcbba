/*
 * Builds the full scene table: a few scenes defined here, then every feature's list appended after
 * them in a fixed order, so a scene's place in the returned list follows the order of the append
 * calls. Each scene pairs a name and a target IslandState with a setup callback that posts events
 * through a SnapshotRig, and optionally QML for the content layer, a hover flag and an island
 * style. The helpers in the anonymous namespace are shared by several scenes here: one generic
 * payload, a three-activity setup, a two-device setup and the QML for the shared-views scene.
 */
#include "SnapshotScenes.h"

#include "SnapshotRig.h"
#include "Core/StandardColors.h"


namespace {

// Returned by value, so each scene that posts an upload gets its own copy of the payload; the
// scenes using it give it the id "upload" and ActivityKind::custom.
GenericPayload upload()
{
    return GenericPayload{QStringLiteral("arrow.up"), QStringLiteral("Uploading photos"),
                          QStringLiteral("12 of 24 files"), 0.5};
}

// Three live activities, the generic one focused.
void threeActivities(SnapshotRig &rig)
{
    // Each rig.post settles the event loop before returning, so the three starts reach the engine
    // one at a time: battery, then focus, then upload. Their start times are 30, 20 and 1 minutes
    // before the scene clock. The first two are posted at low priority and the upload, posted
    // last, at the default normal priority.
    rig.post(IslandEvent::started(activity(QStringLiteral("battery.system"), ActivityKind::battery,
                                           rig.minutesAgo(30),
                                           BatteryInfo{64, true, 2460.0}, ActivityPriority::low)));
    // FocusInfo is filled positionally, so these values follow the order of its fields.
    rig.post(IslandEvent::started(activity(QStringLiteral("focus.session"), ActivityKind::timer,
                                           rig.minutesAgo(20),
                                           FocusInfo{FocusPhase::work, 900, 1500, true, 1},
                                           ActivityPriority::low)));
    rig.post(IslandEvent::started(activity(QStringLiteral("upload"), ActivityKind::custom,
                                           rig.minutesAgo(1), upload())));
}

// A paired phone and a headset, as the devices service posts them.
void connectedDevices(SnapshotRig &rig)
{
    // Both devices are built positionally in ConnectedDeviceInfo's field order; they differ in
    // kind, level and the last two fields, where the second device has an empty optional.
    ConnectedDeviceInfo phone{QStringLiteral("phone"), QStringLiteral("Sam's Phone"),
                              ConnectedDeviceInfo::Kind::iphone, 82, false, false};
    ConnectedDeviceInfo buds{QStringLiteral("buds"), QStringLiteral("Studio Buds"),
                             ConnectedDeviceInfo::Kind::airpodsPro, 14, std::nullopt, true};
    // The payload lists the second device before the first, so the pair is not in the order it was
    // built.
    rig.post(IslandEvent::started(activity(QStringLiteral("devices.connected"),
                                           ActivityKind::bluetooth, rig.minutesAgo(3),
                                           DevicesPayload{{buds, phone}},
                                           ActivityPriority::low)));
}

// QML for the content layer of the "expanded-shared-views" scene only. Both rows are placed from
// island.frame.notchHeight (16 and 72 below it), so they move with the notch. The first
// ArtworkThumb binds to the focused payload's artwork, which in that scene is the now-playing
// track's picture; the second has no image. The Repeater draws one SymbolIcon for each of the
// twelve names in its model.
const char *kControls = R"(
Item {
    anchors.fill: parent
    ElementBackground {
        anchors.fill: parent
        anchors.margins: 10
        anchors.topMargin: island.frame.notchHeight + 6
        anchors.bottomMargin: 22
        radius: 14
    }
    Row {
        x: 22
        y: island.frame.notchHeight + 16
        spacing: 12
        CascadeIn { index: 0 }
        ArtworkThumb { size: 44; image: island.engineModel.focusedPayload.artwork }
        ArtworkThumb { size: 44 }
        Column {
            spacing: 6
            Row {
                spacing: 8
                EqualizerBars { tint: "#FF9F0A" }
                Text { text: "Shared views"; color: "white"; font.pixelSize: 12; font.weight: Font.DemiBold; textFormat: Text.PlainText }
            }
            IslandSlider { width: 150; value: 0.4; tint: "#FF9F0A" }
        }
        ControlButton { symbol: "backward.fill"; size: 15 }
        ControlButton { symbol: "pause.fill"; size: 20 }
        ControlButton { symbol: "forward.fill"; size: 15 }
    }
    Row {
        x: 22
        y: island.frame.notchHeight + 72
        spacing: 10
        CascadeIn { index: 1 }
        Repeater {
            model: ["bolt.fill", "music.note", "airpods.pro", "calendar", "doc.on.clipboard.fill",
                    "cloud.sun.fill", "hourglass", "gauge.with.dots.needle.67percent",
                    "wave.3.right.circle.fill", "camera.viewfinder", "key.fill", "moon.stars.fill"]
            SymbolIcon { required property string modelData; name: modelData; size: 16 }
        }
    }
})";

} // namespace

// Scenes defined here come first; the feature lists follow.
QList<SnapshotScene> snapshotScenes()
{
    QList<SnapshotScene> scenes;

    // No setup and no content: the rig only has the engine it started, so nothing is posted before
    // the island is shown hidden.
    scenes.append({QStringLiteral("hidden"), IslandState::hidden, {}, {}});

    scenes.append({QStringLiteral("compact"), IslandState::compact,
                   [](SnapshotRig &rig) {
                       rig.post(IslandEvent::started(activity(QStringLiteral("upload"),
                                                              ActivityKind::custom,
                                                              rig.minutesAgo(1), upload())));
                   },
                   {}});

    // Same setup as "compact"; the fifth field sets hovering to true, which is the only difference
    // between the two scenes.
    scenes.append({QStringLiteral("compact-hover"), IslandState::compact,
                   [](SnapshotRig &rig) {
                       rig.post(IslandEvent::started(activity(QStringLiteral("upload"),
                                                              ActivityKind::custom,
                                                              rig.minutesAgo(1), upload())));
                   },
                   {}, true});

    scenes.append({QStringLiteral("medium-generic"), IslandState::medium, threeActivities,
                   {}});

    // The three toast scenes use the same make call and then set one extra field each: tint here,
    // swatch and thumbnail in the next two. The rig's clock stands still, so the toast is still
    // queued when the scene is drawn.
    scenes.append({QStringLiteral("medium-toast"), IslandState::medium,
                   [](SnapshotRig &rig) {
                       auto toast = TransientNotification::make(
                           QStringLiteral("bolt.fill"), QStringLiteral("Charging"),
                           QStringLiteral("85%"), 2.5, ActivityPriority::normal);
                       toast.tint = StandardColors::green();
                       rig.post(IslandEvent::toast(toast));
                   },
                   {}});

    scenes.append({QStringLiteral("medium-toast-swatch"), IslandState::medium,
                   [](SnapshotRig &rig) {
                       auto toast = TransientNotification::make(
                           QStringLiteral("paintpalette.fill"), QStringLiteral("Color copied"),
                           QStringLiteral("#FF375F"), 2.5, ActivityPriority::normal);
                       toast.swatch = StandardColors::pink();
                       rig.post(IslandEvent::toast(toast));
                   },
                   {}});

    scenes.append({QStringLiteral("medium-toast-thumbnail"), IslandState::medium,
                   [](SnapshotRig &rig) {
                       auto toast = TransientNotification::make(
                           QStringLiteral("camera.viewfinder"), QStringLiteral("Screenshot saved"),
                           QStringLiteral("Screenshot 2026-03-10 at 10.30.12.png"), 2.5,
                           ActivityPriority::normal);
                       // QImage::scaled ignores the aspect ratio by default, so the 120 by 120
                       // artwork is stretched to 160 by 90.
                       toast.thumbnail = sampleArtwork().scaled(160, 90);
                       rig.post(IslandEvent::toast(toast));
                   },
                   {}});

    scenes.append({QStringLiteral("expanded-generic"), IslandState::expanded, threeActivities,
                   {}});

    // Same three activities as "expanded-generic", but the battery card is shown instead of the
    // generic one.
    scenes.append({QStringLiteral("expanded-battery"), IslandState::expanded,
                   [](SnapshotRig &rig) {
                       threeActivities(rig);
                       // Called after the three posts, so the battery activity is already in the
                       // engine when it is focused by id.
                       rig.engine.focus(QStringLiteral("battery.system"));
                   },
                   {}});

    scenes.append({QStringLiteral("expanded-devices"), IslandState::expanded, connectedDevices,
                   {}});

    // Nothing is posted, so the island is expanded with no activity to focus.
    scenes.append({QStringLiteral("expanded-nothing-focused"), IslandState::expanded, {}, {}});

    scenes.append({QStringLiteral("expanded-shared-views"), IslandState::expanded,
                   [](SnapshotRig &rig) {
                       // Only the fields set below differ from a default NowPlayingInfo; elapsed
                       // time and source app stay at their defaults.
                       NowPlayingInfo track;
                       track.title = QStringLiteral("Night Drive");
                       track.artist = QStringLiteral("The Examples");
                       track.artwork = sampleArtwork();
                       track.isPlaying = true;
                       track.duration = 215;
                       track.sourceLabel = QStringLiteral("Spotify");
                       // Posted at the default normal priority; the scene then draws kControls
                       // over it with the "gradient" style and hovering off.
                       rig.post(IslandEvent::started(activity(QStringLiteral("nowplaying.system"),
                                                              ActivityKind::nowPlaying,
                                                              rig.minutesAgo(2), track)));
                   },
                   QString::fromLatin1(kControls), false, QStringLiteral("gradient")});

    // QList::append with a list adds every scene of that list, in its order.
    scenes.append(compactScenes());
    scenes.append(mediumScenes());
    scenes.append(nowPlayingScenes());
    scenes.append(calendarFocusClipboardScenes());
    scenes.append(calendarScenes());
    scenes.append(weatherSystemScenes());
    scenes.append(contentScenes());
    scenes.append(clipboardScenes());
    scenes.append(focusScenes());
    scenes.append(desktopScenes());
    return scenes;
}
