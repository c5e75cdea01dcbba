/*
 * Drives WeatherService through its whole life with a fake in place of each outside party: a
 * settings store over an in-memory backend, a manual scheduler whose clock the test advances, a
 * fetcher whose requests the test answers by hand, and fake location and place-naming sources.
 * init builds a fresh set for every test and records what the service publishes on the event bus,
 * so tests can count the cards it shows. Location answers and place names reach the service
 * through posted events, which is why tests flush before checking what a delivery caused. run and
 * runWithForecast bring the service to the locating and ready states that later steps start from.
 */
#include "Core/EventBus.h"
#include "Services/Weather/WeatherActivityProvider.h"
#include "Services/Weather/WeatherService.h"
#include "Settings/SettingsStore.h"
#include "fakes/FakeLocationSource.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/FakeWeatherFetcher.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/ManualScheduler.h"

#include <QSignalSpy>
#include <QTest>

using Kind = WeatherService::Status::Kind;
using Authorization = LocationSource::Authorization;

namespace {

// Fixed coordinate for every device location delivered; deviceLocationThenItsName checks that its
// latitude reaches the fetcher.
const QGeoCoordinate kOslo(59.9127, 10.7461);

// A minimal forecast with only place and temperature set; forecastFailures passes 7 so a later
// forecast can be told apart from the default 4.
WeatherInfo forecastFor(const QString &place, double temperature = 4)
{
    WeatherInfo info;
    info.place = place;
    info.temperature = temperature;
    return info;
}

void flush()
{
    // Delivers the queued events of every receiver, so hand-overs queued by deliver, fail,
    // changeAuthorization or answer reach the service before the next check.
    QCoreApplication::sendPostedEvents();
}

} // namespace

class TestWeatherService : public QObject {
    Q_OBJECT

    InMemoryDefaultsBackend m_backend;
    FakeLoginItem m_loginItem;
    FakeSystemLog m_systemLog;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<EventBus> m_bus;
    std::unique_ptr<ManualScheduler> m_scheduler;
    std::unique_ptr<FakeWeatherFetcher> m_fetcher;
    std::unique_ptr<FakeLocationSource> m_location;
    std::unique_ptr<FakePlaceNamer> m_namer;
    std::unique_ptr<WeatherService> m_service;
    // Ids of every ActivityEnded seen on the bus.
    QStringList m_ended;
    // Payload info of each ActivityUpdated in order; an empty entry is a card published to show
    // why there is no forecast.
    QList<std::optional<WeatherInfo>> m_updates;
    // Number of calls to the service's applyFeatures hook.
    int m_applied = 0;

    Kind kind() const { return m_service->status().kind; }

    // Switched on and started: the place is being resolved.
    void run()
    {
        // The feature is switched on first, because start does nothing while it is off.
        m_settings->setWeatherEnabled(true);
        m_service->start();
    }

    // A device location delivered and its forecast fetched.
    void runWithForecast()
    {
        run();
        m_location->deliver({kOslo});
        // The flush lets the delivered coordinate produce a fetch request, which the next line
        // answers.
        flush();
        FakeWeatherFetcher::succeed(m_fetcher->last(), forecastFor(QStringLiteral("Current location")));
    }

private Q_SLOTS:
    void init()
    {
        // The old service goes first, since it holds references to the settings, bus and fakes
        // that are replaced below.
        m_service.reset();
        // The backend is a plain member that init never rebuilds, so its stored values are cleared
        // to start each test from defaults.
        m_backend.m_values.clear();
        m_ended.clear();
        m_updates.clear();
        m_applied = 0;
        m_settings = std::make_unique<SettingsStore>(m_backend, m_loginItem, m_systemLog);
        m_bus = std::make_unique<EventBus>();
        m_scheduler = std::make_unique<ManualScheduler>();
        m_fetcher = std::make_unique<FakeWeatherFetcher>();
        m_location = std::make_unique<FakeLocationSource>();
        m_namer = std::make_unique<FakePlaceNamer>();
        m_service = std::make_unique<WeatherService>(*m_settings, *m_bus, *m_scheduler, *m_fetcher,
                                                     *m_location, *m_namer);
        m_service->applyFeatures = [this] { ++m_applied; };
        // Every update is checked here for the fixed id, weather kind, low priority and a start
        // time equal to the scheduler's clock, so each test covers these without repeating them.
        connect(m_bus.get(), &EventBus::events, this, [this](const IslandEvent &e) {
            if (auto *d = std::get_if<IslandEvent::ActivityEnded>(&e.value))
                m_ended << d->id;
            if (auto *u = std::get_if<IslandEvent::ActivityUpdated>(&e.value)) {
                QCOMPARE(u->activity.id, QStringLiteral("weather.current"));
                QVERIFY(u->activity.kind == ActivityKind::weather);
                QVERIFY(u->activity.priority == ActivityPriority::low);
                QCOMPARE(u->activity.startedAt, m_scheduler->now());
                m_updates << std::get<WeatherPayload>(u->activity.payload).info;
            }
        });
    }

