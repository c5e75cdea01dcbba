/*
 * Runs DevicesService end to end against BlueZ and UPower mocks that DevicesDbusMock starts on the
 * session bus, with a ManualScheduler whose advance() triggers each poll. The three Linux sources
 * read that bus (and a sysfs fixture directory) and feed the service, which publishes activity
 * events on the EventBus; PowerEventLog records them as lines and keeps the events for their
 * payloads. Each scan ends with scanFinished, so every start() or advance() is followed by a wait
 * on that spy before the log is read. Mock objects must be set up before the scan that should see
 * them.
 */
#include "Core/EventBus.h"
#include "Services/Devices/DevicesService.h"
#include "Services/Devices/Linux/BluezPairedDeviceSource.h"
#include "Services/Devices/Linux/LinuxHidBatterySource.h"
#include "Services/Devices/Linux/UPowerDeviceReportSource.h"
#include "fakes/DevicesDbusMock.h"
#include "fakes/ManualScheduler.h"
#include "fakes/PowerEventLog.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>

namespace {
// kBluezMock is the bluez template's own control interface (AddAdapter, PairDevice and the like),
// kMock the generic dbusmock interface used for AddProperties and the UPower template's methods.
const QString kBluezMock = QStringLiteral("org.bluez.Mock");
const QString kMock = QStringLiteral("org.freedesktop.DBus.Mock");
const QString kPhone = QStringLiteral("AA:BB:CC:DD:EE:01");
const QString kHeadset = QStringLiteral("AA:BB:CC:DD:EE:02");
// Builds a BlueZ device path, e.g. "AA:BB:CC:DD:EE:01" becomes
// "/org/bluez/hci0/dev_AA_BB_CC_DD_EE_01"; the copy is needed because replace() works in place and
// address is const.
QString devicePath(const QString &address)
{
    return QStringLiteral("/org/bluez/hci0/dev_") + QString(address).replace(QLatin1Char(':'), QLatin1Char('_'));
}
} // namespace

