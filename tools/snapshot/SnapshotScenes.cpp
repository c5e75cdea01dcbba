#include "SnapshotScenes.h"

#include "SnapshotRig.h"
#include "Core/StandardColors.h"

#include <QPainter>

namespace {

Activity activity(const QString &id, ActivityKind kind, QDateTime started, ActivityPayload payload,
                  ActivityPriority priority = ActivityPriority::normal)
{
    return Activity{id, kind, priority, std::move(started), std::move(payload)};
}

GenericPayload upload()
{
    return GenericPayload{QStringLiteral("arrow.up"), QStringLiteral("Uploading photos"),
                          QStringLiteral("12 of 24 files"), 0.5};
}

// Three live activities, the generic one focused.
void threeActivities(SnapshotRig &rig)
{
    rig.post(IslandEvent::started(activity(QStringLiteral("battery.system"), ActivityKind::battery,
                                           rig.minutesAgo(30),
                                           BatteryInfo{64, true, 2460.0}, ActivityPriority::low)));
    rig.post(IslandEvent::started(activity(QStringLiteral("focus.session"), ActivityKind::timer,
                                           rig.minutesAgo(20),
                                           FocusInfo{FocusPhase::work, 900, 1500, true, 1},
                                           ActivityPriority::low)));
    rig.post(IslandEvent::started(activity(QStringLiteral("upload"), ActivityKind::custom,
                                           rig.minutesAgo(1), upload())));
}

QImage sampleArtwork()
{
    QImage art(120, 120, QImage::Format_ARGB32);
    QPainter p(&art);
    QLinearGradient g(0, 0, 120, 120);
    g.setColorAt(0, QColor(0xF2, 0x6B, 0x3A));
    g.setColorAt(1, QColor(0x6A, 0x2C, 0x91));
    p.fillRect(art.rect(), g);
    p.setBrush(QColor(255, 255, 255, 90));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(60, 60), 34, 34);
    return art;
}

const char *kGenericRow = R"(
GenericRow {
    anchors.fill: parent
    anchors.leftMargin: 18
    anchors.rightMargin: 18
    payload: island.engineModel.focusedPayload
})";

const char *kToast = R"(
ToastView {
    anchors.fill: parent
    toast: island.engineModel.firstToast
})";

const char *kExpandedRow = R"(
Item {
    anchors.fill: parent
    GenericRow {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: island.frame.hasHeader ? island.frame.notchHeight + 14 : 20
        anchors.leftMargin: 22
        anchors.rightMargin: 22
        payload: island.engineModel.focusedPayload
    }
})";

const char *kBatteryCard = R"(
BatteryExpandedView {
    anchors.fill: parent
    anchors.topMargin: island.frame.notchHeight + 6
    anchors.leftMargin: 18
    anchors.rightMargin: 18
    anchors.bottomMargin: 14
    info: island.engineModel.focusedPayload
})";

const char *kDevicesCard = R"(
DevicesExpandedView {
    anchors.fill: parent
    anchors.topMargin: island.frame.notchHeight + 6
    anchors.leftMargin: 14
    anchors.rightMargin: 14
    anchors.bottomMargin: 14
    devices: island.engineModel.focusedPayload.devices
})";

const char *kDevicesRow = R"(
DevicesMediumRow {
    anchors.fill: parent
    anchors.leftMargin: 18
    anchors.rightMargin: 18
    devices: island.engineModel.focusedPayload.devices
})";

// A paired phone and a headset, as the devices service posts them.
void connectedDevices(SnapshotRig &rig)
{
    ConnectedDeviceInfo phone{QStringLiteral("phone"), QStringLiteral("Sam's Phone"),
                              ConnectedDeviceInfo::Kind::iphone, 82, false, false};
    ConnectedDeviceInfo buds{QStringLiteral("buds"), QStringLiteral("Studio Buds"),
                             ConnectedDeviceInfo::Kind::airpodsPro, 14, std::nullopt, true};
    rig.post(IslandEvent::started(activity(QStringLiteral("devices.connected"),
                                           ActivityKind::bluetooth, rig.minutesAgo(3),
                                           DevicesPayload{{buds, phone}},
                                           ActivityPriority::low)));
}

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

