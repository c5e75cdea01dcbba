// One Vorel per session, and the desktop's handles on it: run on a private session bus.

#include "App/ApplicationActions.h"
#include "App/ApplicationBusAdaptor.h"
#include "App/InstanceLock.h"
#include "App/SingleInstance.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <memory>
#include <cstdio>

namespace {

// The test binary doubles as an instance: `--instance <ms>` launches as the program does (the
// name on the session bus, backed by the lock), prints what it does ("run", "forwarded" or
// "ended"), and when it runs prints each activation and stays for <ms>.
int runInstance(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int stayMs = argc > 2 ? QByteArray(argv[2]).toInt() : 1000;
    auto *adaptor = new ApplicationBusAdaptor([] { std::puts("activated"); std::fflush(stdout); },
                                              [](const QString &) {}, &app);
    const SingleInstance::Launch launch = SingleInstance::launch(
        QDBusConnection::sessionBus(), adaptor, InstanceLock::pathFor(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS")));
    switch (launch.verdict) {
    case SingleInstance::Verdict::run:
        std::puts("run");
        std::fflush(stdout);
        QTimer::singleShot(stayMs, &app, &QCoreApplication::quit);
        return app.exec();
    case SingleInstance::Verdict::handedOver:
        std::puts("forwarded");
        return 0;
    case SingleInstance::Verdict::end:
        std::puts("ended");
        std::fputs(qPrintable(launch.message), stderr);
        return 1;
    }
    return 3;
}

QDBusMessage call(QDBusConnection &bus, const QString &method, const QVariantList &args)
{
    QDBusMessage m = QDBusMessage::createMethodCall(SingleInstance::serviceName(), SingleInstance::objectPath(),
                                                    QStringLiteral("org.freedesktop.Application"), method);
    m.setArguments(args);
    return bus.call(m, QDBus::BlockWithGui, 3000);
}

// A bus daemon of the test's own, which the test can stop, and which may refuse our name.
class OwnBus {
public:
    explicit OwnBus(bool refuseTheName)
    {
        const QString policy = refuseTheName
            ? QStringLiteral("<allow own=\"*\"/><deny own=\"%1\"/>").arg(SingleInstance::serviceName())
            : QStringLiteral("<allow own=\"*\"/>");
        QFile config(m_dir.filePath(QStringLiteral("bus.conf")));
        if (!config.open(QIODevice::WriteOnly))
            return;
        config.write(QStringLiteral(
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
            "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\"><busconfig><type>session</type>"
            "<listen>unix:dir=%1</listen><auth>EXTERNAL</auth><policy context=\"default\">"
            "<allow send_destination=\"*\"/><allow receive_sender=\"*\"/>%2</policy></busconfig>")
                         .arg(m_dir.path(), policy).toUtf8());
        config.close();
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                        QStringLiteral("--config-file=") + config.fileName()});
        if (m_daemon.waitForStarted(5000)) {
            while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(5000)) {}
            m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        }
    }
    ~OwnBus()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("own"));
        resume();
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }
    QDBusConnection connect() { return QDBusConnection::connectToBus(m_address, QStringLiteral("own")); }
    QString address() const { return m_address; }
    void pause() { ::kill(pid_t(m_daemon.processId()), SIGSTOP); }
    // Gone the way a crash goes: its socket is left where the address points.
    void kill()
    {
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
    void resume() { ::kill(pid_t(m_daemon.processId()), SIGCONT); }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
};

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

    QStringList m_ran;
    int m_activations = 0;
    // Where the launches keep their lock: the test's own, whatever runs in the user's session.
    QTemporaryDir m_runtime;

    // An instance on the test's bus, or on the bus at busAddress when one is given: kUnsetBus
    // leaves the address out, for the default bus in XDG_RUNTIME_DIR (and no display, so that
    // nothing starts a bus of its own).
    static inline const QString kUnsetBus = QStringLiteral("unset");
    QProcess *startInstance(int stayMs, const QString &busAddress = {})
    {
        auto *p = new QProcess(this);
        if (!busAddress.isEmpty()) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            if (busAddress == kUnsetBus) {
                environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
                environment.remove(QStringLiteral("DISPLAY"));
            } else {
                environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
            }
            p->setProcessEnvironment(environment);
        }
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--instance"), QString::number(stayMs)});
        return p;
    }

    // The default bus's address in the test's runtime folder, where no bus runs.
    QString absentBus() const { return QStringLiteral("unix:path=") + m_runtime.filePath(QStringLiteral("bus")); }

    // Ways to spell the address of the bus whose socket is at `path`, as launches of one
    // session may find it in their environments: with the server's guid or without it,
    // through `.`, and (for the default bus) not at all.
    static QStringList spellingsOf(const QString &path, bool isDefaultBus)
    {
        const QFileInfo socket(path);
        QStringList spellings = {QStringLiteral("unix:path=%1,guid=0123456789abcdef0123456789abcdef").arg(path),
                                 QStringLiteral("unix:path=") + path,
                                 QStringLiteral("unix:path=%1/./%2").arg(socket.path(), socket.fileName())};
        if (isDefaultBus)
            spellings << kUnsetBus;
        return spellings;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }

    // Two launches at the same moment: one island, and the other hands over to it.
    void twoLaunchesAtOnceGiveOneInstance()
    {
        for (int round = 0; round < 3; ++round) {
            QProcess *a = startInstance(1500);
            QProcess *b = startInstance(1500);
            QVERIFY(a->waitForFinished(10000));
            QVERIFY(b->waitForFinished(10000));
            const QByteArray outA = a->readAllStandardOutput();
            const QByteArray outB = b->readAllStandardOutput();
            const int primaries = int(outA.contains("run")) + int(outB.contains("run"));
            const int forwarded = int(outA.contains("forwarded")) + int(outB.contains("forwarded"));
            QCOMPARE(primaries, 1);
            QCOMPARE(forwarded, 1);
            // The running one was asked to activate (it opens its settings).
            QVERIFY((outA.contains("run") ? outA : outB).contains("activated"));
        }
    }

    // The bus drops the name of a process that died and the kernel its lock, so neither a crash
    // nor an ordinary end blocks the next start, with a bus or without one.
    void anInstanceThatEndedDoesNotBlockTheNext_data()
    {
        QTest::addColumn<bool>("withBus");
        QTest::addColumn<bool>("crash");
        QTest::newRow("killed, session bus") << true << true;
        QTest::newRow("killed, no bus") << false << true;
        QTest::newRow("ended, no bus") << false << false;
    }

    void anInstanceThatEndedDoesNotBlockTheNext()
    {
        QFETCH(bool, withBus);
        QFETCH(bool, crash);
        const QString bus = withBus ? QString() : absentBus();
        QProcess *first = startInstance(crash ? 60000 : 200, bus);
        QVERIFY(first->waitForReadyRead(10000));
        QVERIFY(first->readAllStandardOutput().contains("run"));
        if (crash)
            first->kill();
        QVERIFY(first->waitForFinished(5000));
        QProcess *second = startInstance(200, bus);
        QVERIFY(second->waitForFinished(10000));
        QVERIFY(second->readAllStandardOutput().contains("run"));
    }

    // Without a bus to ask, the lock decides: of many launches at once, one runs and every
    // other ends, says why and fails, whichever way each launch's environment spells the bus.
    void manyLaunchesWithoutABusRunOneIsland_data()
    {
        QTest::addColumn<bool>("killedDaemon");
        QTest::newRow("nothing at the address") << false;
        QTest::newRow("a killed bus daemon") << true;
    }

    void manyLaunchesWithoutABusRunOneIsland()
    {
        QFETCH(bool, killedDaemon);
        OwnBus own(false);
        QString bus = absentBus();
        if (killedDaemon) {
            bus = own.address();
            QVERIFY(!bus.isEmpty());
            own.kill();
        }
        const QString socket = bus.section(QLatin1Char('='), 1).section(QLatin1Char(','), 0, 0);
        QVERIFY2(bus.startsWith(QLatin1String("unix:path=")) && !socket.isEmpty(), qPrintable(bus));
        const QStringList spellings = spellingsOf(socket, !killedDaemon);
        constexpr int kLaunches = 24;
        QList<QProcess *> launches;
        QList<QByteArray> outputs(kLaunches);
        QObject listening;
        for (int i = 0; i < kLaunches; ++i) {
            QProcess *launch = startInstance(60000, spellings.at(i % spellings.size()));
            connect(launch, &QProcess::readyReadStandardOutput, &listening,
                    [&outputs, i, launch] { outputs[i] += launch->readAllStandardOutput(); });
            launches << launch;
        }
        // Settled once each has ended or runs: the island stays until the test ends it, so a
        // launch that starts late still finds it.
        const auto settled = [&] {
            int n = 0;
            for (int i = 0; i < kLaunches; ++i)
                n += int(launches.at(i)->state() == QProcess::NotRunning || outputs.at(i).contains("run"));
            return n;
        };
        QTRY_COMPARE_WITH_TIMEOUT(settled(), kLaunches, 30000);
        int runs = 0;
        for (int i = 0; i < kLaunches; ++i) {
            QProcess *launch = launches.at(i);
            if (outputs.at(i).contains("run")) {
                ++runs;
                launch->kill();
                launch->waitForFinished(5000);
                continue;
            }
            outputs[i] += launch->readAllStandardOutput();
            QCOMPARE(outputs.at(i).trimmed(), QByteArray("ended"));
            QCOMPARE(launch->exitCode(), 1);
            const QByteArray error = launch->readAllStandardError();
            QVERIFY2(error.contains("already running"), error.constData());
        }
        QCOMPARE(runs, 1);
    }

    // The program itself, where the bus cannot hand over: no bus to ask while the lock is
    // held, a bus daemon that has stopped, and a socket that takes the connection and never
    // answers. The launch ends within the bus's time limit, says why and fails.
    void theProgramEndsWhereTheBusCannotHandOver_data()
    {
        QTest::addColumn<QString>("bus");
        QTest::addColumn<QString>("message");
        QTest::newRow("no bus, lock held") << "absent" << "Vorel is already running";
        QTest::newRow("stopped daemon") << "stopped" << "did not answer";
        QTest::newRow("silent socket") << "silent" << "did not answer";
    }

    void theProgramEndsWhereTheBusCannotHandOver()
    {
        QFETCH(QString, bus);
        QFETCH(QString, message);
        OwnBus own(false);
        QLocalServer silent;
        std::unique_ptr<InstanceLock> held;
        QString address;
        if (bus == QLatin1String("absent")) {
            address = absentBus();
            held = std::make_unique<InstanceLock>(InstanceLock::pathFor(address));
            QCOMPARE(held->state(), InstanceLock::State::taken);
        } else if (bus == QLatin1String("stopped")) {
            address = own.address();
            QVERIFY(!address.isEmpty());
            own.pause();
        } else {
            QVERIFY(silent.listen(m_runtime.filePath(QStringLiteral("silent-bus"))));
            address = QStringLiteral("unix:path=") + silent.fullServerName();
        }
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VOREL_PROGRAM));
        QVERIFY2(program.waitForFinished(15000), "the launch did not end within 15 s");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        const QString error = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    // A bus that is there but refuses the name, or stops answering while it is asked for,
    // cannot tell whether an island runs already: the claim fails, says why and leaves
    // nothing served. The lock decides then: held by another process, the launch ends and
    // says why; free, the launch runs holding it, and serves the object should the name come.
    void aBusThatFailsTheRequestLeavesItToTheLock_data()
    {
        QTest::addColumn<bool>("refuseTheName");
        QTest::addColumn<QString>("error");
        QTest::newRow("refused by the bus's policy") << true << "org.freedesktop.DBus.Error.AccessDenied";
        QTest::newRow("no answer in time") << false << "org.freedesktop.DBus.Error.NoReply";
    }

    void aBusThatFailsTheRequestLeavesItToTheLock()
    {
        QFETCH(bool, refuseTheName);
        QFETCH(QString, error);
        OwnBus own(refuseTheName);
        QDBusConnection bus = own.connect();
        QVERIFY(bus.isConnected());
        if (!refuseTheName)
            own.pause();
        QObject adaptorParent;
        auto *adaptor = new ApplicationBusAdaptor([] {}, [](const QString &) {}, &adaptorParent);
        const SingleInstance::Claim claim = SingleInstance::claim(bus, adaptor, {}, 300);
        QCOMPARE(claim.outcome, SingleInstance::Outcome::failed);
        QVERIFY2(claim.error.startsWith(error), qPrintable(claim.error));
        QVERIFY(bus.objectRegisteredAt(SingleInstance::objectPath()) == nullptr);

        const QString lockPath = m_runtime.filePath(QStringLiteral("failing-bus.lock"));
        {
            InstanceLock island(lockPath);
            QCOMPARE(island.state(), InstanceLock::State::taken);
            const SingleInstance::Launch launch = SingleInstance::launch(bus, adaptor, lockPath, {}, 300);
            QCOMPARE(launch.verdict, SingleInstance::Verdict::end);
            QVERIFY2(launch.message.contains(QLatin1String("already running")) && launch.message.contains(error),
                     qPrintable(launch.message));
            QVERIFY(bus.objectRegisteredAt(SingleInstance::objectPath()) == nullptr);
        }
        const SingleInstance::Launch launch = SingleInstance::launch(bus, adaptor, lockPath, {}, 300);
        QCOMPARE(launch.verdict, SingleInstance::Verdict::run);
        QVERIFY(launch.lock && launch.lock->state() == InstanceLock::State::taken);
        QCOMPARE(InstanceLock(lockPath).state(), InstanceLock::State::heldElsewhere);
        QVERIFY(bus.objectRegisteredAt(SingleInstance::objectPath()) == adaptor);
    }

    // The status menu's actions by name; Open never reads its addresses; unknown actions and
    // calls of the wrong shape run nothing.
    void actionsAndMalformedCalls()
    {
        QDBusConnection server = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("server"));
        QDBusConnection client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("client"));
        auto *adaptor = new ApplicationBusAdaptor([this] { ++m_activations; },
                                                  [this](const QString &id) { m_ran << id; }, this);
        QCOMPARE(SingleInstance::claim(server, adaptor).outcome, SingleInstance::Outcome::primary);

        for (const ApplicationActions::Action &a : ApplicationActions::all()) {
            const QDBusMessage reply = call(client, QStringLiteral("ActivateAction"),
                                            {a.name, QVariant::fromValue(QVariantList()), QVariantMap()});
            QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        }
        QTRY_COMPARE(m_ran, (QStringList{"openSettings", "showOnboarding", "showFeedback", "toggleHidden", "quit"}));

        m_ran.clear();
        QCOMPARE(call(client, QStringLiteral("ActivateAction"),
                      {QStringLiteral("rm -rf ~"), QVariant::fromValue(QVariantList()), QVariantMap()}).type(),
                 QDBusMessage::ErrorMessage);
        QCOMPARE(call(client, QStringLiteral("ActivateAction"), {42}).type(), QDBusMessage::ErrorMessage);
        QCOMPARE(call(client, QStringLiteral("Open"),
                      {QStringList{QStringLiteral("file:///etc/passwd")}, QVariantMap()}).type(),
                 QDBusMessage::ReplyMessage);
        QTRY_COMPARE(m_activations, 1);
        QCOMPARE(call(client, QStringLiteral("Activate"), {QVariantMap()}).type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE(m_activations, 2);
        QTest::qWait(50);
        QVERIFY(m_ran.isEmpty());

        server.unregisterObject(SingleInstance::objectPath());
        server.interface()->unregisterService(SingleInstance::serviceName());
        QDBusConnection::disconnectFromBus(QStringLiteral("server"));
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    }
};

int main(int argc, char **argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--instance")
        return runInstance(argc, argv);
    QCoreApplication app(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dbus_singleinstance.moc"
