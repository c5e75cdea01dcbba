/*
 * Tests SettingReactions, which runs one or more of four target callbacks one event-loop turn
 * after a settings write. Each write runs them again, even when the value is unchanged, while
 * system card starts and ends reach the bus inside the write itself. init builds a fresh store,
 * bus and scheduler for every test function. It also records the target calls and the bus's
 * activity events as strings, so a test can write, check that nothing ran, call processEvents and
 * compare the lists. cleanup destroys the reactions object before it drains the event queue.
 */
#include "Core/ActivityEngine.h"
#include "Core/EventBus.h"
#include "Onboarding/FeatureGate.h"
#include "Settings/SettingReactions.h"
#include "Settings/SettingsStore.h"
#include "fakes/FakeActivityProvider.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/ManualScheduler.h"

#include <QTest>

// Fakes and lists are members that outlive single test functions, so init must reset each of them
// before every test.
class TestSettingReactions : public QObject {
    Q_OBJECT

    InMemoryDefaultsBackend m_backend;
    FakeLoginItem m_loginItem;
    FakeSystemLog m_systemLog;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<EventBus> m_bus;
    std::unique_ptr<ManualScheduler> m_scheduler;
    std::unique_ptr<SettingReactions> m_reactions;
    // Names of the Targets callbacks in the order they ran: "apply", "weather", "focus:start" or
    // "focus:stop".
    QStringList m_calls;
    // One "started:<id>" or "ended:<id>" entry per ActivityStarted or ActivityEnded event on the
    // bus; other event kinds are dropped.
    QStringList m_events;

private Q_SLOTS:
    void init()
    {
        // Emptying the backend before the store is built makes every key read its default.
        m_backend.m_values.clear();
        m_calls.clear();
        m_events.clear();
        m_loginItem.calls.clear();
        // An empty failWith lets the fake login item succeed unless a test sets it.
        m_loginItem.failWith.clear();
        m_systemLog.lines.clear();
        m_settings = std::make_unique<SettingsStore>(m_backend, m_loginItem, m_systemLog);
        m_bus = std::make_unique<EventBus>();
        m_scheduler = std::make_unique<ManualScheduler>();
        // Connected before SettingReactions exists, so no event it posts can be missed.
        connect(m_bus.get(), &EventBus::events, this, [this](const IslandEvent &e) {
            if (auto *s = std::get_if<IslandEvent::ActivityStarted>(&e.value))
                m_events << "started:" + s->activity.id;
            else if (auto *d = std::get_if<IslandEvent::ActivityEnded>(&e.value))
                m_events << "ended:" + d->id;
        });
        // Callback order in Targets is apply, weather, focus start, focus stop; each only appends
        // its name.
        m_reactions = std::make_unique<SettingReactions>(
            *m_settings, *m_bus, *m_scheduler,
            SettingReactions::Targets{[this] { m_calls << "apply"; },
                                      [this] { m_calls << "weather"; },
                                      [this] { m_calls << "focus:start"; },
                                      [this] { m_calls << "focus:stop"; }});
    }

    void cleanup()
    {
        // The reactions object goes first, then the queue is drained while the store and bus it
        // used still exist.
        m_reactions.reset();
        QCoreApplication::processEvents();
    }

    // Each reaction runs a turn later, on every write, also of an unchanged value.
    void deferredReactions_data()
    {
        // One row per key: the value written and the callbacks expected after one turn.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("media") << "mediaEnabled" << QVariant(true) << QStringList{"apply"};
        QTest::newRow("devices off") << "devicesEnabled" << QVariant(false) << QStringList{"apply"};
        QTest::newRow("calendar") << "calendarEnabled" << QVariant(true) << QStringList{"apply"};
        QTest::newRow("weather") << "weatherEnabled" << QVariant(true)
                                 << QStringList{"apply", "weather"};
        QTest::newRow("unit") << "weatherUnit" << QVariant("fahrenheit")
                              << QStringList{"apply", "weather"};
        QTest::newRow("location mode") << "weatherLocationMode" << QVariant("manual")
                                       << QStringList{"apply", "weather"};
        // Switching focus on runs stop before start, so a running session is ended before a new
        // one begins.
        QTest::newRow("focus on") << "focusCardEnabled" << QVariant(true)
                                  << QStringList{"focus:stop", "focus:start"};
        QTest::newRow("focus off") << "focusCardEnabled" << QVariant(false)
                                   << QStringList{"focus:stop"};
        // Keys without a reaction: the list stays empty after both writes.
        QTest::newRow("city has none") << "weatherCity" << QVariant("Oslo") << QStringList{};
        QTest::newRow("style has none") << "islandStyle" << QVariant("glass") << QStringList{};
    }