    void startDoesNothingWhileTheFeatureIsOff()
    {
        m_service->start();
        // A start while off leaves no timer and asks for no location.
        QVERIFY(!m_service->isRunning());
        QCOMPARE(m_scheduler->pendingCount(), 0);
        QCOMPARE(m_location->locationRequests, 0);
    }

    void startingAgainKeepsOneTimer()
    {
        run();
        m_service->start();
        QVERIFY(m_service->isRunning());
        // A second start asks for the location again (two requests) but keeps a single pending
        // timer.
        QCOMPARE(m_scheduler->pendingCount(), 1);
        QCOMPARE(m_location->locationRequests, 2);
    }

    // The first location fetches at once as "Current location"; the reverse-geocoded name
    // fetches again and replaces the request in flight.
    void deviceLocationThenItsName()
    {
        run();
        QCOMPARE(kind(), Kind::locating);
        QCOMPARE(m_location->locationRequests, 1);
        // The fetch below goes to kOslo, the last coordinate of this first delivery, so the second
        // delivery's (2, 2) never takes effect.
        m_location->deliver({QGeoCoordinate(1, 1), kOslo});
        m_location->deliver({QGeoCoordinate(2, 2)});  // one per request
        flush();
        QCOMPARE(kind(), Kind::loading);
        QCOMPARE(m_fetcher->requests.size(), 1);
        const auto first = m_fetcher->last();
        QCOMPARE(first->place, QStringLiteral("Current location"));
        QCOMPARE(first->latitude, kOslo.latitude());
        // The fahrenheit flag follows the stored unit setting.
        QCOMPARE(first->fahrenheit, m_settings->weatherUnit() == QLatin1String("fahrenheit"));

        // With no locality, the county-level name is chosen, matching the "county" row of
        // placeNames.
        m_namer->answer(PlaceNamer::Placemark{QString(), QStringLiteral("Oslo kommune"), QStringLiteral("Oslo")});
        flush();
        QCOMPARE(m_fetcher->requests.size(), 2);
        // The name's arrival cancels the request made under "Current location" and fetches again
        // under the real name.
        QVERIFY(first->cancelled);
        QCOMPARE(m_fetcher->last()->place, QStringLiteral("Oslo kommune"));
        FakeWeatherFetcher::succeed(first, forecastFor(QStringLiteral("stale")));
        // An answer to the cancelled request is dropped, so no forecast is held yet.
        QVERIFY(!m_service->info());

        FakeWeatherFetcher::succeed(m_fetcher->last(), forecastFor(QStringLiteral("Oslo kommune")));
        QCOMPARE(kind(), Kind::ready);
        QCOMPARE(m_service->info()->place, QStringLiteral("Oslo kommune"));
        QCOMPARE(m_updates.size(), 1);
        QCOMPARE(m_updates.first()->place, QStringLiteral("Oslo kommune"));

        // A later resolve without a name keeps the name found before.
        m_service->settingsChanged();
        m_location->deliver({kOslo});
        flush();
        QCOMPARE(m_fetcher->last()->place, QStringLiteral("Oslo kommune"));
        // With a forecast already held, the status goes back to locating rather than loading.
        QCOMPARE(kind(), Kind::locating);  // a forecast is held: no loading
    }

    void placeNames_data()
    {
        QTest::addColumn<QStringList>("placemark");
        QTest::addColumn<QString>("name");
        // The name is the first of locality, county and region that is not blank; the "region" row
        // shows a locality of only spaces counting as blank.
        QTest::newRow("locality") << QStringList{"Bergen", "Vestland", "Norway"} << "Bergen";
        QTest::newRow("county") << QStringList{"", "Vestland", "Norway"} << "Vestland";
        QTest::newRow("region") << QStringList{" ", "", "Norway"} << "Norway";
        QTest::newRow("none") << QStringList{"", "", ""} << "";
    }

