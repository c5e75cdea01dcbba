/*
 * Unit tests for BatteryReading's parsing of a power-source description and for PowerService's
 * toasts and battery activity, fed by PowerSourceFake with no D-Bus. init rebuilds the settings,
 * bus, log, scheduler, fake source and service before every test, wiring them by reference, so
 * each test starts from empty settings and a stopped service. Tests push readings through the
 * fake, either by setting current before start or by calling set afterwards, and compare the
 * strings PowerEventLog recorded. Data-driven tests pair a description or a threshold with the
 * value it must yield.
 */
#include "Core/EventBus.h"
#include "Services/Power/BatteryActivityProvider.h"
#include "Services/Power/BatteryReading.h"
#include "Services/Power/PowerService.h"
#include "Settings/SettingsStore.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/ManualScheduler.h"
#include "fakes/PowerEventLog.h"
#include "fakes/PowerSourceFake.h"

#include <QTest>
#include <limits>
#include <memory>

namespace {

// Builds a description the way a source would: the capacity only when valid, the power-source
// state as AC or battery text, and the minutes filed as time to full on AC and time to empty on
// battery.
QVariantMap desc(QVariant capacity, bool onAC, QVariant minutes = {})
{
    QVariantMap d;
    if (capacity.isValid())
        d.insert(BatteryReading::kCurrentCapacity, capacity);
    d.insert(BatteryReading::kPowerSourceState,
             onAC ? BatteryReading::kACPower : BatteryReading::kBatteryPower);
    if (minutes.isValid())
        d.insert(onAC ? BatteryReading::kTimeToFullCharge : BatteryReading::kTimeToEmpty, minutes);
    return d;
}

// Expected toast strings; arg fills in the percentage.
QString low(int pct) { return QStringLiteral("toast:battery.25|Low Battery|%1% remaining|4|2").arg(pct); }
const QString kCharging = QStringLiteral("toast:bolt.fill|Charging|%1%|2.5|1");
const QString kUnplugged = QStringLiteral("toast:bolt.slash.fill|Unplugged|%1%|2.5|1");
const QString kFull = QStringLiteral("toast:battery.100.bolt|Fully Charged|-|2.5|0");
const QString kUpdated = QStringLiteral("updated:battery.system");
const QString kEnded = QStringLiteral("ended:battery.system");

} // namespace

class TestPowerService : public QObject {
    Q_OBJECT

    InMemoryDefaultsBackend m_backend;
    FakeLoginItem m_login;
    FakeSystemLog m_syslog;
    // Declared in dependency order, so destruction runs from the service back to the settings,
    // before the objects the service was built from go away.
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<EventBus> m_bus;
    std::unique_ptr<PowerEventLog> m_log;
    std::unique_ptr<ManualScheduler> m_scheduler;
    std::unique_ptr<PowerSourceFake> m_source;
    std::unique_ptr<PowerService> m_service;

    // Starts the service on a first reading, then feeds the rest; returns everything posted.
    QStringList run(const QList<QVariantMap> &readings)
    {
        // The first reading is placed before start so the read made on start sees it. take drains
        // the log, so each call returns only its own posts.
        m_source->current = readings.first();
        m_service->start();
        for (qsizetype i = 1; i < readings.size(); ++i)
            m_source->set(readings.at(i));
        return m_log->take();
    }

private Q_SLOTS:
    void init()
    {
        // Settings written by an earlier test would otherwise leak into this one, since the
        // backend is a member.
        m_backend.m_values.clear();
        m_settings = std::make_unique<SettingsStore>(m_backend, m_login, m_syslog);
        m_bus = std::make_unique<EventBus>();
        m_log = std::make_unique<PowerEventLog>(*m_bus);
        m_scheduler = std::make_unique<ManualScheduler>();
        m_source = std::make_unique<PowerSourceFake>();
        m_service = std::make_unique<PowerService>(*m_source, *m_bus, *m_settings, *m_scheduler);
    }

