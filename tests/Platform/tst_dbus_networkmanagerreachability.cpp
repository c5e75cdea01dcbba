// The network watch over a NetworkManager served by python3-dbusmock on a private bus: one that
// never answers, and one whose state changes; and over a sender of its own holding the name,
// whose signals have the wrong shape.

#include "Platform/Linux/NetworkManagerReachability.h"
#include "fakes/DevicesDbusMock.h"
#include "fakes/StallMeter.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

namespace {

using Reachability = NetworkManagerReachability;

// NetworkManager's overall states.
constexpr uint kAsleep = 10, kDisconnected = 20, kDisconnecting = 30, kConnecting = 40, kLocal = 50,
               kSite = 60, kGlobal = 70, kUnknown = 0;
// What the test's own listener notes for a signal that is not one NMState.
constexpr uint kNotAState = 9999;

bool setState(DevicesDbusMock &daemon, uint state, bool announce = true)
{
    if (!daemon.setProperty(Reachability::kPath, Reachability::kInterface, QStringLiteral("State"), state))
        return false;
    if (!announce)
        return true;
    const QDBusMessage r = daemon.call(Reachability::kPath, QStringLiteral("org.freedesktop.DBus.Mock"),
                                       QStringLiteral("EmitSignal"),
                                       {Reachability::kInterface, QStringLiteral("StateChanged"), QStringLiteral("u"),
                                        QVariantList{QVariant::fromValue(state)}});
    return r.type() == QDBusMessage::ReplyMessage;
}

} // namespace

class TestDbusNetworkManagerReachability : public QObject {
    Q_OBJECT

