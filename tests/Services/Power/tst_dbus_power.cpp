/*
 * Drives the Linux power sources and LowPowerMode against python3-dbusmock daemons and checks what
 * reaches the event log. Each test builds its own settings, bus, PowerEventLog, ManualScheduler,
 * source and PowerService, then changes the mock's properties. Because D-Bus replies and signals
 * arrive asynchronously, the tests wait with QTRY macros bounded at ten seconds. Sources are given
 * a sysfs fixture tree under kFixtures, so the tests can tell whether the daemon's answer or the
 * files' answer was used. The settings fakes are class members that are never reset here, so their
 * contents carry over between test functions.
 */
#include "Core/EventBus.h"
#include "Services/Power/LowPowerMode.h"
#include "Services/Power/Linux/LinuxPowerSource.h"
#include "Services/Power/Linux/UPowerPowerSource.h"
#include "Services/Power/PowerService.h"
#include "Settings/SettingsStore.h"
#include "fakes/DevicesDbusMock.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/ManualScheduler.h"
#include "fakes/PowerEventLog.h"

#include <QDBusConnection>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kMockInterface = QStringLiteral("org.freedesktop.DBus.Mock");
const QString kFixtures = QStringLiteral(VOREL_FIXTURES_DIR "/power/");

} // namespace

// UPower, its absence and power-profiles-daemon, served by python3-dbusmock on a private bus.
class TestDbusPower : public QObject {
    Q_OBJECT

    InMemoryDefaultsBackend m_backend;
    FakeLoginItem m_login;
    FakeSystemLog m_syslog;

    // Sets the mock UPower daemon's OnBattery flag and then reshapes its display device through
    // the mock interface. It returns false as soon as either step fails, so callers wrap it in
    // QVERIFY. toEmpty and toFull are in seconds, as the 1800 checked in
    // chargerPluggedAndUnplugged shows.
    bool setBattery(DevicesDbusMock &mock, bool onBattery, uint state, double pct, qlonglong toEmpty,
                    qlonglong toFull)
    {
        if (!mock.setProperty(UPowerPowerSource::kPath, UPowerPowerSource::kInterface,
                              QStringLiteral("OnBattery"), onBattery))
            return false;
        const QDBusMessage r = mock.call(
            UPowerPowerSource::kPath, kMockInterface, QStringLiteral("SetupDisplayDevice"),
            {2u, state, pct, pct, 100.0, 10.0, toEmpty, toFull, true, QString(), 1u});
        // Only a method reply counts as success; an error reply from the mock fails the calling
        // check.
        return r.type() == QDBusMessage::ReplyMessage;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Without the interpreter no mock daemon can be started, so the whole class is skipped
        // rather than failed.
        if (DevicesDbusMock::python().isEmpty())
            QSKIP("python3-dbusmock is not installed");
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }

