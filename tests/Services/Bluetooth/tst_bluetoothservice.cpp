/*
 * Unit tests for the Bluetooth connection toasts, run on fakes in place of the bus and timers. The
 * symbol rule and the BlueZ display-name rule are checked as data-driven pure functions. In the
 * two scenarios, BluezConnectionSourceFake feeds BluetoothService, which posts toasts to an
 * EventBus that PowerEventLog records. Time moves only through ManualScheduler::runDue. The
 * service registers with the source on a deferred task, so due tasks must run after start before
 * the fake's connect calls reach it.
 */
#include "Core/EventBus.h"
#include "Services/Bluetooth/BluetoothActivityProvider.h"
#include "Services/Bluetooth/BluetoothService.h"
#include "Services/Bluetooth/Linux/BluezDeviceProperties.h"
#include "fakes/BluezConnectionSourceFake.h"
#include "fakes/ManualScheduler.h"
#include "fakes/PowerEventLog.h"

#include <QTest>

namespace {
// A single object path is the device key in both scenarios, so each disconnect matches the connect
// before it.
const QString kHeadphones = QStringLiteral("/org/bluez/hci0/dev_1");
// The expected log line for a connection toast: the device's symbol and title filled into a fixed
// format.
QString connected(const QString &icon, const QString &title)
{
    return QStringLiteral("toast:%1|%2|-|2.5|1").arg(icon, title);
}
// Disconnection toasts take the bluetooth.slash symbol whatever the device is.
QString disconnected(const QString &title)
{
    return QStringLiteral("toast:bluetooth.slash|%1|-|2|0").arg(title);
}
} // namespace

class TestBluetoothService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void symbols_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("pro inside a longer name") << "Office AirPods Pro" << "airpods.pro";
        QTest::newRow("max") << "AirPods Max" << "airpods.max";
        QTest::newRow("plain") << "AirPods" << "airpods";
        // With no space before Pro the name gets the plain airpods symbol, so "Pro" inside a word
        // is not enough.
        QTest::newRow("no space before Pro") << "AirPodsPro" << "airpods";
        QTest::newRow("keyboard") << "Magic Keyboard" << "keyboard";
        QTest::newRow("mouse, any case") << "MX MOUSE" << "magicmouse";
        QTest::newRow("anything else") << "Speaker" << "wave.3.right.circle";
        // A null name reaches symbol() as std::nullopt and falls back the same way as an unknown
        // name.
        QTest::newRow("no name") << QString() << "wave.3.right.circle";
    }

    void symbols()
    {
        QFETCH(QString, name);
        QFETCH(QString, symbol);
        // isNull, not isEmpty, picks the row, so only the "no name" row becomes nullopt.
        QCOMPARE(BluetoothService::symbol(name.isNull() ? std::nullopt : std::optional(name)), symbol);
    }

    void bluezNames_data()
    {
        QTest::addColumn<QVariantMap>("device");
        QTest::addColumn<QString>("name");  // null: none
        QTest::newRow("alias wins") << QVariantMap{{"Alias", "Desk Phones"}, {"Name", "WH-1000XM4"}} << "Desk Phones";
        // An alias that is only the device address in dashed form is passed over for Name.
        QTest::newRow("address alias falls to name")
            << QVariantMap{{"Alias", "AA-BB-CC-DD-EE-FF"}, {"Name", "Speaker"}} << "Speaker";
        QTest::newRow("address only") << QVariantMap{{"Alias", "AA-BB-CC-DD-EE-FF"}} << QString();
        // Non-string values give no name; the 5 is not turned into text.
        QTest::newRow("wrong types") << QVariantMap{{"Alias", 5}, {"Name", QVariantList{}}} << QString();
        QTest::newRow("blank") << QVariantMap{{"Alias", "  "}} << QString();
    }

    void bluezNames()
    {
        QFETCH(QVariantMap, device);
        QFETCH(QString, name);
        const auto got = BluezDeviceProperties::displayName(device);
        QCOMPARE(got.value_or(QString()), name);
        // The first compare cannot tell an empty name from no name; this one checks that no value
        // is returned exactly for the null rows.
        QCOMPARE(got.has_value(), !name.isNull());
    }

    void connectDisconnectConnectGivesThreeToasts()
    {
        EventBus bus;
        PowerEventLog log(bus);
        ManualScheduler scheduler;
        BluezConnectionSourceFake source;
        BluetoothService service(source, bus, scheduler);
        BluetoothActivityProvider provider(QStringLiteral("Bluetooth"), service);
        // A default-constructed provider reports the same name.
        QCOMPARE(BluetoothActivityProvider().name(), QStringLiteral("Bluetooth"));

        provider.start();
        provider.start();  // a second start does nothing
        QVERIFY(!source.isRegisteredForConnections());  // registered a main-loop turn later
        scheduler.runDue();
        // The repeated start gave only one registration.
        QCOMPARE(source.registrations, 1);

        source.connect(kHeadphones, QStringLiteral("Office AirPods Pro"));
        source.disconnect(kHeadphones, QStringLiteral("Office AirPods Pro"));
        source.disconnect(kHeadphones, QStringLiteral("Office AirPods Pro"));  // one-shot
        // With no name the toast uses the fallback symbol and "Bluetooth Device" as title.
        source.connect(kHeadphones, std::nullopt);
        QCOMPARE(log.take(), (QStringList{connected("airpods.pro", "Office AirPods Pro connected"),
                                          disconnected("Office AirPods Pro disconnected"),
                                          connected("wave.3.right.circle", "Bluetooth Device connected")}));
        QVERIFY(source.onDisconnected.contains(kHeadphones));  // made again at the second connect
    }

    void stopKeepsPendingDisconnections()
    {
        EventBus bus;
        PowerEventLog log(bus);
        ManualScheduler scheduler;
        BluezConnectionSourceFake source;
        BluetoothService service(source, bus, scheduler);

        service.start();
        service.stop();
        scheduler.runDue();  // the deferred registration sees the stop
        QCOMPARE(source.registrations, 0);

        service.start();
        scheduler.runDue();
        source.connect(kHeadphones, QStringLiteral("Studio Headphones"));
        // After stop the service takes no new connections, but the disconnect handler already set
        // for the headphones stays.
        service.stop();
        QVERIFY(!source.isRegisteredForConnections());
        source.connect(QStringLiteral("/other"), QStringLiteral("Magic Keyboard"));
        source.disconnect(kHeadphones, QStringLiteral("Studio Headphones"));
        // Two toasts: the headphones' connect and their disconnect; the keyboard, connected after
        // stop, gives none.
        QCOMPARE(log.toasts().size(), 2);
        QCOMPARE(log.toasts().last(), disconnected("Studio Headphones disconnected"));
    }
};

QTEST_GUILESS_MAIN(TestBluetoothService)
#include "tst_bluetoothservice.moc"
