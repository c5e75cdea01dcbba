/*
 * Builds the compact pill scenes, one per activity kind and several variants. Most setups come
 * from `post`, which copies an id, kind and payload and posts a started event one minute old at
 * the default normal priority. Small builders make the now-playing, meeting, weather and device
 * payloads, some with a field left empty to show a fallback. The last scene first gives the view
 * model a notch geometry and only then posts its battery activity.
 */
#include "SnapshotScenes.h"

#include "SnapshotRig.h"

#include <QTimeZone>

namespace {

using Setup = std::function<void(SnapshotRig &)>;

// One compact scene: posts one live activity (or none) and shows the pill.
SnapshotScene compact(const QString &name, Setup setup)
{
    // For example, "battery" gives the scene name "compact-battery".
    return SnapshotScene{QStringLiteral("compact-") + name, IslandState::compact, std::move(setup), QString()};
}

Setup post(const QString &id, ActivityKind kind, ActivityPayload payload)
{
    // [=] copies id, kind and payload into the lambda, so each Setup holds its own payload.
    return [=](SnapshotRig &rig) {
        rig.post(IslandEvent::started(activity(id, kind, rig.minutesAgo(1), payload)));
    };
}

// Only playing state and artwork vary; elapsed and duration stay fixed, so both now-playing scenes
// show the same position.
NowPlayingInfo track(bool playing, bool withArtwork)
{
    NowPlayingInfo info;
    info.title = QStringLiteral("Midnight City");
    info.artist = QStringLiteral("M83");
    info.isPlaying = playing;
    info.duration = 244;
    info.elapsed = 61;
    info.sourceApp = MediaSource::spotify;
    if (withArtwork)
        info.artwork = sampleArtwork();
    return info;
}

Setup meeting(std::optional<QColor> color)
{
    // The meeting starts twelve and a half minutes after the scene clock and ends 42 minutes after
    // it, so at 10:30 it runs from 10:42:30 to 11:12.
    return [color](SnapshotRig &rig) {
        const QDateTime now = rig.scheduler.now();
        CalendarEventInfo e;
        e.title = QStringLiteral("Design review");
        e.start = now.addSecs(12 * 60 + 30);
        e.end = now.addSecs(42 * 60);
        e.color = color;
        rig.post(IslandEvent::started(activity(ActivityIds::calendar, ActivityKind::meeting,
                                               rig.minutesAgo(1), e, ActivityPriority::normal)));
    };
}

WeatherPayload forecast(double temperature, qint64 code, bool isDay)
{
    // Fields not set here keep WeatherInfo's defaults.
    WeatherInfo info;
    info.place = QStringLiteral("Lyon");
    info.temperature = temperature;
    info.code = code;
    info.isDay = isDay;
    return WeatherPayload{info};
}

ConnectedDeviceInfo device(const QString &name, ConnectedDeviceInfo::Kind kind, std::optional<int> level)
{
    // The name is used both as id and as display name; the level may be empty to show a device
    // without one.
    return {name, name, kind, level, std::nullopt, true};
}

// Every device scene posts under the same devices id with a bluetooth kind.
Setup devices(QList<ConnectedDeviceInfo> list)
{
    return post(ActivityIds::devices, ActivityKind::bluetooth, DevicesPayload{std::move(list)});
}

} // namespace

QList<SnapshotScene> compactScenes()
{
    using K = ConnectedDeviceInfo::Kind;
    QList<SnapshotScene> scenes;
    // Empty variants are set up three ways: a default WeatherPayload, a devices list with no
    // entries, and a setup that posts nothing at all.
    scenes << compact(QStringLiteral("nowPlaying"),
                      post(ActivityIds::nowPlaying, ActivityKind::nowPlaying, track(true, true)))
           << compact(QStringLiteral("nowPlaying-paused"),
                      post(ActivityIds::nowPlaying, ActivityKind::nowPlaying, track(false, false)))
           << compact(QStringLiteral("battery"),
                      post(ActivityIds::battery, ActivityKind::battery, BatteryInfo{57, true, 2460.0}))
           << compact(QStringLiteral("battery-unplugged"),
                      post(ActivityIds::battery, ActivityKind::battery, BatteryInfo{57, false, std::nullopt}))
           << compact(QStringLiteral("bluetooth"),
                      post(QStringLiteral("bluetooth.pods"), ActivityKind::bluetooth,
                           BluetoothDeviceInfo{QStringLiteral("AirPods Pro"), QStringLiteral("airpods.pro"), 80}))
           << compact(QStringLiteral("calendar"), meeting(QColor(0x34, 0xC7, 0x59)))
           << compact(QStringLiteral("calendar-nocolor"), meeting(std::nullopt))
           << compact(QStringLiteral("clipboard"),
                      post(ActivityIds::clipboard, ActivityKind::clipboard,
                           ClipboardInfo{QStringLiteral("https://example.org"), std::nullopt, 12,
                                         ClipboardKind::link, std::nullopt, std::nullopt}))
           << compact(QStringLiteral("weather"),
                      post(ActivityIds::weather, ActivityKind::weather, forecast(21.5, 2, true)))
           << compact(QStringLiteral("weather-rain"),
                      post(ActivityIds::weather, ActivityKind::weather, forecast(-0.4, 61, false)))
           << compact(QStringLiteral("weather-noforecast"),
                      post(ActivityIds::weather, ActivityKind::weather, WeatherPayload{}))
           << compact(QStringLiteral("devices"),
                      devices({device(QStringLiteral("Phone"), K::iphone, 20),
                               device(QStringLiteral("Headphones"), K::headphones, 90)}))
           << compact(QStringLiteral("devices-count"),
                      devices({device(QStringLiteral("Watch"), K::watch, std::nullopt),
                               device(QStringLiteral("Keyboard"), K::keyboard, 80)}))
           << compact(QStringLiteral("devices-one"),
                      devices({device(QStringLiteral("Mouse"), K::mouse, std::nullopt)}))
           << compact(QStringLiteral("devices-empty"), devices({}))
           << compact(QStringLiteral("focus"),
                      post(ActivityIds::focus, ActivityKind::timer, FocusInfo{FocusPhase::work, 754, 1500, true, 1}))
           << compact(QStringLiteral("generic"),
                      post(QStringLiteral("upload"), ActivityKind::custom,
                           GenericPayload{QStringLiteral("arrow.up"), QStringLiteral("Uploading"), std::nullopt, 0.4}))
           << compact(QStringLiteral("systemStats"),
                      post(ActivityIds::systemStats, ActivityKind::custom, SystemStatsPayload{}))
           << compact(QStringLiteral("none"), [](SnapshotRig &) {});

    // A physical notch 200 points wide: the glyphs sit just outside the camera housing.
    Setup physical = [](SnapshotRig &rig) {
        // Set before the post, so the battery's pill is laid out against this notch from the
        // start.
        rig.viewModel.setNotchGeometry({200, 38, true});
        // The third BatteryInfo field is left empty here, unlike the plugged-in "battery" scene.
        rig.post(IslandEvent::started(activity(ActivityIds::battery, ActivityKind::battery, rig.minutesAgo(1),
                                               BatteryInfo{57, true, std::nullopt})));
    };
    scenes << compact(QStringLiteral("battery-physical"), physical);
    return scenes;
}
