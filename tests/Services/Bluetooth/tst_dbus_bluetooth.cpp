/*
 * Integration test of the real BluezConnectionSource against a BlueZ mock served by
 * python3-dbusmock, checking the toasts BluetoothService posts and that the debug trace holds
 * symbols but no names or addresses. The mock is driven through its org.bluez.Mock methods, and
 * every outcome is awaited with QTRY macros because D-Bus signals arrive asynchronously.
 * ActivityEngine runs only so that queued toasts reach the trace, which is pointed at a temporary
 * file first and set back to its default at the end. The test waits until the source is watching
 * and seeded before connecting any device.
 */
#include "Core/ActivityEngine.h"
#include "Core/DebugTrace.h"
#include "Core/EventBus.h"
#include "Services/Bluetooth/BluetoothService.h"
#include "Services/Bluetooth/Linux/BluezConnectionSource.h"
#include "fakes/DevicesDbusMock.h"
#include "fakes/ManualScheduler.h"
#include "fakes/PowerEventLog.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString kBluezMock = QStringLiteral("org.bluez.Mock");
const QString kAdapter = QStringLiteral("/org/bluez/hci0");
// kPods is added with a name. kNameless is added with its address in dashed form as its only name,
// so it gets no display name.
const QString kPods = QStringLiteral("AA:BB:CC:DD:EE:01");
const QString kNameless = QStringLiteral("AA:BB:CC:DD:EE:02");
} // namespace

// Connection toasts from a BlueZ served by python3-dbusmock on a private bus.
class TestDbusBluetooth : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // DevicesDbusMock finds no interpreter when python3-dbusmock is absent, and then the whole
        // case is skipped.
        if (DevicesDbusMock::python().isEmpty())
            QSKIP("python3-dbusmock is not installed");
    }

    void connectAndDisconnectToasts()
    {
        QTemporaryDir dir;
        DebugTrace::setPath(dir.filePath(QStringLiteral("trace.log")));

        DevicesDbusMock bluez;
        QVERIFY2(bluez.start(QStringLiteral("bluez5"), QStringLiteral("org.bluez")), qPrintable(bluez.output()));
        // Returns true only on a method reply, so an error reply from the mock fails the QVERIFY.
        auto mock = [&](const QString &method, const QVariantList &args) {
            const QDBusMessage r = bluez.call(QStringLiteral("/"), kBluezMock, method, args);
            return r.type() == QDBusMessage::ReplyMessage;
        };
        QVERIFY(mock(QStringLiteral("AddAdapter"), {QStringLiteral("hci0"), QStringLiteral("Laptop")}));
        QVERIFY(mock(QStringLiteral("AddDevice"), {QStringLiteral("hci0"), kPods, QStringLiteral("Office AirPods Pro")}));

        EventBus bus;
        PowerEventLog log(bus);
        ManualScheduler scheduler;
        ActivityEngine engine(bus, scheduler);  // traces every toast it queues
        engine.start();
        BluezConnectionSource source(QDBusConnection::sessionBus());
        BluetoothService service(source, bus, scheduler);
        service.start();
        scheduler.runDue();
        QVERIFY(source.isWatching());
        // Seeding is asynchronous; it is given up to 10 s.
        QTRY_VERIFY_WITH_TIMEOUT(source.isSeeded(), 10000);

        QVERIFY(mock(QStringLiteral("ConnectDevice"), {QStringLiteral("hci0"), kPods}));
        QTRY_COMPARE_WITH_TIMEOUT(log.toasts(),
                                  QStringList{QStringLiteral("toast:airpods.pro|Office AirPods Pro connected|-|2.5|1")},
                                  10000);

        // A device whose only name is its address appears already connected.
        QVERIFY(mock(QStringLiteral("AddDevice"), {QStringLiteral("hci0"), kNameless, QStringLiteral("AA-BB-CC-DD-EE-02")}));
        QVERIFY(mock(QStringLiteral("ConnectDevice"), {QStringLiteral("hci0"), kNameless}));
        QTRY_COMPARE_WITH_TIMEOUT(log.toasts().size(), 2, 10000);
        // With no usable name the toast uses the fallback symbol and title.
        QCOMPARE(log.toasts().last(), QStringLiteral("toast:wave.3.right.circle|Bluetooth Device connected|-|2.5|1"));

        // Turning the feature off keeps the announced devices' disconnect toasts.
        service.stop();
        // The service is stopped, but the already announced AirPods still give their disconnection
        // toast.
        QVERIFY(mock(QStringLiteral("DisconnectDevice"), {QStringLiteral("hci0"), kPods}));
        QTRY_COMPARE_WITH_TIMEOUT(log.toasts().size(), 3, 10000);
        // Disconnection toasts use the bluetooth.slash symbol and their own fixed format.
        QCOMPARE(log.toasts().last(), QStringLiteral("toast:bluetooth.slash|Office AirPods Pro disconnected|-|2|0"));
        QVERIFY(mock(QStringLiteral("ConnectDevice"), {QStringLiteral("hci0"), kPods}));  // not listening

        // Removing the other device counts as its disconnection; then nothing is left to watch.
        const QDBusMessage removed = bluez.call(
            kAdapter, QStringLiteral("org.bluez.Adapter1"), QStringLiteral("RemoveDevice"),
            {QVariant::fromValue(QDBusObjectPath(kAdapter + QStringLiteral("/dev_AA_BB_CC_DD_EE_02")))});
        QCOMPARE(removed.type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE_WITH_TIMEOUT(log.toasts().size(), 4, 10000);
        QCOMPARE(log.toasts().last(), QStringLiteral("toast:bluetooth.slash|Bluetooth Device disconnected|-|2|0"));
        // After the removal no announced device is left, so the source stops watching.
        QTRY_VERIFY_WITH_TIMEOUT(!source.isWatching(), 10000);
        QTest::qWait(200);
        // The 200 ms pause would let a late toast from the ConnectDevice after stop arrive; the
        // count stays at four.
        QCOMPARE(log.toasts().size(), 4);

        QFile trace(DebugTrace::path());
        QVERIFY(trace.open(QIODevice::ReadOnly));
        const QByteArray text = trace.readAll();
        // The toasts reach the trace by their symbol: neither a device's name nor its address.
        QVERIFY(text.contains("engine: toast enqueued airpods.pro"));
        QVERIFY(!text.contains("Office AirPods"));
        // The address is checked in all three spellings used here: colons, dashes, and the
        // underscores of the object path.
        QVERIFY(!text.contains("AA:BB") && !text.contains("AA-BB") && !text.contains("AA_BB"));
        // The trace path is global, so it is set back for whatever runs next.
        DebugTrace::setPath(DebugTrace::defaultPath());
    }
};

QTEST_GUILESS_MAIN(TestDbusBluetooth)
#include "tst_dbus_bluetooth.moc"