    void placeNames()
    {
        QFETCH(QStringList, placemark);
        QFETCH(QString, name);
        const auto got = LocationProxy::placeName({placemark.at(0), placemark.at(1), placemark.at(2)});
        // value_or makes the "none" row pass whether no name or an empty one is returned.
        QCOMPARE(got.value_or(QString()), name);
    }

    void typedCity()
    {
        m_settings->setWeatherLocationMode(QStringLiteral("manual"));
        // Spaces and the newline around the city are trimmed before the lookup.
        m_settings->setWeatherCity(QStringLiteral("  São Paulo \n"));
        run();
        QCOMPARE(kind(), Kind::locating);
        // A typed city is looked up through the fetcher, so the device location is never asked
        // for.
        QCOMPARE(m_location->locationRequests, 0);
        QCOMPARE(m_fetcher->last()->city, QStringLiteral("São Paulo"));
        // Once the city is found, the forecast is fetched by its coordinate under the returned
        // name, and that coordinate is kept by the service.
        FakeWeatherFetcher::found(m_fetcher->last(), {QStringLiteral("São Paulo"), -23.5, -46.6});
        QCOMPARE(kind(), Kind::loading);
        QCOMPARE(m_fetcher->last()->place, QStringLiteral("São Paulo"));
        QCOMPARE(m_fetcher->last()->latitude, -23.5);
        QCOMPARE(*m_service->coordinate(), QGeoCoordinate(-23.5, -46.6));
    }

    // Not found: the message names the city; with no place known the timer looks again
    // rather than leaving "Retrying shortly" up for ever.
    void cityNotFoundIsLookedUpAgainByTheTimer()
    {
        m_settings->setWeatherLocationMode(QStringLiteral("manual"));
        m_settings->setWeatherCity(QStringLiteral(" Atlantis "));
        run();
        // A bad server response to the city lookup is reported as not finding the trimmed name.
        FakeWeatherFetcher::fail(m_fetcher->last(), WeatherFetchError::badServerResponse);
        QCOMPARE(m_service->status(), WeatherService::Status::failed(QStringLiteral("Couldn't find \u201cAtlantis\u201d")));
        // Advancing by 900 reaches the next tick, which looks the city up again because no place
        // is known.
        m_scheduler->advance(900);
        QCOMPARE(m_fetcher->requests.size(), 2);
        QCOMPARE(m_fetcher->last()->city, QStringLiteral("Atlantis"));
        QCOMPARE(kind(), Kind::locating);
    }

    // A place name of millions of characters from the geocoder is cut before any view has it.
    void aHugePlaceNameIsBounded()
    {
        m_settings->setWeatherLocationMode(QStringLiteral("manual"));
        m_settings->setWeatherCity(QStringLiteral("Paris"));
        run();
        // One "a" followed by two million combining marks, so the whole string is a single base
        // letter with its accents.
        QString huge = QStringLiteral("a") + QString(2'000'000, QChar(0x0301));
        FakeWeatherFetcher::found(m_fetcher->last(), {huge, 48.85, 2.35});
        QVERIFY(m_service->resolvedPlace()->size() <= WeatherService::kMaxPlaceNameLength);
        QVERIFY(m_fetcher->last()->place.size() <= WeatherService::kMaxPlaceNameLength);
        // The cut keeps the start of the name.
        QVERIFY(m_fetcher->last()->place.startsWith(QLatin1Char('a')));
        // Never half of a character outside the basic plane.
        QString astral;
        // Two hundred emoji, each two UTF-16 units, make 400 units; an even size after bounding
        // shows no surrogate pair was split.
        for (int i = 0; i < 200; ++i)
            astral += QString::fromUcs4(U"\U0001F600");
        QCOMPARE(WeatherService::boundedPlaceName(astral).size() % 2, 0);
        // A name within the limit comes back unchanged.
        QCOMPARE(WeatherService::boundedPlaceName(QStringLiteral("Oslo")), QStringLiteral("Oslo"));

        // The device's place name from reverse geocoding likewise.
        m_settings->setWeatherLocationMode(QStringLiteral("auto"));
        m_service->settingsChanged();
        m_location->deliver({kOslo});
        // The oversized name arrives as the locality of a reverse-geocoded placemark this time.
        m_namer->answer(PlaceNamer::Placemark{huge, {}, {}});
        flush();
        QVERIFY(m_service->resolvedPlace()->size() <= WeatherService::kMaxPlaceNameLength);
    }