    void reading_data()
    {
        QTest::addColumn<QVariantMap>("description");
        QTest::addColumn<int>("percentage");
        QTest::addColumn<bool>("charging");
        QTest::addColumn<double>("seconds");  // -1: no estimate

        // Minutes become seconds: 120 minutes to empty reads as 7200, and 65 minutes to full as
        // 3900.
        QTest::newRow("on battery with estimate") << desc(42, false, 120) << 42 << false << 7200.0;
        QTest::newRow("on AC holds its charge") << desc(100, true) << 100 << true << -1.0;
        // While charging, the time to full is used and the 999 minutes to empty is ignored.
        QTest::newRow("charging uses time to full")
            << [] { auto d = desc(57, true, 65); d.insert(BatteryReading::kTimeToEmpty, 999); return d; }()
            << 57 << true << 3900.0;
        // Capacity must be a whole number: missing, text, fractional or NaN values read 0, while
        // 85.0 is accepted. Out-of-range values are clamped to 0..100.
        QTest::newRow("missing capacity reads 0") << desc({}, false) << 0 << false << -1.0;
        QTest::newRow("text capacity reads 0") << desc(QStringLiteral("85"), false) << 0 << false << -1.0;
        QTest::newRow("fractional capacity reads 0") << desc(85.5, false) << 0 << false << -1.0;
        QTest::newRow("whole double capacity") << desc(85.0, false) << 85 << false << -1.0;
        QTest::newRow("NaN capacity reads 0")
            << desc(std::numeric_limits<double>::quiet_NaN(), false) << 0 << false << -1.0;
        QTest::newRow("huge capacity capped") << desc(Q_INT64_C(99999999999), false) << 100 << false << -1.0;
        QTest::newRow("negative capacity floored") << desc(-3, false) << 0 << false << -1.0;
        // An estimate of zero, negative or text minutes is dropped rather than reported.
        QTest::newRow("zero minutes is no estimate") << desc(50, false, 0) << 50 << false << -1.0;
        QTest::newRow("negative minutes is no estimate") << desc(50, false, -1) << 50 << false << -1.0;
        QTest::newRow("text minutes is no estimate") << desc(50, false, QStringLiteral("12")) << 50 << false << -1.0;
        // Only the AC text counts as charging; an integer state reads as battery.
        QTest::newRow("state other than AC text") << [] {
            QVariantMap d = desc(50, true);
            d.insert(BatteryReading::kPowerSourceState, 1);
            return d;
        }() << 50 << false << -1.0;
    }

    void reading()
    {
        QFETCH(QVariantMap, description);
        QFETCH(int, percentage);
        QFETCH(bool, charging);
        QFETCH(double, seconds);
        const auto r = BatteryReading::from(description);
        QVERIFY(r);
        QCOMPARE(r->percentage, percentage);
        QCOMPARE(r->isCharging, charging);
        QCOMPARE(r->timeRemaining.value_or(-1.0), seconds);
    }

    void noBatteryPostsNothingEver()
    {
        // No description gives no reading. Feeding one to a started service posts nothing and
        // leaves both remembered values empty.
        QVERIFY(!BatteryReading::from(std::nullopt));
        m_service->start();
        m_source->set(std::nullopt);
        QVERIFY(m_log->lines().isEmpty());
        QVERIFY(!m_service->wasCharging() && !m_service->lastPercentage());
    }

    void scenarios_data()
    {
        QTest::addColumn<QList<QVariantMap>>("readings");
        QTest::addColumn<QStringList>("expected");

        // With the default levels 5, 10 and 20, launching at 15 warns at once. 14 stays within the
        // same level and only ends the activity, while 10 and 5 each warn once. Every battery
        // reading ends the activity.
        QTest::newRow("launch at 15 warns once per level")
            << QList<QVariantMap>{desc(15, false), desc(14, false), desc(10, false), desc(5, false)}
            << QStringList{low(15), kEnded, kEnded, low(10), kEnded, low(5), kEnded};
        QTest::newRow("launch at 50 then 20")
            << QList<QVariantMap>{desc(50, false), desc(20, false)}
            << QStringList{kEnded, low(20), kEnded};
        // From 30 the charge drops straight to 8, so one warning at 8 covers every level crossed;
        // 4 then warns again for level 5.
        QTest::newRow("jump past a level skips it")
            << QList<QVariantMap>{desc(30, false), desc(8, false), desc(4, false)}
            << QStringList{kEnded, low(8), kEnded, low(4), kEnded};
        QTest::newRow("plug in at 8")
            << QList<QVariantMap>{desc(8, false), desc(8, true, 95)}
            << QStringList{low(8), kEnded, kCharging.arg(8), kUpdated};
        // Plugging in clears the warned level: after unplugging at 9, the 8% reading warns again
        // even though 10% had already warned.
        QTest::newRow("plugging in clears the warned level")
            << QList<QVariantMap>{desc(10, false), desc(8, true), desc(9, true), desc(9, false),
                                  desc(8, false), desc(5, false)}
            << QStringList{low(10), kEnded, kCharging.arg(8), kUpdated, kUpdated,
                           kUnplugged.arg(9), kEnded, low(8), kEnded, low(5), kEnded};
        // At 100% on AC the activity ends instead of updating. Fully Charged comes once per
        // charge: the second 100 on AC and the replug at 100 show none, and it returns only after
        // a 99% reading.
        QTest::newRow("full once per charge")
            << QList<QVariantMap>{desc(98, true), desc(100, true), desc(100, true), desc(100, false),
                                  desc(100, true), desc(99, true), desc(100, true)}
            << QStringList{kUpdated, kFull, kEnded, kEnded, kUnplugged.arg(100), kEnded,
                           kCharging.arg(100), kEnded, kUpdated, kFull, kEnded};
        // Charging at start gives the activity but no Charging toast.
        QTest::newRow("first reading never toasts the charger")
            << QList<QVariantMap>{desc(60, true)} << QStringList{kUpdated};
    }

    void scenarios()
    {
        QFETCH(QList<QVariantMap>, readings);
        QFETCH(QStringList, expected);
        QCOMPARE(run(readings), expected);
    }

