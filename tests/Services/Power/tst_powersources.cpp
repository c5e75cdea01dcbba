/*
 * Tests the Linux power sources directly: SysfsPowerSource over fixture and temporary sysfs-like
 * trees, UPowerPowerSource::describe over hand-built property maps, and LinuxPowerSource's choice
 * between them. summary reduces every description to a capacity|state|time-to-full|time-to-empty
 * string, so each case is a single string compare. The sysfs trees are either fixtures under
 * kFixtures or files written into a QTemporaryDir. Polling runs on a ManualScheduler, so
 * pendingCount shows whether a poll is still queued.
 */
#include "Services/Power/BatteryReading.h"
#include "Services/Power/Linux/LinuxPowerSource.h"
#include "Services/Power/Linux/SysfsPowerSource.h"
#include "Services/Power/Linux/SysfsPowerSupply.h"
#include "Services/Power/Linux/UPowerPowerSource.h"
#include "fakes/ManualScheduler.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

namespace {

const QString kFixtures = QStringLiteral(VOREL_FIXTURES_DIR "/power/");

// capacity|state|time-to-full|time-to-empty, "-" for absent; "none" for no description.
QString summary(const std::optional<QVariantMap> &d)
{
    if (!d)
        return QStringLiteral("none");
    // Values are shown through QVariant::toString; the dash is what tells an absent key from a
    // present one.
    auto field = [&](const QString &k) {
        return d->contains(k) ? d->value(k).toString() : QStringLiteral("-");
    };
    return QStringList{field(BatteryReading::kCurrentCapacity), field(BatteryReading::kPowerSourceState),
                       field(BatteryReading::kTimeToFullCharge), field(BatteryReading::kTimeToEmpty)}
        .join(QLatin1Char('|'));
}

void write(const QString &file, const QByteArray &text)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// Builds a UPower display-device property map; the state and both times have defaults, so each row
// sets only what it tests.
QVariantMap device(QVariant present, QVariant type, QVariant pct, QVariant state = 2u,
                   QVariant toFull = Q_INT64_C(0), QVariant toEmpty = Q_INT64_C(0))
{
    return {{QStringLiteral("IsPresent"), present}, {QStringLiteral("Type"), type},
            {QStringLiteral("Percentage"), pct},    {QStringLiteral("State"), state},
            {QStringLiteral("TimeToFull"), toFull}, {QStringLiteral("TimeToEmpty"), toEmpty}};
}

} // namespace

