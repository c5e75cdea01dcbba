// The weather service without a network or a working server: what it says, and how it tries
// again. The requests go to a local server on 127.0.0.1 that this test starts, or to a fake.

#include "Core/EventBus.h"
#include "Services/Weather/OpenMeteoFetcher.h"
#include "Services/Weather/WeatherService.h"
#include "Settings/SettingsStore.h"
#include "fakes/FakeLocationSource.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeNetworkReachability.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/FakeWeatherFetcher.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/LocalHttpServer.h"
#include "fakes/ManualScheduler.h"

#include <QFile>
#include <QTcpServer>
#include <QTest>

using Kind = WeatherService::Status::Kind;

namespace {

QByteArray weatherFixture(const QString &name)
{
    QFile f(QStringLiteral(VOREL_FIXTURES_DIR "/weather/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A port on 127.0.0.1 that nothing listens on (yet).
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

} // namespace

class TestWeatherOffline : public QObject {
    Q_OBJECT

    InMemoryDefaultsBackend m_backend;
    FakeLoginItem m_loginItem;
    FakeSystemLog m_systemLog;
    std::unique_ptr<SettingsStore> m_settings;
    EventBus m_bus;
    std::unique_ptr<ManualScheduler> m_scheduler;
    std::unique_ptr<FakeWeatherFetcher> m_fetcher;
    std::unique_ptr<FakeLocationSource> m_location;
    std::unique_ptr<FakePlaceNamer> m_namer;
    std::unique_ptr<FakeNetworkReachability> m_network;
    std::unique_ptr<WeatherService> m_service;
    // The weather activity's updates as the island's engine gets them: the forecast each carried.
    QList<std::optional<WeatherInfo>> m_cards;

    void make(WeatherFetcher &fetcher)
    {
        m_service = std::make_unique<WeatherService>(*m_settings, m_bus, *m_scheduler, fetcher, *m_location, *m_namer);
        m_service->setReachability(m_network.get());
    }

    // Running with a typed city, its lookup sent.
    void runWithCity(const QString &city)
    {
        m_settings->setWeatherLocationMode(QStringLiteral("manual"));
        m_settings->setWeatherCity(city);
        m_settings->setWeatherEnabled(true);
        m_service->start();
    }

    int geocodes() const
    {
        return int(std::count_if(m_fetcher->requests.begin(), m_fetcher->requests.end(),
                                 [](const auto &r) { return !r->isForecast; }));
    }

private Q_SLOTS:
    void initTestCase()
    {
        connect(&m_bus, &EventBus::events, this, [this](const IslandEvent &e) {
            if (auto *u = std::get_if<IslandEvent::ActivityUpdated>(&e.value))
                m_cards << std::get<WeatherPayload>(u->activity.payload).info;
        });
    }

    void init()
    {
        m_service.reset();
        m_cards.clear();
        m_backend.m_values.clear();
        m_settings = std::make_unique<SettingsStore>(m_backend, m_loginItem, m_systemLog);
        m_scheduler = std::make_unique<ManualScheduler>();
        m_fetcher = std::make_unique<FakeWeatherFetcher>();
        m_location = std::make_unique<FakeLocationSource>();
        m_namer = std::make_unique<FakePlaceNamer>();
        m_network = std::make_unique<FakeNetworkReachability>();
        make(*m_fetcher);
    }

    // Only a geocoder that answers without a place makes "Couldn't find"; every other failure
    // says what happened and is tried again, sooner at first and then less often. The first
    // failure already brings the card, which shows the reason while no forecast is held; the
    // retries do not post it again.
    void aLookupThatFailsIsNotANotFound_data()
    {
        QTest::addColumn<WeatherFetchError>("error");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("message");
        QTest::newRow("no place") << WeatherFetchError::badServerResponse << true
                                  << WeatherService::notFoundMessage(QStringLiteral("Paris"));
        QTest::newRow("refused, offline") << WeatherFetchError::transport << false
                                          << QStringLiteral("No network connection");
        QTest::newRow("refused, online") << WeatherFetchError::transport << true
                                         << QStringLiteral("Can't reach the weather service");
        QTest::newRow("time-out") << WeatherFetchError::timeout << true
                                  << QStringLiteral("Can't reach the weather service");
        QTest::newRow("server error page") << WeatherFetchError::decoding << true
                                           << QStringLiteral("Can't reach the weather service");
        QTest::newRow("error status") << WeatherFetchError::errorStatus << true
                                      << QStringLiteral("Can't reach the weather service");
    }

    void aLookupThatFailsIsNotANotFound()
    {
        QFETCH(WeatherFetchError, error);
        QFETCH(bool, online);
        QFETCH(QString, message);
        m_network->online = online;
        runWithCity(QStringLiteral(" Paris "));
        QVERIFY(m_cards.isEmpty());
        FakeWeatherFetcher::fail(m_fetcher->last(), error);
        QCOMPARE(m_service->status(), WeatherService::Status::failed(message));
        QCOMPARE(m_cards.size(), 1);
        QVERIFY(!m_cards.first());
        const bool retries = error != WeatherFetchError::badServerResponse;
        QCOMPARE(m_service->isRetryPending(), retries);
        if (!retries)
            return;

        // 15 s, then 30 s, ...
        m_scheduler->advance(14);
        QCOMPARE(geocodes(), 1);
        m_scheduler->advance(1);
        QCOMPARE(geocodes(), 2);
        QCOMPARE(m_fetcher->last()->city, QStringLiteral("Paris"));
        FakeWeatherFetcher::fail(m_fetcher->last(), error);
        m_scheduler->advance(29);
        QCOMPARE(geocodes(), 2);
        m_scheduler->advance(1);
        QCOMPARE(geocodes(), 3);

        // ... never longer apart than five minutes (the 15-minute refresh also looks again).
        for (int i = 0; i < 8; ++i) {
            const int before = geocodes();
            FakeWeatherFetcher::fail(m_fetcher->last(), error);
            m_scheduler->advance(WeatherService::kLongestRetry);
            QVERIFY(geocodes() > before);
        }

        // Found at last: the forecast follows, and a success ends the retries.
        FakeWeatherFetcher::found(m_fetcher->last(), {QStringLiteral("Paris"), 48.85, 2.35});
        QVERIFY(m_fetcher->last()->isForecast);
        FakeWeatherFetcher::succeed(m_fetcher->last(), WeatherInfo{});
        QCOMPARE(m_service->status().kind, Kind::ready);
        QVERIFY(!m_service->isRetryPending());
        QCOMPARE(m_cards.size(), 2);
        QVERIFY(m_cards.last());
    }

    // The network coming back after it had gone brings the pending try to a second later, if
    // it is still there then; once per wait, and a try made early that fails leaves the wait's
    // end where it was. A forecast that failed is fetched again the same way; switched off,
    // nothing is tried.
    void theNetworkComingBackTriesAgainAtOnce()
    {
        m_network->online = false;
        runWithCity(QStringLiteral("Paris"));
        FakeWeatherFetcher::fail(m_fetcher->last(), WeatherFetchError::transport);
        m_scheduler->advance(5);
        m_network->setOnline(true);
        m_scheduler->advance(0.9);
        QCOMPARE(geocodes(), 1);
        m_scheduler->advance(0.1);  // a second after the return, not at the wait's end (15 s)
        QCOMPARE(geocodes(), 2);

        // Failed again: this wait has had its early try, so returns within it change nothing.
        FakeWeatherFetcher::fail(m_fetcher->last(), WeatherFetchError::transport);
        for (int i = 0; i < 3; ++i) {
            m_network->setOnline(false);
            m_scheduler->advance(1);
            m_network->setOnline(true);
            m_scheduler->advance(1);
        }
        m_scheduler->advance(2.9);
        QCOMPARE(geocodes(), 2);
        m_scheduler->advance(0.1);  // 15 s after the first failure
        QCOMPARE(geocodes(), 3);

        // The next wait is 30 s. A network that is gone again within the second is no return;
        // one that stays is.
        FakeWeatherFetcher::fail(m_fetcher->last(), WeatherFetchError::transport);
        m_network->setOnline(false);
        m_scheduler->advance(5);
        m_network->setOnline(true);
        m_scheduler->advance(0.5);
        m_network->setOnline(false);
        m_scheduler->advance(5);
        QCOMPARE(geocodes(), 3);
        m_network->setOnline(true);
        m_scheduler->advance(1);
        QCOMPARE(geocodes(), 4);

        // Found, but its forecast fails: that try is still the early one, so the forecast is
        // fetched again at the wait's end (45 s), and after the next wait's return.
        FakeWeatherFetcher::found(m_fetcher->last(), {QStringLiteral("Paris"), 48.85, 2.35});
        m_network->online = false;
        FakeWeatherFetcher::fail(m_fetcher->last(), WeatherFetchError::transport);
        QCOMPARE(m_service->status(), WeatherService::Status::failed(WeatherService::unavailableMessage()));
        const qsizetype before = m_fetcher->requests.size();
        m_scheduler->advance(18.4);
        QCOMPARE(m_fetcher->requests.size(), before);
        m_scheduler->advance(0.1);
        QCOMPARE(m_fetcher->requests.size(), before + 1);
        FakeWeatherFetcher::fail(m_fetcher->last(), WeatherFetchError::transport);
        m_scheduler->advance(20);
        m_network->setOnline(true);
        m_scheduler->advance(1);
        QCOMPARE(m_fetcher->requests.size(), before + 2);
        QVERIFY(m_fetcher->last()->isForecast);

        FakeWeatherFetcher::fail(m_fetcher->last(), WeatherFetchError::transport);
        m_settings->setWeatherEnabled(false);
        m_service->settingsChanged();
        QVERIFY(!m_service->isRetryPending());
        m_network->online = false;
        m_network->setOnline(true);
        m_scheduler->advance(WeatherService::kLongestRetry);
        QCOMPARE(m_fetcher->requests.size(), before + 2);
    }

    // A network that goes and comes back every second, with every lookup failing: the tries
    // still come further and further apart.
    void aFlappingNetworkMeetsTheGrowingWaits()
    {
        m_network->online = false;
        runWithCity(QStringLiteral("Paris"));
        QList<qint64> triedAtMs{0};
        for (int second = 0; second < 600; ++second) {
            for (bool online : {true, false}) {
                m_network->setOnline(online);
                m_scheduler->advance(0.5);
                if (geocodes() > triedAtMs.size())
                    triedAtMs << m_scheduler->monotonicMs();
                FakeWeatherFetcher::fail(m_fetcher->last(), WeatherFetchError::transport);
            }
        }
        QVERIFY2(triedAtMs.size() <= 8, qPrintable(QString::number(triedAtMs.size())));
        for (qsizetype i = 2; i < triedAtMs.size(); ++i)
            QVERIFY(triedAtMs[i] - triedAtMs[i - 1] >= triedAtMs[i - 1] - triedAtMs[i - 2]);
    }

    // Nothing asks the desktop about the network while weather is off, though the service
    // exists (the settings window makes it): the watch comes with the first start, once.
    void theNetworkWatchComesWithTheFirstStart()
    {
        m_service = std::make_unique<WeatherService>(*m_settings, m_bus, *m_scheduler, *m_fetcher, *m_location, *m_namer);
        int made = 0;
        m_service->makeReachability = [&] {
            ++made;
            return m_network.get();
        };
        m_service->settingsChanged();
        m_service->start();
        QCOMPARE(made, 0);

        m_network->online = false;
        runWithCity(QStringLiteral("Paris"));
        QCOMPARE(made, 1);
        FakeWeatherFetcher::fail(m_fetcher->last(), WeatherFetchError::transport);
        QCOMPARE(m_service->status(), WeatherService::Status::failed(WeatherService::offlineMessage()));
        m_settings->setWeatherEnabled(false);
        m_service->settingsChanged();
        m_settings->setWeatherEnabled(true);
        m_service->settingsChanged();
        QCOMPARE(made, 1);
    }

    // The machine has no location service and a city is stored: the service turns to the city,
    // and says why for as long as that city is the one in use.
    void noLocationServiceWithACity()
    {
        m_location->setAuthorization(LocationSource::Authorization::restricted);
        m_settings->setWeatherCity(QStringLiteral("Oslo"));
        m_settings->setWeatherEnabled(true);
        m_service->start();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(m_settings->weatherLocationMode(), QStringLiteral("manual"));
        QVERIFY(m_service->usesCityForMissingLocation());
        QCOMPARE(m_fetcher->last()->city, QStringLiteral("Oslo"));
        m_settings->setWeatherCity(QStringLiteral("Bergen"));
        m_service->settingsChanged();
        QVERIFY(!m_service->usesCityForMissingLocation());
    }

    // Without network the city's lookup fails and says so; once the local server answers, the
    // retry finds the city and its forecast.
    void aServerThatRefusesThenAccepts()
    {
        const quint16 port = closedPort();
        QUrl base(QStringLiteral("http://127.0.0.1"));
        base.setPort(port);
        OpenMeteoFetcher fetcher(base.resolved(QUrl(QStringLiteral("/v1/forecast"))),
                                 base.resolved(QUrl(QStringLiteral("/v1/search"))), {2000, 2000, 1024 * 1024});
        make(fetcher);
        runWithCity(QStringLiteral("Oslo"));
        QVERIFY(QTest::qWaitFor([&] { return m_service->status().kind == Kind::failed; }, 5000));
        QCOMPARE(m_service->status(), WeatherService::Status::failed(WeatherService::unreachableMessage()));

        LocalHttpServer server(port);
        QVERIFY(server.isListening());
        server.setHandler([](const QByteArray &target) {
            return target.startsWith("/v1/search")
                ? LocalHttpServer::Answer{200, weatherFixture(QStringLiteral("geocode.json"))}
                : LocalHttpServer::Answer{200, weatherFixture(QStringLiteral("forecast.json"))};
        });
        m_scheduler->advance(WeatherService::kFirstRetry);
        QVERIFY(QTest::qWaitFor([&] { return m_service->status().kind == Kind::ready; }, 5000));
        QCOMPARE(m_service->info()->place, QStringLiteral("Oslo"));
        QCOMPARE(server.targets.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestWeatherOffline)
#include "tst_weatheroffline.moc"
