/*
 * Every scene appends a medium-state setup that posts one started activity through start(),
 * stamped two minutes back on the rig's clock. The last scene is the only exception and posts
 * nothing. The fixture builders return payload values that the lambdas move into start().
 * meeting() reads the scheduler's current time, so it is called inside a lambda, where the rig's
 * clock is available.
 */
#include "SnapshotScenes.h"

#include "SnapshotRig.h"

#include <QUrl>

// The medium island's one-row card, once for each payload case: the island content shows the
// focused activity's row. Names that other scene lists already use take a "-row" suffix.
namespace {

// Takes the payload by value and moves it into the activity. A temporary passed in costs no extra
// copy.
void start(SnapshotRig &rig, const QString &id, ActivityKind kind, ActivityPayload payload)
{
    // This call leaves the activity's priority as a default argument, unlike the other scene
    // files, which pass one.
    rig.post(IslandEvent::started(activity(id, kind, rig.minutesAgo(2), std::move(payload))));
}

// Uses the shared ActivityIds::nowPlaying id rather than a literal string, so the row is looked up
// as the app's own now-playing activity.
void playing(SnapshotRig &rig, NowPlayingInfo track)
{
    start(rig, ActivityIds::nowPlaying, ActivityKind::nowPlaying, std::move(track));
}

// A browser source with a site label and no artwork, playing at 95 of 210.
NowPlayingInfo browserTab()
{
    NowPlayingInfo t;
    t.title = QStringLiteral("lofi hip hop radio \u2013 beats to relax/study to");
    t.artist = QStringLiteral("Lofi Girl");
    t.sourceApp = MediaSource::browser;
    t.sourceLabel = QStringLiteral("YouTube");
    t.isPlaying = true;
    t.elapsed = 95;
    t.duration = 210;
    return t;
}

// Paused at 160 of 215, with artwork and a source label. longTitle() starts from this value.
NowPlayingInfo pausedSpotify()
{
    NowPlayingInfo t;
    t.title = QStringLiteral("Night Drive");
    t.artist = QStringLiteral("The Examples");
    t.artwork = sampleArtwork();
    t.sourceApp = MediaSource::spotify;
    t.sourceLabel = QStringLiteral("Spotify");
    t.isPlaying = false;
    t.elapsed = 160;
    t.duration = 215;
    return t;
}

// Starts from the paused track, sets it playing, and gives it a title of exact length. The
// 31-character phrase repeated 17 times makes 527 characters, and left(500) cuts it to exactly
// 500.
NowPlayingInfo longTitle()
{
    NowPlayingInfo t = pausedSpotify();
    t.title = QStringLiteral("A very long title that goes on ").repeated(17).left(500);
    t.isPlaying = true;
    return t;
}

// The event starts 8 minutes after the scheduler's now and ends 38 minutes after it, so it lasts
// 30 minutes and has not begun yet.
CalendarEventInfo meeting(const SnapshotRig &rig)
{
    CalendarEventInfo e;
    e.title = QStringLiteral("Design review");
    e.start = rig.scheduler.now().addSecs(8 * 60);
    e.end = rig.scheduler.now().addSecs(38 * 60);
    e.joinURL = QUrl(QStringLiteral("https://meet.example.com/abc-defg-hij"));
    e.provider = QStringLiteral("Meet");
    // An explicit RGB colour for the event, so the row does not rely on a default.
    e.color = QColor(0x0A, 0x84, 0xFF);
    return e;
}

// A minimal reading with only place, temperature, code, day flag, high and low. Every other field
// stays at its default.
WeatherInfo lyon()
{
    WeatherInfo w;
    w.place = QStringLiteral("Lyon");
    w.temperature = 18.4;
    w.code = 2;
    w.isDay = true;
    w.high = 21;
    w.low = 11;
    return w;
}

// Long names and a level only on the third device: the level must still show at the end.
DevicesPayload devices()
{
    using K = ConnectedDeviceInfo::Kind;
    // Only the mouse carries a level (18). The first two devices pass std::nullopt for both
    // optional fields, and the phone's last flag is false.
    return DevicesPayload{{
        {QStringLiteral("phone"), QStringLiteral("Samantha's iPhone 15 Pro Max"), K::iphone, std::nullopt,
         std::nullopt, false},
        {QStringLiteral("buds"), QStringLiteral("Studio Buds Plus (Left and Right)"), K::airpodsPro,
         std::nullopt, std::nullopt, true},
        {QStringLiteral("mouse"), QStringLiteral("MX Master 3S"), K::mouse, 18, false, true},
    }};
}

} // namespace