class TestPowerSources : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sysfsTrees_data()
    {
        QTest::addColumn<QString>("tree");
        QTest::addColumn<QString>("expected");
        QTest::newRow("laptop on battery, mouse battery ignored")
            << "laptop-battery" << "42|Battery Power|165|120";
        QTest::newRow("laptop charging") << "laptop-charging" << "57|AC Power|65|-";
        QTest::newRow("desktop has no reading") << "desktop" << "none";
        // Unreadable capacities are passed over, and with no mains supply the battery's status
        // decides between AC and battery.
        QTest::newRow("bad capacities skipped, status decides without mains")
            << "broken" << "81|AC Power|-|-";
        QTest::newRow("missing root") << "no-such-tree" << "none";
    }

    void sysfsTrees()
    {
        QFETCH(QString, tree);
        QFETCH(QString, expected);
        QCOMPARE(summary(SysfsPowerSource::describe(SysfsPowerSupply::readAll(kFixtures + tree))),
                 expected);
    }

    // Hostile driver values: no overflow (the sanitizer build aborts on one), no reading
    // made of a negative amount.
    void sysfsHostileAmounts_data()
    {
        QTest::addColumn<QByteArray>("attributes");
        QTest::addColumn<QString>("expected");
        // None of these amounts may give a time: the INT64_MIN energy, the maximal amount over a
        // rate of 1, and the negative charge each leave the estimate out.
        QTest::newRow("energy_now at INT64_MIN while charging")
            << QByteArray("status=Charging\nenergy_now=-9223372036854775808\nenergy_full=9223372036854775807\npower_now=1\n")
            << "50|AC Power|-|-";
        QTest::newRow("huge amount over a tiny rate")
            << QByteArray("status=Discharging\nenergy_now=9223372036854775807\npower_now=1\n")
            << "50|Battery Power|-|-";
        QTest::newRow("negative charge")
            << QByteArray("status=Discharging\ncharge_now=-5\ncurrent_now=100\n")
            << "50|Battery Power|-|-";
        // 30000000 energy over a 10000000 power rate is 3 hours, so 180 minutes to empty.
        QTest::newRow("sane amounts")
            << QByteArray("status=Discharging\nenergy_now=30000000\npower_now=10000000\n")
            << "50|Battery Power|-|180";
    }

    void sysfsHostileAmounts()
    {
        QFETCH(QByteArray, attributes);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("BAT0"))));
        write(dir.filePath(QStringLiteral("BAT0/type")), "Battery\n");
        write(dir.filePath(QStringLiteral("BAT0/capacity")), "50\n");
        // Each key=value line becomes one file named by the key. Lines without '=' or with an
        // empty key are skipped, including the empty piece after the final newline.
        for (const QByteArray &line : attributes.split('\n')) {
            const qsizetype eq = line.indexOf('=');
            if (eq > 0)
                write(dir.filePath(QStringLiteral("BAT0/") + QString::fromLatin1(line.left(eq))), line.mid(eq + 1));
        }
        QCOMPARE(summary(SysfsPowerSource::describe(SysfsPowerSupply::readAll(dir.path()))), expected);
    }

    void sysfsPollReportsOnlyChanges()
    {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("BAT0"))));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("AC"))));
        write(dir.filePath(QStringLiteral("BAT0/type")), "Battery\n");
        write(dir.filePath(QStringLiteral("BAT0/capacity")), "50\n");
        write(dir.filePath(QStringLiteral("AC/type")), "Mains\n");
        write(dir.filePath(QStringLiteral("AC/online")), "0\n");

        ManualScheduler scheduler;
        // Polls every 5 scheduler units.
        SysfsPowerSource source(dir.path(), scheduler, 5.0);
        int changes = 0;
        // Starting does not call back; the description is read directly afterwards.
        source.startWatching([&] { ++changes; });
        QCOMPARE(summary(source.description()), QStringLiteral("50|Battery Power|-|-"));

        scheduler.advance(5);
        // A poll that finds the same description reports nothing.
        QCOMPARE(changes, 0);
        write(dir.filePath(QStringLiteral("AC/online")), "1\n");
        scheduler.advance(5);
        // The next poll sees the mains supply come online, calls back once, and now reads AC.
        QCOMPARE(changes, 1);
        QCOMPARE(summary(source.description()), QStringLiteral("50|AC Power|-|-"));

        // Stopping cancels the queued poll, so the capacity change below is never seen.
        source.stopWatching();
        write(dir.filePath(QStringLiteral("BAT0/capacity")), "51\n");
        scheduler.advance(60);
        QCOMPARE(changes, 1);
        QCOMPARE(scheduler.pendingCount(), 0);
    }

    void sysfsWithoutABatteryDoesNotPoll()
    {
        ManualScheduler scheduler;
        // A tree with no battery, or a root that does not exist, schedules no poll at all.
        SysfsPowerSource source(kFixtures + QStringLiteral("desktop"), scheduler, 5.0);
        source.startWatching([] {});
        QCOMPARE(scheduler.pendingCount(), 0);
        SysfsPowerSource empty(kFixtures + QStringLiteral("no-such-tree"), scheduler, 5.0);
        empty.startWatching([] {});
        QCOMPARE(scheduler.pendingCount(), 0);
    }

    void upowerDisplayDevice_data()
    {
        const QVariantMap onBattery{{QStringLiteral("OnBattery"), true}};
        const QVariantMap onAC{{QStringLiteral("OnBattery"), false}};
        const QVariantMap noFlag;
        const double nan = std::numeric_limits<double>::quiet_NaN();

        QTest::addColumn<QVariantMap>("daemon");
        QTest::addColumn<QVariantMap>("device");
        QTest::addColumn<QString>("expected");
        // 41.6% rounds to 42, and 5400 seconds to empty become 90 minutes. UPower times of zero
        // appear as 0 rather than being left out.
        QTest::newRow("discharging") << onBattery << device(true, 2u, 41.6, 2u, Q_INT64_C(0), Q_INT64_C(5400))
                                     << "42|Battery Power|0|90";
        QTest::newRow("charging") << onAC << device(true, 2u, 57.0, 1u, Q_INT64_C(3900), Q_INT64_C(0))
                                  << "57|AC Power|65|0";
        // Without OnBattery, the device state alone decides the power source.
        QTest::newRow("state decides without OnBattery") << noFlag << device(true, 2u, 80.0, 4u)
                                                         << "80|AC Power|0|0";
        // An OnBattery that is not a boolean is ignored, and the state decides.
        QTest::newRow("OnBattery of the wrong type") << QVariantMap{{QStringLiteral("OnBattery"), QStringLiteral("no")}}
                                                     << device(true, 2u, 80.0, 2u) << "80|Battery Power|0|0";
        // These rows give no reading: a device that is not present, a type other than the
        // battery's, a percentage that is NaN, out of range or text, and IsPresent given as a
        // number.
        QTest::newRow("desktop: not present") << onAC << device(false, 0u, 0.0) << "none";
        QTest::newRow("UPS is not the machine's battery") << onAC << device(true, 3u, 100.0) << "none";
        QTest::newRow("NaN percentage") << onAC << device(true, 2u, nan) << "none";
        QTest::newRow("percentage out of range") << onAC << device(true, 2u, 1e12) << "none";
        QTest::newRow("percentage as text") << onAC << device(true, 2u, QStringLiteral("50")) << "none";
        QTest::newRow("present as number") << onAC << device(1, 2u, 50.0) << "none";
        // Times that are not integers are left out, while the rest of the reading stands.
        QTest::newRow("times of the wrong type") << onBattery
            << device(true, 2u, 50.0, 2u, QStringLiteral("x"), 1.5) << "50|Battery Power|-|-";
        QTest::newRow("empty reply") << QVariantMap() << QVariantMap() << "none";
    }

    void upowerDisplayDevice()
    {
        QFETCH(QVariantMap, daemon);
        QFETCH(QVariantMap, device);
        QFETCH(QString, expected);
        QCOMPARE(summary(UPowerPowerSource::describe(daemon, device)), expected);
    }

    void fallsBackToSysfsWithoutABus()
    {
        ManualScheduler scheduler;
        // A connection looked up by an unknown name is not connected, so the source takes the
        // files at once without waiting.
        LinuxPowerSource source(QDBusConnection(QStringLiteral("vorel-no-such-bus")),
                                kFixtures + QStringLiteral("laptop-charging"), scheduler);
        int changes = 0;
        source.startWatching([&] { ++changes; });
        QVERIFY(source.usesSysfs());
        QCOMPARE(changes, 0);  // the caller reads at once after starting
        // The fixture reading is 57% on AC with 65 minutes to full.
        QCOMPARE(summary(source.description()), QStringLiteral("57|AC Power|65|-"));
        source.stopWatching();
        // Stopping leaves no poll queued.
        QCOMPARE(scheduler.pendingCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPowerSources)
#include "tst_powersources.moc"
