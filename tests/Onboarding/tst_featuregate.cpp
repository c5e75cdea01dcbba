/*
 * Tests FeatureGate's fixed table that maps each feature to a raw value, a settings key and
 * provider names. It also checks that setEnabled only writes the setting, while apply starts and
 * stops the feature's providers in the activity engine. Further tests drive apply through
 * SettingReactions after rapid toggles and check that the engine ends up matching the last write,
 * with no doubled provider or refresh timer. init builds a fresh store, bus, scheduler, engine and
 * gate for each test over one cleared in-memory backend. The fake factory logs every provider
 * start and stop into the shared log the tests compare.
 */
#include "Core/ActivityEngine.h"
#include "Core/EventBus.h"
#include "Onboarding/FeatureGate.h"
#include "Services/Weather/WeatherActivityProvider.h"
#include "Services/Weather/WeatherService.h"
#include "Settings/SettingReactions.h"
#include "Settings/SettingsStore.h"
#include "fakes/FakeActivityProvider.h"
#include "fakes/FakeLocationSource.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/FakeWeatherFetcher.h"
#include "fakes/ManualScheduler.h"

#include <QTest>

using Feature = FeatureGate::Feature;

// Fixture owning one gate and its dependencies, rebuilt by init before each test.
class TestFeatureGate : public QObject {
    Q_OBJECT

    InMemoryDefaultsBackend m_backend;
    // These fakes live as long as the fixture and are shared by every store that init builds.
    FakeLoginItem m_loginItem;
    FakeSystemLog m_systemLog;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<EventBus> m_bus;
    std::unique_ptr<ManualScheduler> m_scheduler;
    std::unique_ptr<ActivityEngine> m_engine;
    // Shared with the factory, so the providers the gate creates write their start and stop lines
    // here.
    std::shared_ptr<FakeActivityProvider::Log> m_log;
    std::unique_ptr<FeatureGate> m_gate;

private Q_SLOTS:
    void init()
    {
        // Clearing the backend makes each test start from default settings, where every feature is
        // off.
        m_backend.m_values.clear();
        m_settings = std::make_unique<SettingsStore>(m_backend, m_loginItem, m_systemLog);
        m_bus = std::make_unique<EventBus>();
        m_scheduler = std::make_unique<ManualScheduler>();
        m_engine = std::make_unique<ActivityEngine>(*m_bus, *m_scheduler);
        m_log = std::make_shared<FakeActivityProvider::Log>();
        // The gate asks this factory for providers by name and registers them with m_engine.
        m_gate = std::make_unique<FeatureGate>(*m_engine, *m_settings,
                                               FakeActivityProvider::factory(m_log));
    }

    void cleanup()
    {
        // Queued reactions of one test must not reach the next one's objects.
        QCoreApplication::processEvents();
    }