QList<SnapshotScene> snapshotScenes()
{
    QList<SnapshotScene> scenes;

    scenes.append({QStringLiteral("hidden"), IslandState::hidden, {}, {}});

    scenes.append({QStringLiteral("compact"), IslandState::compact,
                   [](SnapshotRig &rig) {
                       rig.post(IslandEvent::started(activity(QStringLiteral("upload"),
                                                              ActivityKind::custom,
                                                              rig.minutesAgo(1), upload())));
                   },
                   {}});

    scenes.append({QStringLiteral("compact-hover"), IslandState::compact,
                   [](SnapshotRig &rig) {
                       rig.post(IslandEvent::started(activity(QStringLiteral("upload"),
                                                              ActivityKind::custom,
                                                              rig.minutesAgo(1), upload())));
                   },
                   {}, true});

    scenes.append({QStringLiteral("medium-generic"), IslandState::medium, threeActivities,
                   QString::fromLatin1(kGenericRow)});

    scenes.append({QStringLiteral("medium-toast"), IslandState::medium,
                   [](SnapshotRig &rig) {
                       auto toast = TransientNotification::make(
                           QStringLiteral("bolt.fill"), QStringLiteral("Charging"),
                           QStringLiteral("85%"), 2.5, ActivityPriority::normal);
                       toast.tint = StandardColors::green();
                       rig.post(IslandEvent::toast(toast));
                   },
                   QString::fromLatin1(kToast)});

    scenes.append({QStringLiteral("medium-toast-swatch"), IslandState::medium,
                   [](SnapshotRig &rig) {
                       auto toast = TransientNotification::make(
                           QStringLiteral("paintpalette.fill"), QStringLiteral("Color copied"),
                           QStringLiteral("#FF375F"), 2.5, ActivityPriority::normal);
                       toast.swatch = StandardColors::pink();
                       rig.post(IslandEvent::toast(toast));
                   },
                   QString::fromLatin1(kToast)});

    scenes.append({QStringLiteral("medium-toast-thumbnail"), IslandState::medium,
                   [](SnapshotRig &rig) {
                       auto toast = TransientNotification::make(
                           QStringLiteral("camera.viewfinder"), QStringLiteral("Screenshot saved"),
                           QStringLiteral("Screenshot 2026-03-10 at 10.30.12.png"), 2.5,
                           ActivityPriority::normal);
                       toast.thumbnail = sampleArtwork().scaled(160, 90);
                       rig.post(IslandEvent::toast(toast));
                   },
                   QString::fromLatin1(kToast)});

    scenes.append({QStringLiteral("expanded-generic"), IslandState::expanded, threeActivities,
                   QString::fromLatin1(kExpandedRow)});

    scenes.append({QStringLiteral("expanded-battery"), IslandState::expanded,
                   [](SnapshotRig &rig) {
                       threeActivities(rig);
                       rig.engine.focus(QStringLiteral("battery.system"));
                   },
                   QString::fromLatin1(kExpandedRow)});

    scenes.append({QStringLiteral("expanded-battery-card"), IslandState::expanded,
                   [](SnapshotRig &rig) {
                       threeActivities(rig);
                       rig.engine.focus(QStringLiteral("battery.system"));
                   },
                   QString::fromLatin1(kBatteryCard)});

    scenes.append({QStringLiteral("expanded-devices"), IslandState::expanded, connectedDevices,
                   QString::fromLatin1(kDevicesCard)});

    scenes.append({QStringLiteral("medium-devices"), IslandState::medium, connectedDevices,
                   QString::fromLatin1(kDevicesRow)});

    scenes.append({QStringLiteral("expanded-nothing-focused"), IslandState::expanded, {}, {}});

    scenes.append({QStringLiteral("expanded-shared-views"), IslandState::expanded,
                   [](SnapshotRig &rig) {
                       NowPlayingInfo track;
                       track.title = QStringLiteral("Night Drive");
                       track.artist = QStringLiteral("The Examples");
                       track.artwork = sampleArtwork();
                       track.isPlaying = true;
                       track.duration = 215;
                       track.sourceLabel = QStringLiteral("Spotify");
                       rig.post(IslandEvent::started(activity(QStringLiteral("nowplaying.system"),
                                                              ActivityKind::nowPlaying,
                                                              rig.minutesAgo(2), track)));
                   },
                   QString::fromLatin1(kControls), false, QStringLiteral("gradient")});

    return scenes;
}
