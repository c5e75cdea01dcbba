/*
 * Collects scenes for desktop conditions: toast text far longer than the card, device names as
 * real hardware reports them, and the same content with compositing off. The setup helpers post
 * started activities or a toast to the rig. The no-compositor scenes reuse those helpers
 * unchanged. They differ only in the compositing field, which is cleared on a local copy before
 * that copy is appended.
 */
#include "SnapshotScenes.h"

#include "SnapshotRig.h"

namespace {

// Two live activities, so the carousel dots show under the toast.
void twoActivities(SnapshotRig &rig)
{
    // The battery activity is low priority and began thirty minutes back, with BatteryInfo values
    // of 64, true and 2460.0.
    rig.post(IslandEvent::started(activity(QStringLiteral("battery.system"), ActivityKind::battery,
                                           rig.minutesAgo(30), BatteryInfo{64, true, 2460.0},
                                           ActivityPriority::low)));
    // A custom upload at half progress (0.5), begun one minute back. Together with the battery
    // this gives two live activities.
    rig.post(IslandEvent::started(activity(
        QStringLiteral("upload"), ActivityKind::custom, rig.minutesAgo(1),
        GenericPayload{QStringLiteral("arrow.up"), QStringLiteral("Uploading photos"),
                       QStringLiteral("12 of 24 files"), 0.5})));
}

void longToast(SnapshotRig &rig)
{
    // The activities go in first, so the long toast lands over a two-item carousel rather than an
    // empty island.
    twoActivities(rig);
    // A title and subtitle both well past one line, with 2.5 as the fourth argument and normal
    // priority.
    rig.post(IslandEvent::toast(TransientNotification::make(
        QStringLiteral("music.note"),
        QStringLiteral("Symphony No. 9 in D minor, Op. 125 \"Choral\": IV. Presto – Allegro "
                       "assai – Alla marcia – Andante maestoso – Allegro energico, sempre ben "
                       "marcato"),
        QStringLiteral("Berliner Philharmoniker, Herbert von Karajan – Beethoven: The Nine "
                       "Symphonies (Remastered 2014)"),
        2.5, ActivityPriority::normal)));
}

// Names as phones, headsets and input devices commonly call themselves.
void commonDeviceNames(SnapshotRig &rig)
{
    using K = ConnectedDeviceInfo::Kind;
    // Five devices of different kinds with levels from 15 to 100. The keyboard leaves its optional
    // fifth field as std::nullopt.
    const QList<ConnectedDeviceInfo> list{
        {QStringLiteral("phone"), QStringLiteral("Sam's Phone"), K::iphone, 82, false, true},
        {QStringLiteral("buds"), QStringLiteral("Galaxy Buds2 Pro"), K::airpodsPro, 64, false, true},
        {QStringLiteral("headset"), QStringLiteral("WH-1000XM4"), K::headphones, 40, true, false},
        {QStringLiteral("keys"), QStringLiteral("MX Keys"), K::keyboard, 100, std::nullopt, true},
        {QStringLiteral("mouse"), QStringLiteral("Logitech MX Master 3S for Business"), K::mouse,
         15, false, true},
    };
    // All five devices travel in one low-priority bluetooth-kind activity begun three minutes
    // back.
    rig.post(IslandEvent::started(activity(QStringLiteral("devices.connected"),
                                           ActivityKind::bluetooth, rig.minutesAgo(3),
                                           DevicesPayload{list}, ActivityPriority::low)));
}

// The same upload activity as the second half of twoActivities, posted alone so the compact island
// has a single item.
void oneUpload(SnapshotRig &rig)
{
    rig.post(IslandEvent::started(activity(
        QStringLiteral("upload"), ActivityKind::custom, rig.minutesAgo(1),
        GenericPayload{QStringLiteral("arrow.up"), QStringLiteral("Uploading photos"),
                       QStringLiteral("12 of 24 files"), 0.5})));
}

} // namespace

QList<SnapshotScene> desktopScenes()
{
    QList<SnapshotScene> scenes;
    // The helper functions convert directly to the setup field; no lambda is needed when a scene
    // takes no extra arguments.
    scenes.append({QStringLiteral("medium-toast-long"), IslandState::medium, longToast, {}});
    scenes.append({QStringLiteral("expanded-devices-common-names"), IslandState::expanded,
                   commonDeviceNames, {}});

    // A desktop without a compositing manager: the window is cut to the island's outline, so
    // the desktop shows right up to the rounded corners, with no shadow and no black box.
    SnapshotScene compact{QStringLiteral("compact-no-compositor"), IslandState::compact,
                          oneUpload, {}};
    // Compositing is a separate field that the braced initializer does not set, so each scene is
    // built as a local first and changed before it is appended.
    compact.compositing = false;
    scenes.append(compact);
    SnapshotScene medium{QStringLiteral("medium-no-compositor"), IslandState::medium, longToast,
                         {}};
    // Reuses longToast, so the long-text case is also checked without compositing.
    medium.compositing = false;
    scenes.append(medium);
    SnapshotScene expanded{QStringLiteral("expanded-no-compositor"), IslandState::expanded,
                           commonDeviceNames, {}};
    expanded.compositing = false;
    scenes.append(expanded);
    // The list yields three composited scenes followed by three matching non-composited ones.
    return scenes;
}
