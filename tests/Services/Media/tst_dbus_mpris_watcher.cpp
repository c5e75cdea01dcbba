#include "Core/EventBus.h"
#include "Services/Media/Linux/MprisMediaKeyPoster.h"
#include "Services/Media/Linux/MprisPlayerWatcher.h"
#include "Services/Media/Linux/MprisScriptHost.h"
#include "Services/Media/MediaApps.h"
#include "Services/Media/MediaReplyParser.h"
#include "Services/Media/MediaScripts.h"
#include "Services/Media/MediaService.h"
#include "Settings/SettingsStore.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/ManualScheduler.h"
#include "fakes/MediaFakeArtworkLoader.h"
#include "fakes/MprisFakePlayer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QDBusConnectionInterface>
#include <QMutex>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QThread>
#include <QTest>
#include <atomic>
#include <memory>
#include <vector>

namespace {

// The media service over the real MPRIS host, on a manual clock that the test moves a second
// of each second it waits, as the application's clock would.
struct WatcherRig {
    InMemoryDefaultsBackend defaults;
    FakeLoginItem loginItem;
    FakeSystemLog systemLog;
    SettingsStore settings{defaults, loginItem, systemLog};
    ManualScheduler scheduler;
    EventBus bus;
    MprisScriptHost host;
    MprisMediaKeyPoster keys{QDBusConnection::sessionBus()};
    MediaFakeArtworkLoader artwork;
    MediaService service{host, keys, artwork, settings, scheduler, bus};

    explicit WatcherRig(int timeoutMs = MprisBus::kDefaultTimeoutMs)
        : host(QDBusConnection::sessionBus(), timeoutMs)
    {
        service.start();
    }

    // Waits seconds of real time, moving the service's clock along.
    void live(double seconds)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < qint64(seconds * 1000)) {
            QTest::qWait(100);
            scheduler.advance(0.1);
        }
    }
};

// How many times the process's threads of this name have gone to sleep so far (each sleep
// ends in a wake-up).
long long threadSleeps(const QByteArray &name)
{
    long long sleeps = 0;
    for (const QString &task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != name)
            continue;
        QFile status(QStringLiteral("/proc/self/task/%1/status").arg(task));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:"))
                sleeps += line.mid(24).trimmed().toLongLong();
        }
    }
    return sleeps;
}

// How many askings fit in a span of the quiet player's growing waits, the first at its start.
int quietAskingsIn(qint64 spanMs)
{
    int askings = 1;
    qint64 at = 0;
    for (qint64 wait = MprisPlayerWatcher::kQuietRefreshMs; at + wait <= spanMs;
         wait = std::min(2 * wait, MprisPlayerWatcher::kLongestQuietRefreshMs)) {
        at += wait;
        ++askings;
    }
    return askings;
}

// The titles a host's cache showed for a player, each time the watcher wrote it.
struct TitlesSeen {
    QMutex mutex;
    QStringList titles;

    void follow(MprisScriptHost &host, const QString &busName)
    {
        QObject::connect(&host.watcher(), &MprisPlayerWatcher::playerUpdated, &host.watcher(),
                         [this, &host, busName](const QString &name) {
                             if (name != busName)
                                 return;
                             const auto player = host.cache().player(name);
                             QMutexLocker lock(&mutex);
                             if (player && (titles.isEmpty() || titles.last() != player->state.title))
                                 titles.append(player->state.title);
                         }, Qt::DirectConnection);
    }
    QStringList all()
    {
        QMutexLocker lock(&mutex);
        return titles;
    }
};

QVariantMap hugeMetadata(const QString &title, qsizetype size)
{
    return {{QStringLiteral("xesam:title"), title},
            {QStringLiteral("xesam:comment"), QStringList{QString(size, u'c')}},
            {QStringLiteral("xesam:lyrics"), QString(size, u'l')},
            {QStringLiteral("mpris:length"), qlonglong(200'000'000)}};
}

} // namespace