    void manualWithABlankCityUsesTheDevice()
    {
        m_settings->setWeatherLocationMode(QStringLiteral("manual"));
        // A city of only spaces counts as no city, so manual mode falls back to the device
        // location and makes no lookup.
        m_settings->setWeatherCity(QStringLiteral("   "));
        run();
        QCOMPARE(m_location->locationRequests, 1);
        QVERIFY(m_fetcher->requests.isEmpty());
    }

    void refusedWithoutACity_data()
    {
        QTest::addColumn<int>("how");  // 0 denied failure, 1 restricted, 2 authorization change
        QTest::newRow("request refused") << 0;
        QTest::newRow("no location service") << 1;
        QTest::newRow("authorization withdrawn") << 2;
    }

    void refusedWithoutACity()
    {
        QFETCH(int, how);
        // A restricted authorization is set before start, so the service meets it on its first
        // attempt.
        if (how == 1)
            m_location->setAuthorization(Authorization::restricted);
        run();
        if (how == 0)
            m_location->fail(LocationSource::Failure::denied);
        else if (how == 2)
            m_location->changeAuthorization(Authorization::denied);
        flush();
        // Each of the three ways ends in needsLocation.
        QCOMPARE(kind(), Kind::needsLocation);
        // No location service at all is told apart from a refusal.
        QCOMPARE(m_service->status().message,
                 how == 1 ? QStringLiteral("No location service available") : QString());
        // One card with no forecast is published to show the reason, and the mode stays auto since
        // no city is typed.
        QCOMPARE(m_updates.size(), 1);
        QVERIFY(!m_updates.first());
        QCOMPARE(m_settings->weatherLocationMode(), QStringLiteral("auto"));
    }

    // Refused with a typed city: the mode becomes manual without the setting's reaction, the
    // city is looked up at once, and the queued settings step looks it up once more.
    void refusedWithACitySwitchesToIt()
    {
        m_settings->setWeatherCity(QStringLiteral("Oslo"));
        run();
        // The spy starts after run, so only writes caused by the refusal are counted.
        QSignalSpy written(m_settings.get(), &SettingsStore::valueWritten);
        m_location->fail(LocationSource::Failure::denied);
        QCoreApplication::sendPostedEvents(m_service.get());  // the proxy's hand-over only
        QCOMPARE(m_settings->weatherLocationMode(), QStringLiteral("manual"));
        // The mode reads manual though the store reported no write.
        QCOMPARE(written.count(), 0);
        QCOMPARE(m_fetcher->requests.size(), 1);
        QCOMPARE(m_fetcher->last()->city, QStringLiteral("Oslo"));
        const auto first = m_fetcher->last();
        // Running the rest of the queue performs the settings step: applyFeatures is called once
        // and a second lookup cancels the first.
        flush();
        QCOMPARE(m_applied, 1);
        QCOMPARE(m_fetcher->requests.size(), 2);
        QVERIFY(first->cancelled);
        // No card appears, since a city is being looked up instead.
        QVERIFY(m_updates.isEmpty());
    }

    void otherLocationErrorsLeaveItLocatingUntilTheNextTick()
    {
        run();
        m_location->fail(LocationSource::Failure::other);
        flush();
        // Any failure other than denial leaves the status locating; the next tick asks for the
        // location again.
        QCOMPARE(kind(), Kind::locating);
        m_scheduler->advance(900);
        QCOMPARE(m_location->locationRequests, 2);
    }

    void undeterminedAuthorizationIsAskedFor()
    {
        m_location->setAuthorization(Authorization::notDetermined);
        run();
        // An undetermined authorization is asked for instead of a location; granting it requests
        // one without a flush.
        QCOMPARE(m_location->authorizationRequests, 1);
        QCOMPARE(m_location->locationRequests, 0);
        m_location->changeAuthorization(Authorization::authorized);
        QCOMPARE(m_location->locationRequests, 1);
    }

