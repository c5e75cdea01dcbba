// One Vorel per session, and the desktop's handles on it: run on a private session bus.

#include "App/ApplicationActions.h"
#include "App/ApplicationBusAdaptor.h"
#include "App/SingleInstance.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>

namespace {

// The test binary doubles as an instance: `--instance <ms>` claims the name, prints the
// outcome, and when primary prints each activation and stays for <ms>.
int runInstance(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int stayMs = argc > 2 ? QByteArray(argv[2]).toInt() : 1000;
    auto *adaptor = new ApplicationBusAdaptor([] { std::puts("activated"); std::fflush(stdout); },
                                              [](const QString &) {}, &app);
    const auto outcome = SingleInstance::claim(QDBusConnection::sessionBus(), adaptor).outcome;
    switch (outcome) {
    case SingleInstance::Outcome::primary:
        std::puts("primary");
        std::fflush(stdout);
        QTimer::singleShot(stayMs, &app, &QCoreApplication::quit);
        return app.exec();
    case SingleInstance::Outcome::forwarded:
        std::puts("forwarded");
        return 0;
    case SingleInstance::Outcome::unreachable:
        std::puts("unreachable");
        return 1;
    case SingleInstance::Outcome::failed:
        std::puts("failed");
        return 1;
    case SingleInstance::Outcome::noBus:
        std::puts("nobus");
        return 2;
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
    void pause() { ::kill(pid_t(m_daemon.processId()), SIGSTOP); }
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

    QProcess *startInstance(int stayMs)
    {
        auto *p = new QProcess(this);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--instance"), QString::number(stayMs)});
        return p;
    }

private Q_SLOTS:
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
            const int primaries = int(outA.contains("primary")) + int(outB.contains("primary"));
            const int forwarded = int(outA.contains("forwarded")) + int(outB.contains("forwarded"));
            QCOMPARE(primaries, 1);
            QCOMPARE(forwarded, 1);
            // The running one was asked to activate (it opens its settings).
            QVERIFY((outA.contains("primary") ? outA : outB).contains("activated"));
        }
    }

    // The bus drops the name of a process that died, so a crash never blocks the next start.
    void aKilledInstanceDoesNotBlockTheNext()
    {
        QProcess *first = startInstance(60000);
        QVERIFY(first->waitForReadyRead(10000));
        QVERIFY(first->readAllStandardOutput().contains("primary"));
        first->kill();
        QVERIFY(first->waitForFinished(5000));
        QProcess *second = startInstance(200);
        QVERIFY(second->waitForFinished(10000));
        QVERIFY(second->readAllStandardOutput().contains("primary"));
    }

    // A bus that is there but refuses the name, or stops answering while it is asked for,
    // leaves the launch unable to tell whether an island runs already: it is neither told to
    // run as the island nor to run without the guard, and it is told why.
    void aBusThatFailsTheRequestEndsTheLaunch_data()
    {
        QTest::addColumn<bool>("refuseTheName");
        QTest::addColumn<QString>("error");
        QTest::newRow("refused by the bus's policy") << true << "org.freedesktop.DBus.Error.AccessDenied";
        QTest::newRow("no answer in time") << false << "org.freedesktop.DBus.Error.NoReply";
    }

    void aBusThatFailsTheRequestEndsTheLaunch()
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
        // Nothing is left served on the bus.
        QVERIFY(bus.objectRegisteredAt(SingleInstance::objectPath()) == nullptr);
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