QList<SnapshotScene> mediumScenes()
{
    using S = SnapshotScene;
    const auto medium = IslandState::medium;
    QList<SnapshotScene> scenes;

    // The browser track, so the row shows a source without artwork.
    scenes.append(S{QStringLiteral("medium-nowPlaying"), medium, [](SnapshotRig &rig) { playing(rig, browserTab()); }, {}});
    scenes.append(S{QStringLiteral("medium-nowPlaying-paused"), medium,
                    [](SnapshotRig &rig) { playing(rig, pausedSpotify()); }, {}});
    scenes.append(S{QStringLiteral("medium-nowPlaying-long-title"), medium,
                    [](SnapshotRig &rig) { playing(rig, longTitle()); }, {}});
    scenes.append(S{QStringLiteral("medium-battery"), medium,
                    [](SnapshotRig &rig) {
                        // BatteryInfo values 80, true and 1590.0, under the shared battery id.
                        start(rig, ActivityIds::battery, ActivityKind::battery, BatteryInfo{80, true, 1590.0});
                    },
                    {}});
    scenes.append(S{QStringLiteral("medium-bluetooth"), medium,
                    [](SnapshotRig &rig) {
                        // A single device under a literal id, using the older BluetoothDeviceInfo
                        // payload rather than DevicesPayload.
                        start(rig, QStringLiteral("bluetooth.buds"), ActivityKind::bluetooth,
                              BluetoothDeviceInfo{QStringLiteral("Studio Buds"), QStringLiteral("airpods.pro"), 64});
                    },
                    {}});
    scenes.append(S{QStringLiteral("medium-calendar"), medium,
                    [](SnapshotRig &rig) {
                        // meeting(rig) runs when the scene is set up, so the start is always eight
                        // minutes ahead of the rig's clock at that moment.
                        start(rig, ActivityIds::calendar, ActivityKind::meeting, meeting(rig));
                    },
                    {}});
    scenes.append(S{QStringLiteral("medium-clipboard"), medium,
                    [](SnapshotRig &rig) {
                        // A link copy: the text, a host, 12, ClipboardKind::link, and two optional
                        // fields left unset.
                        start(rig, ActivityIds::clipboard, ActivityKind::clipboard,
                              ClipboardInfo{QStringLiteral("https://example.com/notes/march"),
                                            QStringLiteral("example.com"), 12, ClipboardKind::link,
                                            std::nullopt, std::nullopt});
                    },
                    {}});
    scenes.append(S{QStringLiteral("medium-weather-row"), medium,
                    [](SnapshotRig &rig) {
                        start(rig, ActivityIds::weather, ActivityKind::weather, WeatherPayload{lyon()});
                    },
                    {}});
    scenes.append(S{QStringLiteral("medium-weather-none-row"), medium,
                    [](SnapshotRig &rig) {
                        // A default-constructed WeatherPayload, so the row is drawn with no
                        // reading.
                        start(rig, ActivityIds::weather, ActivityKind::weather, WeatherPayload{});
                    },
                    {}});
    scenes.append(S{QStringLiteral("medium-devices-row"), medium,
                    [](SnapshotRig &rig) {
                        // The long-named devices go under the devices id but with the bluetooth
                        // kind.
                        start(rig, ActivityIds::devices, ActivityKind::bluetooth, devices());
                    },
                    {}});
    scenes.append(S{QStringLiteral("medium-focus"), medium,
                    [](SnapshotRig &rig) {
                        // A work phase built directly as FocusInfo with 900 and 1500, not produced
                        // by the focus service as in the focus scenes.
                        start(rig, ActivityIds::focus, ActivityKind::timer,
                              FocusInfo{FocusPhase::work, 900, 1500, true, 1});
                    },
                    {}});
    scenes.append(S{QStringLiteral("medium-generic-row"), medium,
                    [](SnapshotRig &rig) {
                        start(rig, QStringLiteral("upload"), ActivityKind::custom,
                              GenericPayload{QStringLiteral("arrow.up"), QStringLiteral("Uploading photos"),
                                             QStringLiteral("12 of 24 files"), 0.5});
                    },
                    {}});
    scenes.append(S{QStringLiteral("medium-systemStats"), medium,
                    [](SnapshotRig &rig) {
                        // A default SystemStatsPayload under the system-stats id; no readings are
                        // filled in here.
                        start(rig, ActivityIds::systemStats, ActivityKind::custom, SystemStatsPayload{});
                    },
                    {}});
    // An empty setup: nothing is posted, so the medium island is captured with no activity at all.
    scenes.append(S{QStringLiteral("medium-nothing"), medium, {}, {}});
    return scenes;
}