// The devices activity from BlueZ (paired devices, Battery1) and UPower (the report), both
// served by python3-dbusmock on a private bus.
class TestDbusDevices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (DevicesDbusMock::python().isEmpty())
            QSKIP("python3-dbusmock is not installed");
    }

    void pairedPhoneAndConnectedHeadset()
    {
        DevicesDbusMock bluez;
        QVERIFY2(bluez.start(QStringLiteral("bluez5"), QStringLiteral("org.bluez")), qPrintable(bluez.output()));
        // Every control call goes to the root object; only a reply message counts, so an error
        // reply from the mock fails the QVERIFY around it.
        auto mock = [&](const QString &method, const QVariantList &args) {
            return bluez.call(QStringLiteral("/"), kBluezMock, method, args).type() == QDBusMessage::ReplyMessage;
        };
        const QString hci0 = QStringLiteral("hci0");
        QVERIFY(mock(QStringLiteral("AddAdapter"), {hci0, QStringLiteral("Laptop")}));
        QVERIFY(mock(QStringLiteral("AddDevice"), {hci0, kPhone, QStringLiteral("Anna\u2019s Phone")}));
        QVERIFY(mock(QStringLiteral("PairDevice"), {hci0, kPhone, 5898764}));
        QVERIFY(bluez.setProperty(devicePath(kPhone), QStringLiteral("org.bluez.Device1"), QStringLiteral("Class"),
                                  QVariant::fromValue(5898764u)));  // a phone's Class of Device
        QVERIFY(mock(QStringLiteral("AddDevice"), {hci0, kHeadset, QStringLiteral("Studio Headset")}));
        QVERIFY(mock(QStringLiteral("PairDevice"), {hci0, kHeadset, 0}));
        QVERIFY(mock(QStringLiteral("ConnectDevice"), {hci0, kHeadset}));
        // Battery1 is added through the generic AddProperties on the headset's own path, with
        // Percentage as a byte, which is how BlueZ types it.
        QVERIFY(bluez.call(devicePath(kHeadset), kMock, QStringLiteral("AddProperties"),
                           {QStringLiteral("org.bluez.Battery1"),
                            QVariantMap{{QStringLiteral("Percentage"), QVariant::fromValue<uchar>(64)}}})
                    .type() == QDBusMessage::ReplyMessage);

        EventBus bus;
        PowerEventLog log(bus);
        ManualScheduler scheduler;
        const QDBusConnection session = QDBusConnection::sessionBus();
        BluezPairedDeviceSource paired(session);
        UPowerDeviceReportSource report(session);  // no UPower yet: the report reads empty
        // The HID source's sysfs side reads a fixture directory.
        LinuxHidBatterySource hid(session, QStringLiteral(VOREL_FIXTURES_DIR "/power/desktop"));
        DevicesService service(paired, report, hid, bus, scheduler);
        QSignalSpy scans(&service, &DevicesService::scanFinished);

        service.start();
        QVERIFY(scans.wait(15000));
        // The first scan publishes exactly one update.
        QCOMPARE(log.lines(), QStringList{QStringLiteral("updated:devices.connected")});
        // Reads the payload of the last event only, so it reflects the newest update; std::get
        // throws if that event is not ActivityUpdated, which is why it is not used after stop().
        auto devices = [&] {
            const auto &a = std::get<IslandEvent::ActivityUpdated>(log.events.last().value).activity;
            return std::get<DevicesPayload>(a.payload).devices;
        };
        QCOMPARE(devices().size(), 2);
        // The connected headset sorts before the phone, whose link is down.
        const ConnectedDeviceInfo headset = devices().at(0);
        QCOMPARE(headset.name, QStringLiteral("Studio Headset"));
        QCOMPARE(headset.id, kHeadset);
        QVERIFY(headset.isLinkActive);
        QCOMPARE(headset.battery, std::optional<int>(64));  // from Battery1
        QCOMPARE(headset.isCharging, std::optional<bool>());
        const ConnectedDeviceInfo phone = devices().at(1);
        QCOMPARE(phone.name, QStringLiteral("Anna\u2019s Phone"));
        QCOMPARE(phone.kind, ConnectedDeviceInfo::Kind::iphone);
        QVERIFY(!phone.isLinkActive);
        QVERIFY(!phone.battery);

        // UPower comes up with the headset charging: the next report poll takes its reading.
        DevicesDbusMock upower;
        QVERIFY(upower.start(QStringLiteral("upower"), QStringLiteral("org.freedesktop.UPower")));
        // The model has different case and a trailing space, yet still matches "Studio Headset"
        // through the matching key; 70 is the level the test expects to win.
        const QDBusMessage added = upower.call(QStringLiteral("/org/freedesktop/UPower"), kMock,
                                               QStringLiteral("AddChargingBattery"),
                                               {QStringLiteral("headset"), QStringLiteral("studio headset "), 70.0,
                                                qlonglong(600)});
        QCOMPARE(added.type(), QDBusMessage::ReplyMessage);
        const QVariantMap accessory{{QStringLiteral("Type"), QVariant::fromValue(17u)},
                                    {QStringLiteral("PowerSupply"), false}};
        // The new device's path is the first argument of AddChargingBattery's reply.
        QCOMPARE(upower.call(QStringLiteral("/org/freedesktop/UPower"), kMock, QStringLiteral("SetDeviceProperties"),
                             {QVariant::fromValue(QDBusObjectPath(added.arguments().value(0).toString())), accessory})
                     .type(),
                 QDBusMessage::ReplyMessage);

        // The loop counts from 2 because start() ran the first scan; the two lines asserted below
        // show that these three polls added one update between them, so polls that change nothing
        // publish nothing.
        for (int poll = 2; poll <= 4; ++poll) {
            scheduler.advance(DevicesService::kPollInterval);
            QVERIFY(scans.wait(15000));
        }
        QCOMPARE(log.lines().size(), 2);
        // The UPower report now wins over Battery1's 64.
        QCOMPARE(devices().at(0).battery, std::optional<int>(70));
        QCOMPARE(devices().at(0).isCharging, std::optional<bool>(true));

        // The headset goes: only the phone is left.
        QVERIFY(mock(QStringLiteral("DisconnectDevice"), {hci0, kHeadset}));
        scheduler.advance(DevicesService::kPollInterval);
        QVERIFY(scans.wait(15000));
        QCOMPARE(devices().size(), 1);
        QCOMPARE(devices().at(0).name, QStringLiteral("Anna\u2019s Phone"));

        service.stop();
        QCOMPARE(log.lines().last(), QStringLiteral("ended:devices.connected"));
    }

    // No BlueZ or UPower is started here and the sysfs directory does not exist: the scan still
    // finishes, and publishes nothing at all.
    void noBluetoothStackListsNothing()
    {
        EventBus bus;
        PowerEventLog log(bus);
        ManualScheduler scheduler;
        const QDBusConnection session = QDBusConnection::sessionBus();
        BluezPairedDeviceSource paired(session);
        UPowerDeviceReportSource report(session);
        LinuxHidBatterySource hid(session, QStringLiteral("/nonexistent"));
        DevicesService service(paired, report, hid, bus, scheduler);
        QSignalSpy scans(&service, &DevicesService::scanFinished);
        service.start();
        QVERIFY(scans.wait(15000));
        QVERIFY(log.lines().isEmpty());
        service.stop();
    }
};

QTEST_GUILESS_MAIN(TestDbusDevices)
#include "tst_dbus_devices.moc"