// How the MPRIS watcher follows players that announce their changes, players that do not,
// and players that misbehave (never answering, answering megabytes, signalling without end),
// on a private session bus with fake players of ours.
class TestMprisWatcher : public QObject {
    Q_OBJECT

private:
    QThread m_playerThread;
    MprisFakePlayerSet m_players{m_playerThread};

    MprisFakePlayer *addPlayer(const QString &name, const QString &identity = QString())
    {
        return m_players.add(name, identity);
    }

    // Waits until the player's askings have stopped for a moment (its answers and the
    // position asked after a change).
    static void settle(const MprisFakePlayer *player)
    {
        for (int asked = -1; asked != player->getCount();) {
            asked = player->getCount();
            QTest::qWait(300);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        m_playerThread.start();
    }
    void cleanup() { m_players.clear(); }
    void cleanupTestCase()
    {
        m_playerThread.quit();
        m_playerThread.wait();
    }

    // A paused player that has announced a change of its state is followed on its signals
    // alone; one that never has is asked once a second while it plays and now and then
    // otherwise, and nothing runs on any clock for media once only announcing players are left.
    void onlyPlayersThatNeverAnnouncedAreAskedAgain()
    {
        auto *quietPaused = addPlayer(QStringLiteral("quietpaused"));
        quietPaused->setSignalling(false);
        quietPaused->setTrack(QStringLiteral("Q1"), {}, 200, QStringLiteral("/q1"), QStringLiteral("Paused"));
        auto *quietPlaying = addPlayer(QStringLiteral("quietplaying"));
        quietPlaying->setSignalling(false);
        quietPlaying->setTrack(QStringLiteral("Q2"), {}, 200, QStringLiteral("/q2"));
        // Spotify: shown first, and with no artwork to fetch.
        auto *announcing = addPlayer(QStringLiteral("spotify"));
        announcing->setTrack(QStringLiteral("A"), {}, 200, QStringLiteral("/a"));

        WatcherRig rig;
        QTRY_VERIFY(rig.host.cache().size() == 3);
        rig.live(0.3);
        announcing->setPlayerProperty(QStringLiteral("PlaybackStatus"), QStringLiteral("Paused"));
        QTRY_VERIFY(!rig.host.cache().player(announcing->busName())->state.isPlaying());
        settle(announcing);

        const int announcingBefore = announcing->getCount();
        const int pausedBefore = quietPaused->getCount();
        const int playingBefore = quietPlaying->getCount();
        rig.live(3.5);
        QCOMPARE(announcing->getCount(), announcingBefore);
        const int paused = quietPaused->getCount() - pausedBefore;
        const int playing = quietPlaying->getCount() - playingBefore;
        QVERIFY2(paused <= 2, qPrintable(QString::number(paused)));
        QVERIFY2(playing >= 3 && playing <= 5, qPrintable(QString::number(playing)));

        // The quiet ones go: nothing is left to ask, and no clock runs; the watcher's thread
        // sleeps.
        m_players.dropFirst(2);
        QTRY_COMPARE(rig.host.cache().size(), 1);
        rig.live(0.5);
        const long long sleeps = threadSleeps("mpris-watcher");
        rig.live(2.5);
        QCOMPARE(announcing->getCount(), announcingBefore);
        QCOMPARE(rig.scheduler.pendingCount(), 0);
        QVERIFY2(threadSleeps("mpris-watcher") - sleeps <= 1, qPrintable(QString::number(threadSleeps("mpris-watcher") - sleeps)));
    }

    // While it plays, a player is followed on its signals alone only once it has announced a
    // new track: one that announced only its first track, or only its state, is still asked
    // once a second, so the tracks it changes without a signal show.
    void aPlayingPlayerIsFollowedOnSignalsOnceItAnnouncedANewTrack_data()
    {
        QTest::addColumn<bool>("firstTrack");  // announces its first track; else its state only
        QTest::newRow("its first track announced") << true;
        QTest::newRow("only its state announced") << false;
    }

    void aPlayingPlayerIsFollowedOnSignalsOnceItAnnouncedANewTrack()
    {
        QFETCH(bool, firstTrack);
        auto *player = addPlayer(QStringLiteral("partial"));
        if (!firstTrack)
            player->setTrack(QStringLiteral("First"), {}, 200, QStringLiteral("/first"), QStringLiteral("Paused"));
        MprisScriptHost host(QDBusConnection::sessionBus());
        const QString name = player->busName();
        QTRY_VERIFY(host.cache().player(name));
        if (firstTrack)
            player->setTrack(QStringLiteral("First"), {}, 200, QStringLiteral("/first"));
        else
            player->setPlayerProperty(QStringLiteral("PlaybackStatus"), QStringLiteral("Playing"));
        QTRY_VERIFY(host.cache().player(name)->state.isPlaying()
                    && host.cache().player(name)->state.title == QLatin1String("First"));

        player->setSignalling(false);
        for (int i = 1; i <= 3; ++i) {
            const QString title = QStringLiteral("Unannounced %1").arg(i);
            player->setTrack(title, {}, 200, QStringLiteral("/u%1").arg(i));
            QTRY_COMPARE_WITH_TIMEOUT(host.cache().player(name)->state.title, title, 5000);
        }

        // A new track announced: followed on its signals, not asked while it plays. Announced
        // just after an asking, so that no answer crosses the signal.
        const int before = player->getAllCount();
        QTRY_VERIFY(player->getAllCount() > before);
        QTest::qWait(50);
        player->setSignalling(true);
        player->setTrack(QStringLiteral("Announced"), {}, 200, QStringLiteral("/announced"));
        QTRY_COMPARE(host.cache().player(name)->state.title, QStringLiteral("Announced"));
        QTest::qWait(300);
        const int asked = player->getAllCount();
        QTest::qWait(2500);
        QCOMPARE(player->getAllCount(), asked);
    }

    // A paused player that has never announced anything is asked after growing waits, not
    // every few seconds; at once when it sends any signal, and when the island is opened.
    void aQuietPausedPlayerIsAskedAfterGrowingWaits()
    {
        auto *player = addPlayer(QStringLiteral("quiet"));
        player->setSignalling(false);
        player->setTrack(QStringLiteral("Resting"), {}, 200, QStringLiteral("/r"), QStringLiteral("Paused"));
        WatcherRig rig;
        QElapsedTimer span;
        span.start();
        QTRY_VERIFY(rig.host.cache().player(player->busName()));
        rig.live(14);
        const int asked = player->getAllCount();
        const int allowed = quietAskingsIn(span.elapsed());
        qInfo("asked %d times in %lld ms (at most %d)", asked, span.elapsed(), allowed);
        QVERIFY2(asked >= 2 && asked <= allowed, qPrintable(QStringLiteral("%1 > %2").arg(asked).arg(allowed)));

        // Any signal, here of its volume: the next asking, seconds away, comes at once.
        const int beforeSignal = player->getAllCount();
        player->emitPropertiesChanged({{QStringLiteral("Volume"), 0.5}});
        QTRY_VERIFY_WITH_TIMEOUT(player->getAllCount() > beforeSignal, 2500);

        // The island opened.
        const int beforeOpen = player->getAllCount();
        rig.service.islandOpened();
        QTRY_VERIFY_WITH_TIMEOUT(player->getAllCount() > beforeOpen, 2500);
    }

    // A player that answers with megabytes is kept small (only what a reading uses), is asked
    // again only for the single properties a reading needs, never for the whole set or a
    // property that was oversized, and never holds a reader up while its answer is read. A
    // track it changes without a signal still shows when the megabytes are beside it.
    void aPlayerAnsweringMegabytesIsAskedOnlyForWhatAReadingNeeds_data()
    {
        QTest::addColumn<bool>("inTrack");  // the megabytes in its track's metadata
        QTest::newRow("in its track") << true;
        QTest::newRow("beside its track") << false;
    }

    void aPlayerAnsweringMegabytesIsAskedOnlyForWhatAReadingNeeds()
    {
        QFETCH(bool, inTrack);
        auto *player = addPlayer(QStringLiteral("spotify"));
        player->setSignalling(false);
        if (inTrack) {
            player->setPlayerProperty(QStringLiteral("Metadata"), hugeMetadata(QStringLiteral("Big"), 5'000'000));
        } else {
            player->setTrack(QStringLiteral("Big"), {}, 200, QStringLiteral("/big"));
            player->setPlayerProperty(QStringLiteral("Lyrics"), QString(5'000'000, u'l'));
        }
        player->setPlayerProperty(QStringLiteral("PlaybackStatus"), QStringLiteral("Playing"));

        WatcherRig rig(5000);
        QTRY_VERIFY_WITH_TIMEOUT(rig.host.cache().player(player->busName())
                                     && rig.host.cache().player(player->busName())->complete, 10'000);
        const int wholeBefore = player->getAllCount();
        if (!inTrack)
            player->setTrack(QStringLiteral("Next"), {}, 200, QStringLiteral("/next"));
        const QString shown = inTrack ? QStringLiteral("Big||") : QStringLiteral("Next||");
        bool seen = false;
        qint64 longestRead = 0;
        QElapsedTimer span;
        span.start();
        while (span.elapsed() < 6000) {
            QElapsedTimer read;
            read.start();
            const auto reply = rig.host.run(MediaScripts::spotifyRead());
            longestRead = std::max(longestRead, read.elapsed());
            QVERIFY(reply);
            seen = seen || reply->startsWith(shown);
            QTest::qWait(5);
            rig.scheduler.advance(0.005);
        }
        qInfo("asked the whole set %d times, its track %d times in 6 s; longest read %lld ms",
              player->getAllCount() - wholeBefore, player->getCountOf(QStringLiteral("Metadata")), longestRead);
        QVERIFY2(longestRead < 100, qPrintable(QString::number(longestRead)));
        QCOMPARE(player->getAllCount(), wholeBefore);
        if (inTrack)
            QVERIFY2(player->getCountOf(QStringLiteral("Metadata")) <= 1,
                     qPrintable(QString::number(player->getCountOf(QStringLiteral("Metadata")))));
        QVERIFY(seen);
        QVERIFY(rig.host.cache().player(player->busName())->state.isPlaying());
    }

    // A player whose signals bring megabytes is not listened to for a while, as one that
    // signals too fast: what it signals is not read, it is asked on the clock meanwhile, and a
    // player beside it is still read at once.
    void aPlayerSignallingMegabytesIsNotListenedTo()
    {
        auto *normal = addPlayer(QStringLiteral("normal"));
        normal->setTrack(QStringLiteral("Normal 0"), {}, 200, QStringLiteral("/n0"));
        auto *big = addPlayer(QStringLiteral("big"));
        big->setTrack(QStringLiteral("Asked 0"), {}, 200, QStringLiteral("/a0"));
        MprisScriptHost host(QDBusConnection::sessionBus());
        TitlesSeen seen;
        seen.follow(host, big->busName());
        QTRY_COMPARE(host.cache().size(), 2);

        big->setSignalling(false);
        for (int i = 1; i <= 6; ++i) {
            // Its answers are small; its signals are not.
            big->setTrack(QStringLiteral("Asked %1").arg(i), {}, 200, QStringLiteral("/a%1").arg(i));
            big->emitPropertiesChanged(
                {{QStringLiteral("Metadata"), hugeMetadata(QStringLiteral("Signalled %1").arg(i), 1'500'000)}});
            const QString next = QStringLiteral("Normal %1").arg(i);
            normal->setTrack(next, {}, 200, QStringLiteral("/n%1").arg(i));
            QTRY_COMPARE_WITH_TIMEOUT(host.cache().player(normal->busName())->state.title, next, 3000);
            QTest::qWait(300);
        }
        QTRY_COMPARE_WITH_TIMEOUT(host.cache().player(big->busName())->state.title, QStringLiteral("Asked 6"), 5000);
        const QStringList titles = seen.all();
        qInfo("%s", qPrintable(titles.join(QStringLiteral(", "))));
        QVERIFY2(titles.filter(QStringLiteral("Signalled")).isEmpty(), qPrintable(titles.join(QStringLiteral(", "))));
    }

    // mpv (with its MPRIS plugin) started paused before the island has nothing to announce: it
    // is asked after growing waits, as the bus shows.
    void aPausedMpvIsAskedAfterGrowingWaits()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("mpv")).isEmpty())
            QSKIP("needs mpv");
        // Loaded from the system's scripts folder as installed, else named.
        QStringList arguments{QStringLiteral("--ao=null"), QStringLiteral("--vo=null"), QStringLiteral("--pause"),
                              QStringLiteral("--no-terminal")};
        if (!QFile::exists(QStringLiteral("/etc/mpv/scripts/mpris.so"))) {
            if (!QFile::exists(QStringLiteral("/usr/lib/mpv-mpris/mpris.so")))
                QSKIP("needs mpv-mpris (/usr/lib/mpv-mpris/mpris.so)");
            arguments << QStringLiteral("--script=/usr/lib/mpv-mpris/mpris.so");
        }
        arguments << QStringLiteral("av://lavfi:sine=frequency=440:duration=3600");
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-monitor")).isEmpty())
            QSKIP("needs dbus-monitor");
        QProcess mpv;
        mpv.start(QStringLiteral("mpv"), arguments);
        const auto stopMpv = qScopeGuard([&mpv] {
            mpv.kill();
            mpv.waitForFinished();
        });
        QVERIFY2(mpv.waitForStarted(), "mpv did not start");
        const QString name = QStringLiteral("org.mpris.MediaPlayer2.mpv");
        QTRY_VERIFY_WITH_TIMEOUT(QDBusConnection::sessionBus().interface()->isServiceRegistered(name).value(), 20'000);
        QTest::qWait(2000);  // its file opened and announced before the island comes

        QProcess monitor;
        monitor.start(QStringLiteral("dbus-monitor"),
                      {QStringLiteral("--session"),
                       QStringLiteral("type='method_call',interface='org.freedesktop.DBus.Properties',member='GetAll'")});
        const auto stopMonitor = qScopeGuard([&monitor] {
            monitor.kill();
            monitor.waitForFinished();
        });
        QVERIFY2(monitor.waitForStarted(), "dbus-monitor did not start");
        QTest::qWait(500);

        WatcherRig rig;
        QElapsedTimer span;
        span.start();
        QTRY_VERIFY_WITH_TIMEOUT(rig.host.cache().player(name) && rig.host.cache().player(name)->complete, 5000);
        QVERIFY(!rig.host.cache().player(name)->state.isPlaying());
        rig.live(20);
        QTest::qWait(200);
        const int asked = int(monitor.readAllStandardOutput().count("member=GetAll"));
        const int allowed = quietAskingsIn(span.elapsed());
        qInfo("mpv asked %d times in %lld ms (at most %d)", asked, span.elapsed(), allowed);
        QVERIFY2(asked >= 1 && asked <= allowed, qPrintable(QStringLiteral("%1 > %2").arg(asked).arg(allowed)));
    }