    void deferredReactions()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(QStringList, calls);
        m_settings->setValue(key, value);
        // Nothing runs inside setValue; the reactions wait for the next turn.
        QVERIFY(m_calls.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(m_calls, calls);
        // The same value again repeats the reactions, e.g. the weather row ends with apply,
        // weather, apply, weather.
        m_settings->setValue(key, value);
        QCoreApplication::processEvents();
        QCOMPARE(m_calls, calls + calls);
    }

    // Off and on again quickly: both tasks read the flag as it is when they run, and every
    // start comes after a stop, so no timer of an earlier session outlives it.
    void focusTasksReadTheFlagWhenTheyRun()
    {
        // Both writes queue their tasks before any runs, so each task sees the final flag, true,
        // and both pairs end in a start.
        m_settings->setFocusCardEnabled(false);
        m_settings->setFocusCardEnabled(true);
        QCoreApplication::processEvents();
        QCOMPARE(m_calls,
                 (QStringList{"focus:stop", "focus:start", "focus:stop", "focus:start"}));
    }

    void systemCardPostsInsideTheWrite()
    {
        m_settings->setSystemCardEnabled(true);
        // A second true still posts a second start; there is no check for an unchanged value here.
        m_settings->setSystemCardEnabled(true);
        m_settings->setSystemCardEnabled(false);
        // The bus delivers on the main thread at once; nothing waits for a later turn.
        QCOMPARE(m_events, (QStringList{"started:system.stats", "started:system.stats",
                                        "ended:system.stats"}));
        // The system card goes through the bus alone and calls no target.
        QVERIFY(m_calls.isEmpty());
    }

    // The store registers the login item itself; a failure is logged once and the setting
    // keeps its new value.
    void loginItemFollowsOnceAndLogsAFailure()
    {
        // Makes the fake login item report this error text.
        m_loginItem.failWith = QStringLiteral("denied");
        m_settings->setLaunchAtLogin(true);
        QCoreApplication::processEvents();
        // One registration call with true, made by the store during the write.
        QCOMPARE(m_loginItem.calls, QList<bool>{true});
        QVERIFY(m_settings->launchAtLogin());
        QCOMPARE(m_systemLog.lines, QStringList{"Login item error: denied"});
        // Launch at login has no target reaction.
        QVERIFY(m_calls.isEmpty());
    }

    // With the real feature switches behind it: the provider starts only after the write's
    // own turn is over.
    void calendarActivatesAfterTheWriteNotInside()
    {
        // A real engine and gate; the shared log collects the fake providers' start and stop
        // lines.
        ActivityEngine engine(*m_bus, *m_scheduler);
        auto log = std::make_shared<FakeActivityProvider::Log>();
        FeatureGate gate(engine, *m_settings, FakeActivityProvider::factory(log));
        // Only the apply target is given; a calendar write triggers no other target.
        SettingReactions reactions(*m_settings, *m_bus, *m_scheduler,
                                   {[&gate] { gate.apply(); }, {}, {}, {}});
        m_settings->setCalendarEnabled(true);
        // The provider is not started during setCalendarEnabled.
        QVERIFY(log->lines.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(log->lines, QStringList{"Calendar:start"});
    }
};

// Runs the test object with a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TestSettingReactions)
#include "tst_settingreactions.moc"
