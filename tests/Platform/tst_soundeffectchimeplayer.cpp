/*
 * Checks the chime player on a machine with no working sound server. The bundled chimes are small
 * WAV resources, loading fails without any log output, and names outside the known set load
 * nothing.
 */
#include "Platform/Linux/SoundEffectChimePlayer.h"

#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Messages caught by record while the test's handler is installed; g_mutex guards them because a
// message handler may be called from any thread.
QStringList g_messages;
QMutex g_mutex;

void record(QtMsgType, const QMessageLogContext &, const QString &message)
{
    QMutexLocker lock(&g_mutex);
    g_messages.append(message);
}

} // namespace

// The chimes on a machine without a sound server, as in CI: nothing plays and nothing is said.
class TestSoundEffectChimePlayer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chimesAreOursInTheResources_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("end of work") << "Glass";
        QTest::newRow("end of a break") << "Ping";
    }

    void chimesAreOursInTheResources()
    {
        QFETCH(QString, name);
        QFile file(SoundEffectChimePlayer::resourcePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A canonical WAV header is 44 bytes, with RIFF at offset 0 and WAVE at offset 8.
        const QByteArray header = file.read(44);
        QVERIFY(header.startsWith("RIFF"));
        QCOMPARE(header.mid(8, 4), QByteArray("WAVE"));
        // Short: a chime, not a tune.
        QVERIFY(file.size() < 200 * 1024);
    }

    void noSoundServerMeansSilence_data()
    {
        QTest::addColumn<QByteArray>("pulseServer");
        QTest::newRow("no server socket") << QByteArray();
        QTest::newRow("a server that does not answer") << QByteArray("unix:/nonexistent/pulse/native");
    }

    void noSoundServerMeansSilence()
    {
        QFETCH(QByteArray, pulseServer);
        QTemporaryDir runtime;
        // An empty runtime directory leaves no default server socket to find, and PULSE_SERVER is
        // either cleared or pointed at a path that does not exist.
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        if (pulseServer.isEmpty())
            qunsetenv("PULSE_SERVER");
        else
            qputenv("PULSE_SERVER", pulseServer);
        g_messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(record);
        SoundEffectChimePlayer player;
        const auto glass = player.load(QStringLiteral("Glass"));
        const auto ping = player.load(QStringLiteral("Ping"));
        QCoreApplication::processEvents();
        // The previous handler is restored before the checks, so any failure reports through the
        // usual output.
        qInstallMessageHandler(previous);
        QVERIFY(!glass);
        QVERIFY(!ping);
        QVERIFY2(g_messages.isEmpty(), qPrintable(g_messages.join('\n')));
    }

    void unknownNamesLoadNothing_data()
    {
        QTest::addColumn<QString>("name");
        // Empty, unlisted and path-like names all return nothing.
        QTest::newRow("empty") << "";
        QTest::newRow("not ours") << "Basso";
        QTest::newRow("a path") << "../sounds/Glass";
    }

    void unknownNamesLoadNothing()
    {
        QFETCH(QString, name);
        SoundEffectChimePlayer player;
        QVERIFY(!player.load(name));
    }
};

QTEST_GUILESS_MAIN(TestSoundEffectChimePlayer)
#include "tst_soundeffectchimeplayer.moc"