    // Names that take their bus name and never answer do not fill the players' places: a
    // player that comes after them and answers is read.
    void namesThatNeverAnswerHoldNoPlace()
    {
        for (int i = 0; i < MprisPlayerCache::kMaxPlayers; ++i)
            addPlayer(QStringLiteral("hung%1").arg(i, 2, 10, QLatin1Char('0')))->setSilent(true);
        MprisScriptHost host(QDBusConnection::sessionBus(), 200);
        QTest::qWait(100);
        auto *real = addPlayer(QStringLiteral("zreal"), QStringLiteral("Real"));
        real->setTrack(QStringLiteral("Heard"), {}, 100, QStringLiteral("/h"));
        QTRY_VERIFY_WITH_TIMEOUT(host.cache().player(real->busName())
                                     && host.cache().player(real->busName())->state.title == QLatin1String("Heard"),
                                 10'000);
        QCOMPARE(host.cache().size(), 1);
        QTRY_COMPARE(host.playerLabel(MediaApps::music().bundleID), QStringLiteral("Real"));
    }

    // A player sending ten thousand signals a second is not listened to for a while, so the
    // island's bus connection stays free: a call to it is answered within a second all along,
    // and the player's last track still shows once the flood is over.
    void aFloodingPlayerLeavesTheConnectionFree()
    {
        auto *player = addPlayer(QStringLiteral("flood"));
        player->setTrack(QStringLiteral("Start"), {}, 200, QStringLiteral("/start"));
        MprisScriptHost host(QDBusConnection::sessionBus());
        QTRY_VERIFY(host.cache().player(player->busName())
                    && host.cache().player(player->busName())->state.title == QLatin1String("Start"));
        const QString island = QDBusConnection::sessionBus().baseService();
        std::atomic<int> told{0};  // changes the host told of
        host.setPlayersChangedHandler([&told](MediaScriptHost::Change) { ++told; });
        const auto untell = qScopeGuard([&host] { host.setPlayersChangedHandler({}); });

        std::atomic<bool> flooding{true};
        std::atomic<qint64> slowest{0};
        std::atomic<int> pings{0};
        QThread *caller = QThread::create([&] {
            QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("caller"));
            while (flooding) {
                QDBusMessage ping = QDBusMessage::createMethodCall(island, QStringLiteral("/"),
                                                                   QStringLiteral("org.freedesktop.DBus.Peer"),
                                                                   QStringLiteral("Ping"));
                QElapsedTimer clock;
                clock.start();
                other.call(ping, QDBus::Block, 20'000);
                slowest = std::max(slowest.load(), clock.elapsed());
                ++pings;
                QThread::msleep(100);
            }
            QDBusConnection::disconnectFromBus(QStringLiteral("caller"));
        });
        int sent = 0;
        QThread *flood = QThread::create([player, &sent] {
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < 3000) {
                const qint64 due = clock.elapsed() * 5;  // two signals each: 10,000 a second
                for (; sent < due; ++sent)
                    player->setTrack(QStringLiteral("Flood %1").arg(sent), {}, 200, QStringLiteral("/f%1").arg(sent));
                QThread::usleep(200);
            }
        });
        caller->start();
        flood->start();
        QTRY_VERIFY_WITH_TIMEOUT(flood->isFinished(), 60'000);
        QTest::qWait(300);
        flooding = false;
        QTRY_VERIFY_WITH_TIMEOUT(caller->isFinished(), 30'000);
        delete flood;
        delete caller;
        qInfo("%d changes sent; %d told; %d calls, the slowest answered in %lld ms", sent, told.load(), pings.load(),
              slowest.load());
        // What reached the watcher is what came before it stopped listening, and the answers
        // it asked for since: a small part of the flood.
        QVERIFY2(told < sent / 10, qPrintable(QString::number(told)));
        QVERIFY2(slowest < 1000, qPrintable(QString::number(slowest)));
        const QString last = QStringLiteral("Flood %1").arg(sent - 1);
        QTRY_COMPARE_WITH_TIMEOUT(host.cache().player(player->busName())->state.title, last, 5000);
    }
};

QTEST_GUILESS_MAIN(TestMprisWatcher)
#include "tst_dbus_mpris_watcher.moc"