    QList<uint> m_heard;

public Q_SLOTS:
    // The daemon's signals as the test hears them, beside the watch on the same connection.
    void heard(const QDBusMessage &signal)
    {
        m_heard << (signal.signature() == QLatin1String("u") ? signal.arguments().constFirst().toUInt() : kNotAState);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QDBusConnection::sessionBus().connect(Reachability::kService, Reachability::kPath,
                                                      Reachability::kInterface, QStringLiteral("StateChanged"),
                                                      this, SLOT(heard(QDBusMessage))));
    }

    // A StateChanged of any other shape from the daemon's name is no state: the program goes
    // on, nothing changes, and the next well-formed one is followed.
    void aSignalOfTheWrongShapeIsIgnored()
    {
        const QString senderName = QStringLiteral("networkmanager-sender");
        QDBusConnection sender = QDBusConnection::connectToBus(QDBusConnection::SessionBus, senderName);
        // The name goes again whatever happens here: the tests after this one serve it.
        const auto release = qScopeGuard([&sender, senderName] {
            sender.unregisterService(Reachability::kService);
            QDBusConnection::disconnectFromBus(senderName);
        });
        QTRY_VERIFY_WITH_TIMEOUT(sender.registerService(Reachability::kService), 10000);
        const auto send = [&sender](const QVariantList &arguments) {
            QDBusMessage signal = QDBusMessage::createSignal(Reachability::kPath, Reachability::kInterface,
                                                             QStringLiteral("StateChanged"));
            signal.setArguments(arguments);
            return sender.send(signal);
        };
        QDBusArgument structure;
        structure.beginStructure();
        structure << kDisconnected;
        structure.endStructure();
        // Each says "disconnected" in its way: were it taken, the next "global" would be a return.
        const QList<QVariantList> shapes{
            {QVariant::fromValue(structure)},
            {QVariant::fromValue(QList<uint>{kDisconnected})},
            {QVariantMap{{QStringLiteral("State"), kDisconnected}}},
            {QStringLiteral("20")},
            {QVariant::fromValue(QDBusVariant(kDisconnected))},
            {kDisconnected, kDisconnected},
            {},
        };

        Reachability reachability(QDBusConnection::sessionBus());
        QSignalSpy returns(&reachability, &NetworkReachability::cameOnline);
        // The connection learns the name's new owner on the main thread, and drops the
        // owner's signals until then.
        QTRY_VERIFY_WITH_TIMEOUT((send({kGlobal}), m_heard.contains(kGlobal)), 10000);
        // Whatever of those is still on its way comes before this one.
        QVERIFY(send({kSite}));
        QTRY_VERIFY_WITH_TIMEOUT(!m_heard.isEmpty() && m_heard.constLast() == kSite, 10000);
        for (qsizetype i = 0; i < shapes.size(); ++i) {
            m_heard.clear();
            QVERIFY(send(shapes.at(i)));
            QVERIFY(send({kGlobal}));
            QTRY_COMPARE_WITH_TIMEOUT(m_heard, (QList<uint>{kNotAState, kGlobal}), 10000);
            QVERIFY(reachability.isOnline());
            QCOMPARE(returns.count(), int(i));
            QVERIFY(send({kDisconnected}));
            QTRY_VERIFY_WITH_TIMEOUT(!reachability.isOnline(), 10000);
            QVERIFY(send({kGlobal}));
            QTRY_COMPARE_WITH_TIMEOUT(returns.count(), int(i) + 1, 10000);
        }

    }

    // A daemon that owns its name but never answers costs the main thread nothing, before or
    // after the first read gives up; the network reads as online meanwhile. Once it speaks
    // again, its changes are followed.
    void aSilentDaemonHoldsNothingUp()
    {
        if (DevicesDbusMock::python().isEmpty())
            QSKIP("python3-dbusmock is not installed");
        DevicesDbusMock daemon;
        QVERIFY2(daemon.start(QStringLiteral("networkmanager"), Reachability::kService), qPrintable(daemon.output()));
        QVERIFY(daemon.freeze());

        StallMeter meter;
        meter.start();
        Reachability reachability(QDBusConnection::sessionBus());
        QSignalSpy returns(&reachability, &NetworkReachability::cameOnline);
        QTest::qWait(Reachability::kReadTimeoutMs + 500);
        // A read that waited for its answer would hold the thread for the read's whole
        // time-out; a shorter gap is the machine's own scheduling, however busy it is.
        const qint64 worst = meter.worstMs();
        QVERIFY2(worst < Reachability::kReadTimeoutMs,
                 qPrintable(QStringLiteral("the main thread waited %1 ms").arg(worst)));
        QVERIFY(reachability.isOnline());
        QCOMPARE(returns.count(), 0);

        daemon.thaw();
        QVERIFY(setState(daemon, kDisconnected));
        QTRY_VERIFY_WITH_TIMEOUT(!reachability.isOnline(), 10000);
        QVERIFY(setState(daemon, kGlobal));
        QTRY_COMPARE_WITH_TIMEOUT(returns.count(), 1, 10000);
        QVERIFY(reachability.isOnline());
    }

    // Only a return from no network announces itself; a change between kinds of connection,
    // or a connection still being made, does not.
    void onlyAReturnFromOfflineCounts_data()
    {
        QTest::addColumn<uint>("initial");
        QTest::addColumn<QList<uint>>("changes");
        QTest::addColumn<int>("returns");
        QTest::newRow("site and global") << kGlobal << QList<uint>{kSite, kGlobal, kLocal, kGlobal} << 0;
        QTest::newRow("read offline, then global") << kDisconnected << QList<uint>{kGlobal} << 1;
        QTest::newRow("asleep, then local") << kAsleep << QList<uint>{kLocal, kSite} << 1;
        QTest::newRow("through connecting") << kGlobal << QList<uint>{kDisconnecting, kDisconnected, kConnecting, kSite, kGlobal} << 1;
        QTest::newRow("flapping") << kGlobal << QList<uint>{kDisconnected, kGlobal, kDisconnected, kGlobal, kAsleep, kSite} << 3;
        QTest::newRow("unknown, then global") << kUnknown << QList<uint>{kGlobal} << 0;
    }

    void onlyAReturnFromOfflineCounts()
    {
        QFETCH(uint, initial);
        QFETCH(QList<uint>, changes);
        QFETCH(int, returns);
        if (DevicesDbusMock::python().isEmpty())
            QSKIP("python3-dbusmock is not installed");
        DevicesDbusMock daemon;
        QVERIFY2(daemon.start(QStringLiteral("networkmanager"), Reachability::kService), qPrintable(daemon.output()));
        QVERIFY(setState(daemon, initial, false));

        Reachability reachability(QDBusConnection::sessionBus());
        QSignalSpy spy(&reachability, &NetworkReachability::cameOnline);
        if (Reachability::readingOf(initial) == Reachability::Reading::offline)
            QTRY_VERIFY_WITH_TIMEOUT(!reachability.isOnline(), 10000);
        m_heard.clear();
        for (uint state : changes)
            QVERIFY(setState(daemon, state));
        // Both hear the daemon's signals in the order it sent them: once the test has heard
        // the last one, so has the watch.
        QTRY_COMPARE_WITH_TIMEOUT(m_heard, changes, 10000);
        QCOMPARE(spy.count(), returns);
        QCOMPARE(reachability.isOnline(), Reachability::readingOf(changes.last()) != Reachability::Reading::offline);
    }
};

QTEST_GUILESS_MAIN(TestDbusNetworkManagerReachability)
#include "tst_dbus_networkmanagerreachability.moc"
