/*
 * Builds weather and system-stats scenes. Most weather scenes post a ready WeatherPayload
 * directly: a full forecast, none, or an overlong night reading. The status scenes instead drive
 * the rig's settings, location source and weather service through the steps the application takes,
 * then post an empty payload. The card then reflects whatever status the service has reached. The
 * system scenes post the card activity from SystemStatsActivityProvider, in one case after
 * switching several hud settings off.
 */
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
    // A named zone, so the daily midnights below are computed in that zone rather than in local
    // time.
    w.timeZone = QTimeZone("Europe/Oslo");
    // Moves back to the start of the current hour by subtracting only the minutes; seconds are
    // kept. For example, 14:37:20 becomes 14:00:20.
    const QDateTime hour = now.addSecs(-now.time().minute() * 60);
    // Eight hourly entries an hour apart, with the temperature falling 0.6 per step from 11.5. The
    // last one is 11.5 - 7 × 0.6 = 7.3.
    const qint64 codes[] = {2, 80, 61, 3, 0, 0, 1, 2};
    for (int i = 0; i < 8; ++i)
        w.hourly.append({hour.addSecs(3600 * i), 11.5 - i * 0.6, codes[i], 0, true});
    // Midnight of now's date in the reading's own zone. Each of the five daily entries takes its
    // high from highs[], and its low is six below that; for example, 13.2 gives 7.2.
    const QDateTime midnight(now.date(), QTime(0, 0), w.timeZone);
    const qint64 dayCodes[] = {2, 61, 71, 0, 3};
    const double highs[] = {13.2, 9.8, 4.1, 7.7, 10.5};
    for (int d = 0; d < 5; ++d)
        w.daily.append({midnight.addDays(d), dayCodes[d], highs[d], highs[d] - 6});
    return w;
}

// A freezing night somewhere with a name far too long for the card.
WeatherInfo longNight()
{
    WeatherInfo w;
    // A 59-character place name plus a space, repeated 8 times, far past what a card line can
    // hold.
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
    // Units are only labels here: the values are not converted, so the card shows them beside °F
    // and mph as given.
    w.unit = QStringLiteral("°F");
    w.windUnit = QStringLiteral("mph");
    return w;
}

// A nullopt argument produces a payload with no reading. The activity is low priority and begun
// five minutes back.
void postWeather(SnapshotRig &rig, std::optional<WeatherInfo> info)
{
    rig.post(IslandEvent::started(activity(ActivityIds::weather, ActivityKind::weather, rig.minutesAgo(5),
                                           WeatherPayload{std::move(info)}, ActivityPriority::low)));
}

// The weather card without a forecast, and the weather service brought to a status the way
// the application gets there.
enum class WeatherStatus { locating, loading, locationOff, cityNotFound, unavailable };

// The settings and location authorization must be in place before weather.start(). The service
// reads them when it starts, so changing them afterwards would not reach the same status.
void weatherWithout(SnapshotRig &rig, WeatherStatus status)
{
    rig.settings.setWeatherEnabled(true);
    if (status == WeatherStatus::locationOff)
        rig.location.setAuthorization(LocationSource::Authorization::restricted);
    if (status == WeatherStatus::cityNotFound) {
        rig.settings.setWeatherLocationMode(QStringLiteral("manual"));
        rig.settings.setWeatherCity(QStringLiteral("Atlantis"));
    }
    // Settling after start lets the service make its first requests, which the cases below answer
    // through weatherRequests.last().
    rig.weather.start();
    rig.settle();
    switch (status) {
    // No further step for these two: locating stops where start left it, and a restricted location
    // source stays off.
    case WeatherStatus::locating:
    case WeatherStatus::locationOff:
        break;
    case WeatherStatus::cityNotFound:
        // Fails the lookup that start issued for the manual city, which is how a missing city
        // reaches the service.
        FakeWeatherFetcher::fail(rig.weatherRequests.last(), WeatherFetchError::badServerResponse);
        break;
    case WeatherStatus::loading:
    case WeatherStatus::unavailable:
        // One coordinate moves the service past locating, and settling lets it send its fetch.
        // Loading leaves that fetch unanswered; unavailable fails it with a timeout.
        rig.location.deliver({QGeoCoordinate(60.39, 5.32)});
        rig.settle();
        if (status == WeatherStatus::unavailable)
            FakeWeatherFetcher::fail(rig.weatherRequests.last(), WeatherFetchError::timeout);
        break;
    }
    // The card is posted with no reading, so what it shows comes from the service's status rather
    // than from a payload.
    postWeather(rig, std::nullopt);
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
    const QList<QPair<QString, WeatherStatus>> statuses{
        {QStringLiteral("locating"), WeatherStatus::locating},
        {QStringLiteral("loading"), WeatherStatus::loading},
        {QStringLiteral("location-off"), WeatherStatus::locationOff},
        {QStringLiteral("city-not-found"), WeatherStatus::cityNotFound},
        {QStringLiteral("unavailable"), WeatherStatus::unavailable},
    };
    // Each status yields a medium and an expanded scene. The lambdas capture status by value,
    // because the loop's binding does not outlive the loop.
    for (const auto &[name, status] : statuses) {
        scenes.append(S{QStringLiteral("medium-weather-") + name, IslandState::medium,
                        [status](SnapshotRig &rig) { weatherWithout(rig, status); }, {}});
        scenes.append(S{QStringLiteral("expanded-weather-") + name, IslandState::expanded,
                        [status](SnapshotRig &rig) { weatherWithout(rig, status); }, {}});
    }
    // The same card activity serves the hud state and the expanded state.
    scenes.append(S{QStringLiteral("hud"), IslandState::hud, postSystemCard, {}});
    scenes.append(S{QStringLiteral("expanded-systemstats"), IslandState::expanded, postSystemCard, {}});
    scenes.append(S{QStringLiteral("expanded-systemstats-few"), IslandState::expanded,
                    [](SnapshotRig &rig) {
                        // These five hud keys are switched off before the card is built, so the
                        // expanded card shows fewer sections.
                        for (const char *key : {"hudGPU", "hudSwap", "hudNetwork", "hudDisk", "hudPower"})
                            rig.settings.setValue(QLatin1String(key), false);
                        postSystemCard(rig);
                    },
                    {}});
    return scenes;
}