    void forecastFailures()
    {
        run();
        m_location->deliver({kOslo});
        flush();
        FakeWeatherFetcher::fail(m_fetcher->last(), WeatherFetchError::timeout);
        // A timeout while fetching gives the general "Weather unavailable" message.
        QCOMPARE(m_service->status(), WeatherService::Status::failed(QStringLiteral("Weather unavailable")));
        // The card comes with the first failure, to show why there is no forecast.
        QCOMPARE(m_updates.size(), 1);
        QVERIFY(!m_updates.first());

        // The retry fetches the stored coordinate without asking for the location again; its
        // failure changes the status alone, the card being up already.
        m_scheduler->advance(WeatherService::kFirstRetry);
        QCOMPARE(m_location->locationRequests, 1);
        QCOMPARE(m_fetcher->requests.size(), 2);
        QCOMPARE(kind(), Kind::loading);
        FakeWeatherFetcher::fail(m_fetcher->last(), WeatherFetchError::transport);
        QCOMPARE(kind(), Kind::failed);
        QCOMPARE(m_updates.size(), 1);
        m_scheduler->advance(2 * WeatherService::kFirstRetry);
        // After a further 2 × kFirstRetry a retried fetch succeeds at 7 degrees and publishes the
        // second card.
        FakeWeatherFetcher::succeed(m_fetcher->last(), forecastFor(QStringLiteral("Current location"), 7));
        QCOMPARE(kind(), Kind::ready);
        QCOMPARE(m_updates.size(), 2);

        // With a forecast held a failure changes nothing visible.
        m_scheduler->advance(900);
        QCOMPARE(kind(), Kind::ready);
        FakeWeatherFetcher::fail(m_fetcher->last());
        QCOMPARE(kind(), Kind::ready);
        QCOMPARE(m_service->info()->temperature, 7.0);
        QCOMPARE(m_updates.size(), 2);

        // Ended and started again with no forecast held, the next first failure brings the card
        // back.
        m_settings->setWeatherEnabled(false);
        // Switching off ends the card and drops the forecast, so the following run starts with
        // none held.
        m_service->settingsChanged();
        run();
        m_location->deliver({kOslo});
        flush();
        FakeWeatherFetcher::fail(m_fetcher->last());
        QCOMPARE(m_updates.size(), 3);
        QVERIFY(!m_updates.last());
    }

    void switchingOffForgetsAndIgnoresLateAnswers()
    {
        m_settings->setWeatherCity(QStringLiteral("Oslo"));
        runWithForecast();
        // A re-resolve leaves a request in flight, so the switch-off below has one to cancel.
        m_service->settingsChanged();
        const auto inFlight = m_fetcher->last();

        m_settings->setWeatherEnabled(false);
        QSignalSpy infoChanged(m_service.get(), &WeatherService::infoChanged);
        m_service->settingsChanged();
        QVERIFY(!m_service->isRunning());
        QVERIFY(!m_service->info());
        QCOMPARE(infoChanged.count(), 1);
        QCOMPARE(kind(), Kind::idle);
        QCOMPARE(m_ended, QStringList{"weather.current"});
        QCOMPARE(m_location->stops, 1);
        QCOMPARE(m_scheduler->pendingCount(), 0);
        QVERIFY(inFlight->cancelled);

        // Answers that were on their way: no card, no status, no rewritten mode.
        const int updates = m_updates.size();
        const int requests = m_fetcher->requests.size();
        // A denial with a typed city would switch the mode to manual while running; here it must
        // change nothing.
        m_location->fail(LocationSource::Failure::denied);
        m_location->deliver({kOslo});
        m_namer->answer(PlaceNamer::Placemark{QStringLiteral("Oslo"), {}, {}});
        flush();
        QCOMPARE(kind(), Kind::idle);
        QCOMPARE(m_updates.size(), updates);
        QCOMPARE(m_fetcher->requests.size(), requests);
        QCOMPARE(m_settings->weatherLocationMode(), QStringLiteral("auto"));

        // On again: the place is resolved anew, then loading until the first forecast.
        m_settings->setWeatherEnabled(true);
        // Switching on again resolves the place anew rather than reusing the earlier forecast.
        m_service->settingsChanged();
        QCOMPARE(kind(), Kind::locating);
        m_location->deliver({kOslo});
        flush();
        QCOMPARE(kind(), Kind::loading);
    }

    // The provider hands its calls to a later turn and returns at once.
    void providerDefersToTheService()
    {
        m_settings->setWeatherEnabled(true);
        WeatherActivityProvider provider(*m_service);
        QCOMPARE(provider.name(), QString("Weather"));
        // start and stop return before the service changes; each takes effect only once events are
        // processed, and stop ends the card.
        provider.start();
        QVERIFY(!m_service->isRunning());
        QCoreApplication::processEvents();
        QVERIFY(m_service->isRunning());
        provider.stop();
        QVERIFY(m_service->isRunning());
        QCoreApplication::processEvents();
        QVERIFY(!m_service->isRunning());
        QCOMPARE(m_ended, QStringList{"weather.current"});
    }
};

// Runs the tests under a core application, with no GUI.
QTEST_GUILESS_MAIN(TestWeatherService)
#include "tst_weatherservice.moc"
