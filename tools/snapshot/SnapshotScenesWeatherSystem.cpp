#include "SnapshotScenes.h"

#include "SnapshotRig.h"
#include "Services/SystemStats/SystemStatsActivityProvider.h"

namespace {

// A spring afternoon with a few showers coming, the next hours alternating sun and rain.
WeatherInfo bergen(const QDateTime &now)
{
    WeatherInfo w;
    w.place = QStringLiteral("Bergen");
    w.temperature = 11.5;
    w.apparent = 9.4;
    w.code = 2;
    w.isDay = true;
    w.humidity = 78;
    w.wind = 17.6;
    w.high = 13.2;
    w.low = 6.8;
    w.precipitationChance = 40;
    w.timeZone = QTimeZone("Europe/Oslo");
    const QDateTime hour = now.addSecs(-now.time().minute() * 60);
    const qint64 codes[] = {2, 80, 61, 3, 0, 0, 1, 2};
    for (int i = 0; i < 8; ++i)
        w.hourly.append({hour.addSecs(3600 * i), 11.5 - i * 0.6, codes[i], 0, true});
    return w;
}

// A freezing night somewhere with a name far too long for the card.
WeatherInfo longNight()
{
    WeatherInfo w;
    w.place = QStringLiteral("Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch ").repeated(8);
    w.temperature = -0.5;
    w.apparent = -4.6;
    w.code = 73;
    w.isDay = false;
    w.humidity = 91;
    w.wind = 3;
    w.high = 0.4;
    w.low = -7.5;
    w.precipitationChance = 0;
    w.unit = QStringLiteral("°F");
    w.windUnit = QStringLiteral("mph");
    return w;
}

void postWeather(SnapshotRig &rig, std::optional<WeatherInfo> info)
{
    rig.post(IslandEvent::started(activity(ActivityIds::weather, ActivityKind::weather, rig.minutesAgo(5),
                                           WeatherPayload{std::move(info)}, ActivityPriority::low)));
}

void postSystemCard(SnapshotRig &rig)
{
    rig.post(IslandEvent::started(SystemStatsActivityProvider::cardActivity(rig.minutesAgo(30))));
}

} // namespace

QList<SnapshotScene> weatherSystemScenes()
{
    using S = SnapshotScene;
    QList<SnapshotScene> scenes;
    scenes.append(S{QStringLiteral("medium-weather"), IslandState::medium,
                    [](SnapshotRig &rig) { postWeather(rig, bergen(rig.scheduler.now())); }, {}});
    scenes.append(S{QStringLiteral("medium-weather-none"), IslandState::medium,
                    [](SnapshotRig &rig) { postWeather(rig, std::nullopt); }, {}});
    scenes.append(S{QStringLiteral("medium-weather-long"), IslandState::medium,
                    [](SnapshotRig &rig) { postWeather(rig, longNight()); }, {}});
    scenes.append(S{QStringLiteral("expanded-weather"), IslandState::expanded,
                    [](SnapshotRig &rig) { postWeather(rig, bergen(rig.scheduler.now())); }, {}});
    scenes.append(S{QStringLiteral("expanded-weather-none"), IslandState::expanded,
                    [](SnapshotRig &rig) { postWeather(rig, std::nullopt); }, {}});
    scenes.append(S{QStringLiteral("expanded-weather-long"), IslandState::expanded,
                    [](SnapshotRig &rig) { postWeather(rig, longNight()); }, {}});
    scenes.append(S{QStringLiteral("hud"), IslandState::hud, postSystemCard, {}});
    scenes.append(S{QStringLiteral("expanded-systemstats"), IslandState::expanded, postSystemCard, {}});
    scenes.append(S{QStringLiteral("expanded-systemstats-few"), IslandState::expanded,
                    [](SnapshotRig &rig) {
                        for (const char *key : {"hudGPU", "hudSwap", "hudNetwork", "hudDisk", "hudPower"})
                            rig.settings.setValue(QLatin1String(key), false);
                        postSystemCard(rig);
                    },
                    {}});
    return scenes;
}