    void activityCarriesTheReading()
    {
        run({desc(57, true, 65)});
        // The clock is advanced before the second reading, so startedAt matching now shows it is
        // stamped when the update is posted.
        m_scheduler->advance(30);
        m_source->set(desc(58, true, 64));
        // run already drained the first reading's events, so only the 58% update is left.
        QCOMPARE(m_log->events.size(), 1);
        const auto &a = std::get<IslandEvent::ActivityUpdated>(m_log->events.first().value).activity;
        QVERIFY(a.kind == ActivityKind::battery);
        QVERIFY(a.priority == ActivityPriority::low);
        QCOMPARE(a.startedAt, m_scheduler->now());
        const auto &info = std::get<BatteryInfo>(a.payload);
        QCOMPARE(info.percentage, 58);
        QVERIFY(info.isCharging);
        // 64 minutes to full times 60.
        QCOMPARE(info.timeRemaining.value_or(0), 3840.0);
    }

    void settingsSilenceTheirToasts()
    {
        // With battery toasts off, the charger, unplug and full toasts vanish but the activity
        // posts stay. The low warning has its own switch, tested after init resets everything.
        m_settings->setBatteryToasts(false);
        QCOMPARE(run({desc(50, false), desc(99, true), desc(100, true), desc(100, false)}),
                 (QStringList{kEnded, kUpdated, kEnded, kEnded}));

        init();
        m_settings->setLowBatteryWarn(false);
        QCOMPARE(run({desc(20, false), desc(10, false)}), (QStringList{kEnded, kEnded}));
    }

    void lowWarnOffKeepsTheWarnedLevel()
    {
        run({desc(10, false)});
        m_settings->setLowBatteryWarn(false);
        m_source->set(desc(9, false));
        // Turning warnings off suppresses the toast but not the record of the warned level, so
        // turning them back on at 8% does not warn again for level 10.
        QCOMPARE(m_service->lastWarnedLevel(), std::optional<qint64>(10));
        m_settings->setLowBatteryWarn(true);
        m_source->set(desc(8, false));  // still level 10: already warned
        QVERIFY(m_log->toasts().isEmpty());
    }

    void warningLevels_data()
    {
        QTest::addColumn<double>("threshold");
        QTest::addColumn<QList<qint64>>("levels");
        // The levels are 5 and 10 plus the threshold truncated toward zero, in ascending order:
        // 35.9 adds 35 and -0.5 adds 0. Duplicates stay, as with 5, and a NaN, infinite or huge
        // threshold adds nothing.
        QTest::newRow("default") << 20.0 << QList<qint64>{5, 10, 20};
        QTest::newRow("five") << 5.0 << QList<qint64>{5, 5, 10};
        QTest::newRow("fraction truncated") << 35.9 << QList<qint64>{5, 10, 35};
        QTest::newRow("negative fraction toward zero") << -0.5 << QList<qint64>{0, 5, 10};
        QTest::newRow("NaN adds nothing") << std::numeric_limits<double>::quiet_NaN() << QList<qint64>{5, 10};
        QTest::newRow("infinity adds nothing") << std::numeric_limits<double>::infinity() << QList<qint64>{5, 10};
        QTest::newRow("huge adds nothing") << 1e300 << QList<qint64>{5, 10};
    }

    void warningLevels()
    {
        QFETCH(double, threshold);
        QFETCH(QList<qint64>, levels);
        QCOMPARE(PowerService::warningLevels(threshold), levels);
    }

    void thresholdFiveWarnsEachDistinctLevelOnce()
    {
        m_settings->setLowBatteryThreshold(5);
        // Levels 5, 5 and 10 yield just two warnings, 10 at 10% and 5 at 5%; the 12, 6 and 3
        // readings add none.
        QCOMPARE(run({desc(12, false), desc(10, false), desc(6, false), desc(5, false), desc(3, false)})
                     .filter(QStringLiteral("toast:")),
                 (QStringList{low(10), low(5)}));
    }

    void providerStopKeepsStateAndStartReadsAgain()
    {
        BatteryActivityProvider provider(QStringLiteral("Battery"), *m_service);
        QCOMPARE(provider.name(), QStringLiteral("Battery"));
        // A default-constructed provider has the same name.
        QCOMPARE(BatteryActivityProvider().name(), QStringLiteral("Battery"));

        m_source->current = desc(50, true);
        provider.start();
        // start begins watching the source and stop ends it; take drops what the first read
        // posted.
        QVERIFY(m_service->isWatching());
        provider.stop();
        QVERIFY(!m_service->isWatching());
        m_log->take();

        m_source->set(desc(40, false));  // no watcher: nothing happens
        QVERIFY(m_log->lines().isEmpty());
        // While stopped, the service keeps its last state: still charging from the 50% AC reading.
        QCOMPARE(m_service->wasCharging(), std::optional<bool>(true));

        provider.start();  // reads at once and sees the change made meanwhile
        // The fake counts its starts. The second start reads at once and posts the unplug at 40,
        // followed by the end of the activity.
        QCOMPARE(m_source->starts, 2);
        QCOMPARE(m_log->take(), (QStringList{kUnplugged.arg(40), kEnded}));
    }
};

QTEST_GUILESS_MAIN(TestPowerService)
#include "tst_powerservice.moc"