    void featureTable_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("providers");
        QTest::newRow("music") << "music" << "mediaEnabled" << QStringList{"Now Playing"};
        QTest::newRow("devices") << "devices" << "devicesEnabled"
                                 << QStringList{"Devices", "Bluetooth"};
        QTest::newRow("meetings") << "meetings" << "calendarEnabled" << QStringList{"Calendar"};
        QTest::newRow("weather") << "weather" << "weatherEnabled" << QStringList{"Weather"};
    }

    void featureTable()
    {
        QFETCH(QString, raw);
        QFETCH(QString, setting);
        QFETCH(QStringList, providers);
        // Raw values round-trip through fromRawValue and rawValue.
        const auto feature = FeatureGate::fromRawValue(raw);
        QVERIFY(feature);
        QCOMPARE(FeatureGate::rawValue(*feature), raw);
        QCOMPARE(FeatureGate::settingKey(*feature), setting);
        QCOMPARE(FeatureGate::providerNames(*feature), providers);
        // Every feature is off until the user turns it on.
        QVERIFY(!m_gate->isEnabled(*feature));
    }

    void featuresInDeclarationOrderAndUnknownRawValues()
    {
        QCOMPARE(FeatureGate::allFeatures(),
                 (QList<Feature>{Feature::music, Feature::devices, Feature::meetings,
                                 Feature::weather}));
        // Matching is case-sensitive, and an empty string matches no feature.
        QVERIFY(!FeatureGate::fromRawValue(QStringLiteral("Music")));
        QVERIFY(!FeatureGate::fromRawValue(QString()));
    }

    void setEnabledOnlyWritesTheSetting()
    {
        m_gate->setEnabled(Feature::devices, true);
        QVERIFY(m_settings->devicesEnabled());
        QVERIFY(m_gate->isEnabled(Feature::devices));
        // No provider was started; only apply acts on the engine.
        QVERIFY(m_log->lines.isEmpty());
    }

    void devicesStartsAndStopsBothProvidersInOrder()
    {
        m_gate->setEnabled(Feature::devices, true);
        m_gate->apply();
        // A feature's providers start in the order its table lists them.
        QCOMPARE(m_log->lines, (QStringList{"Devices:start", "Bluetooth:start"}));
        QCOMPARE(m_engine->providerNames(), (QStringList{"Devices", "Bluetooth"}));

        m_gate->setEnabled(Feature::devices, false);
        m_gate->apply();
        // mid(2) skips the two start lines; the providers stop in the same order they started.
        QCOMPARE(m_log->lines.mid(2), (QStringList{"Devices:stop", "Bluetooth:stop"}));
        QVERIFY(m_engine->providerNames().isEmpty());
    }

    void applyIsIdempotentAndLeavesOtherProvidersAlone()
    {
        // Battery is registered directly rather than through the gate, so apply must leave it
        // running.
        m_engine->registerProvider(std::make_shared<FakeActivityProvider>("Battery", m_log));
        m_engine->start();
        for (Feature f : FeatureGate::allFeatures())
            m_gate->setEnabled(f, true);
        m_gate->apply();
        const QStringList afterFirst = m_log->lines;
        // Battery starts with the engine; then the features' providers follow in allFeatures
        // order.
        QCOMPARE(afterFirst, (QStringList{"Battery:start", "Now Playing:start", "Devices:start",
                                          "Bluetooth:start", "Calendar:start", "Weather:start"}));
        m_gate->apply();
        QCOMPARE(m_log->lines, afterFirst);

        for (Feature f : FeatureGate::allFeatures())
            m_gate->setEnabled(f, false);
        m_gate->apply();
        // A repeated apply after turning everything off must not stop Battery or log anything new.
        m_gate->apply();
        QCOMPARE(m_engine->providerNames(), QStringList{"Battery"});
        QVERIFY(!m_log->lines.contains("Battery:stop"));
    }

    // The settings page turns a feature on and applies at once; the store's own reaction
    // applies again a turn later and must find nothing left to do.
    void setEnabledThenApplyStartsOnceWithReactionsAttached()
    {
        // Only the first reaction is given: a setting change leads to a later gate apply.
        SettingReactions reactions(*m_settings, *m_bus, *m_scheduler,
                                   {[this] { m_gate->apply(); }, {}, {}, {}});
        m_gate->setEnabled(Feature::meetings, true);
        m_gate->apply();
        // Runs the queued reaction, whose apply must find Calendar already running and log
        // nothing.
        QCoreApplication::processEvents();
        QCOMPARE(m_log->lines, QStringList{"Calendar:start"});
    }

    // Many quick switches, with or without the event loop turning between them, end with
    // exactly the state of the last write: one running provider, or none.
    void rapidTogglingLeavesOneProviderOrNone_data()
    {
        QTest::addColumn<int>("toggles");
        QTest::addColumn<bool>("turnLoopBetween");
        QTest::newRow("odd, no turns") << 51 << false;
        QTest::newRow("even, no turns") << 50 << false;
        QTest::newRow("odd, turns") << 51 << true;
        QTest::newRow("even, turns") << 50 << true;
    }

    void rapidTogglingLeavesOneProviderOrNone()
    {
        QFETCH(int, toggles);
        QFETCH(bool, turnLoopBetween);
        SettingReactions reactions(*m_settings, *m_bus, *m_scheduler,
                                   {[this] { m_gate->apply(); }, {}, {}, {}});
        for (int i = 0; i < toggles; ++i) {
            // Even i turns the feature on. With 51 toggles, the last write (i = 50) is on and
            // expects 1; with 50, the last (i = 49) is off and expects 0.
            m_gate->setEnabled(Feature::devices, i % 2 == 0);
            if (turnLoopBetween && i % 3 == 0)
                QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        const int expected = toggles % 2;
        // running counts live starts per provider name, so a doubled start would show as 2.
        QCOMPARE(m_log->running.value("Devices"), expected);
        QCOMPARE(m_log->running.value("Bluetooth"), expected);
        QCOMPARE(m_engine->providerNames().count("Devices"), expected);
    }

    // The weather provider starts its service a turn later, and the weather reaction starts
    // it too: however the switch is flipped, the service ends with one refresh timer or none.
    void weatherTogglingNeverLeavesTwoTimers()
    {
        FakeWeatherFetcher requests;
        FakeLocationSource location;
        FakePlaceNamer placeNamer;
        WeatherService weather(*m_settings, *m_bus, *m_scheduler, requests, location, placeNamer);
        // The factory wraps the one shared WeatherService for "Weather" and returns nullptr for
        // every other name.
        FeatureGate gate(*m_engine, *m_settings, [&weather](const QString &name) {
            return name == QLatin1String("Weather")
                ? std::make_shared<WeatherActivityProvider>(weather)
                : nullptr;
        });
        // The second reaction tells the weather service that settings changed, so the service can
        // be started from two paths.
        SettingReactions reactions(*m_settings, *m_bus, *m_scheduler,
                                   {[&gate] { gate.apply(); }, [&weather] { weather.settingsChanged(); },
                                    {}, {}});
        // 21 toggles end on i = 20, which is even, so weather ends on.
        for (int i = 0; i < 21; ++i) {
            gate.setEnabled(Feature::weather, i % 2 == 0);
            if (i % 4 == 0)
                QCoreApplication::processEvents();
            // No interleaving may leave two refresh timers pending.
            QVERIFY(m_scheduler->pendingCount() <= 1);
        }
        QCoreApplication::processEvents();
        QVERIFY(weather.isRunning());
        QCOMPARE(m_scheduler->pendingCount(), 1);

        gate.setEnabled(Feature::weather, false);
        QCoreApplication::processEvents();
        QVERIFY(!weather.isRunning());
        // Turning the feature off stops the service and leaves no timer.
        QCOMPARE(m_scheduler->pendingCount(), 0);
        QVERIFY(!gate.isEnabled(Feature::weather));
        QVERIFY(!m_engine->providerNames().contains("Weather"));
    }
};

// Runs without a GUI; processEvents still turns the event loop for the queued reactions.
QTEST_GUILESS_MAIN(TestFeatureGate)
#include "tst_featuregate.moc"