    void chargerPluggedAndUnplugged()
    {
        DevicesDbusMock mock;
        // The mock's captured output is printed on failure to show why the daemon did not come up.
        QVERIFY2(mock.start(QStringLiteral("upower"), UPowerPowerSource::kService), qPrintable(mock.output()));
        QVERIFY(setBattery(mock, true, 2, 50.0, 3600, 0));

        SettingsStore settings(m_backend, m_login, m_syslog);
        EventBus bus;
        PowerEventLog log(bus);
        ManualScheduler scheduler;
        UPowerPowerSource source(QDBusConnection::sessionBus());
        PowerService service(source, bus, settings, scheduler);
        service.start();
        // The first reading arrives asynchronously; at 50% on battery it posts only the end of the
        // battery activity and no toast.
        QTRY_COMPARE_WITH_TIMEOUT(service.lastPercentage(), std::optional<int>(50), 10000);
        QCOMPARE(log.take(), QStringList{QStringLiteral("ended:battery.system")});

        // Plugging in updates the activity and shows the Charging toast with the same 50%; the
        // time remaining is the 1800 seconds to full just set.
        QVERIFY(setBattery(mock, false, 1, 50.0, 0, 1800));
        QTRY_VERIFY_WITH_TIMEOUT(log.lines().contains(QStringLiteral("updated:battery.system")), 10000);
        QCOMPARE(log.toasts(), QStringList{QStringLiteral("toast:bolt.fill|Charging|50%|2.5|1")});
        const auto &last = std::get<IslandEvent::ActivityUpdated>(log.events.last().value).activity;
        QCOMPARE(std::get<BatteryInfo>(last.payload).timeRemaining.value_or(0), 1800.0);
        // Drains the log so the unplug checks below see only what the unplug posts.
        log.take();

        QVERIFY(setBattery(mock, true, 2, 50.0, 3500, 0));
        // Waits for the toast first, then for wasCharging to flip, since both follow the same
        // asynchronous change.
        QTRY_VERIFY_WITH_TIMEOUT(!log.toasts().isEmpty(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(service.wasCharging(), std::optional<bool>(false), 10000);
        QCOMPARE(log.toasts(), QStringList{QStringLiteral("toast:bolt.slash.fill|Unplugged|50%|2.5|1")});
        QCOMPARE(log.lines().last(), QStringLiteral("ended:battery.system"));
        // On battery the activity is ended, never updated.
        QVERIFY(!log.lines().contains(QStringLiteral("updated:battery.system")));

        service.stop();
    }

    void batteryLessMachineStaysSilent()
    {
        DevicesDbusMock mock;  // the template's display device is not present
        QVERIFY(mock.start(QStringLiteral("upower"), UPowerPowerSource::kService));

        SettingsStore settings(m_backend, m_login, m_syslog);
        EventBus bus;
        PowerEventLog log(bus);
        ManualScheduler scheduler;
        // A sysfs tree with a battery proves UPower's answer is the one used.
        LinuxPowerSource source(QDBusConnection::sessionBus(), kFixtures + QStringLiteral("laptop-battery"),
                                scheduler);
        PowerService service(source, bus, settings, scheduler);
        service.start();
        // The daemon is reachable, so the source stays on D-Bus even though the fixture tree has a
        // battery; the daemon's empty answer wins.
        QVERIFY(!source.usesSysfs());
        // A fixed wait gives any asynchronous reply time to arrive before checking that nothing
        // was posted.
        QTest::qWait(300);
        QVERIFY(log.lines().isEmpty());
        QVERIFY(!service.lastPercentage());
        service.stop();
    }

    void fallsBackToSysfsWithoutTheDaemon()
    {
        SettingsStore settings(m_backend, m_login, m_syslog);
        EventBus bus;
        PowerEventLog log(bus);
        ManualScheduler scheduler;
        LinuxPowerSource source(QDBusConnection::sessionBus(), kFixtures + QStringLiteral("laptop-charging"),
                                scheduler);
        PowerService service(source, bus, settings, scheduler);
        service.start();
        // No mock daemon runs in this test, so the source has to switch to the laptop-charging
        // files.
        QTRY_VERIFY_WITH_TIMEOUT(source.usesSysfs(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(log.lines(), QStringList{QStringLiteral("updated:battery.system")}, 10000);
        service.stop();
        // Stopping must cancel the source's file poll, leaving nothing queued on the scheduler.
        QCOMPARE(scheduler.pendingCount(), 0);
    }

    // A daemon started after us (or restarted by an upgrade) takes over from the files, and
    // one that leaves hands back to them.
    void aDaemonThatComesLaterTakesOver()
    {
        SettingsStore settings(m_backend, m_login, m_syslog);
        EventBus bus;
        PowerEventLog log(bus);
        ManualScheduler scheduler;
        LinuxPowerSource source(QDBusConnection::sessionBus(), kFixtures + QStringLiteral("laptop-charging"),
                                scheduler);
        PowerService service(source, bus, settings, scheduler);
        service.start();
        QTRY_VERIFY_WITH_TIMEOUT(source.usesSysfs(), 10000);
        // 57 is the laptop-charging fixture's capacity and 64 below comes from the daemon, so the
        // percentage shows which answer is in use.
        QTRY_COMPARE_WITH_TIMEOUT(service.lastPercentage(), std::optional<int>(57), 10000);

        {
            DevicesDbusMock mock;
            QVERIFY2(mock.start(QStringLiteral("upower"), UPowerPowerSource::kService), qPrintable(mock.output()));
            QVERIFY(setBattery(mock, false, 1, 64.0, 0, 1800));
            QTRY_VERIFY_WITH_TIMEOUT(!source.usesSysfs(), 10000);
            QTRY_COMPARE_WITH_TIMEOUT(service.lastPercentage(), std::optional<int>(64), 10000);
            // The files are no longer polled.
            QCOMPARE(scheduler.pendingCount(), 0);
        }
        // Leaving the block destroys the mock, and the source is expected to return to the files
        // and their 57%.
        QTRY_VERIFY_WITH_TIMEOUT(source.usesSysfs(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(service.lastPercentage(), std::optional<int>(57), 10000);
        service.stop();
        QCOMPARE(scheduler.pendingCount(), 0);
    }

    void lowPowerModeFollowsTheProfile()
    {
        {
            // With no power-profiles daemon on the bus the mode reads as off.
            LowPowerMode absent(QDBusConnection::sessionBus());
            QTest::qWait(200);
            QVERIFY(!absent.isEnabled());
        }
        DevicesDbusMock mock;
        QVERIFY(mock.start(QStringLiteral("power_profiles_daemon"), LowPowerMode::kService,
                           QStringLiteral("{\"ActiveProfile\": \"power-saver\"}")));
        LowPowerMode mode(QDBusConnection::sessionBus());
        QTRY_VERIFY_WITH_TIMEOUT(mode.isEnabled(), 10000);

        // The spy is connected only after the mode is on, so its count covers the later changes
        // alone.
        QSignalSpy spy(&mode, &LowPowerMode::enabledChanged);
        QVERIFY(mock.setProperty(LowPowerMode::kPath, LowPowerMode::kInterface,
                                 QStringLiteral("ActiveProfile"), QStringLiteral("balanced")));
        QTRY_VERIFY_WITH_TIMEOUT(!mode.isEnabled(), 10000);
        QVERIFY(mock.setProperty(LowPowerMode::kPath, LowPowerMode::kInterface,
                                 QStringLiteral("ActiveProfile"), 7));  // wrong type: off
        // A wrong-typed value should cause no change, so a fixed wait is used instead of waiting
        // for one.
        QTest::qWait(200);
        QVERIFY(!mode.isEnabled());
        QVERIFY(mock.setProperty(LowPowerMode::kPath, LowPowerMode::kInterface,
                                 QStringLiteral("ActiveProfile"), QStringLiteral("power-saver")));
        QTRY_VERIFY_WITH_TIMEOUT(mode.isEnabled(), 10000);
        mock.stop();  // the daemon goes away: the mode is off
        QTRY_VERIFY_WITH_TIMEOUT(!mode.isEnabled(), 10000);
        // Three changes are expected: off at balanced, on at power-saver, and off when the daemon
        // stops. The integer write leaves the mode off and emits nothing.
        QCOMPARE(spy.count(), 3);
    }
};

QTEST_GUILESS_MAIN(TestDbusPower)
#include "tst_dbus_power.moc"
