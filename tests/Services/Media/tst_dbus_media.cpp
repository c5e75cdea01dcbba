#include "CoverPng.h"
#include "Core/ActivityEngine.h"
#include "Core/EventBus.h"
#include "Services/Media/Linux/MprisMediaKeyPoster.h"
#include "Services/Media/Linux/MprisScriptHost.h"
#include "Services/Media/MediaService.h"
#include "Services/Media/NetworkArtworkLoader.h"
#include "Services/Media/NowPlayingActivityProvider.h"
#include "Settings/SettingsStore.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/LocalHttpServer.h"
#include "fakes/ManualScheduler.h"
#include "fakes/MprisFakePlayer.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QThread>
#include <QTest>
#include <atomic>
#include <functional>

namespace {

// The media service over a real MPRIS host on the test bus, feeding the island's engine with
// its provider active. clock: the host's clock for the position (the system's when empty).
struct LiveMedia {
    explicit LiveMedia(MprisPlayerCache::Clock clock = {})
        : settings(defaults, loginItem, systemLog), engine(bus, scheduler),
          host(QDBusConnection::sessionBus(), MprisBus::kDefaultTimeoutMs, std::move(clock)),
          keys(QDBusConnection::sessionBus()), artwork(host),
          service(host, keys, artwork, settings, scheduler, bus)
    {
        engine.start();
        engine.activate(std::make_shared<NowPlayingActivityProvider>(service));
    }

    InMemoryDefaultsBackend defaults;
    FakeLoginItem loginItem;
    FakeSystemLog systemLog;
    SettingsStore settings;
    ManualScheduler scheduler;
    EventBus bus;
    ActivityEngine engine;
    MprisScriptHost host;
    MprisMediaKeyPoster keys;
    NetworkArtworkLoader artwork;
    MediaService service;
};

} // namespace

// End to end on a private session bus: fake MPRIS players of ours, the MPRIS host, the media
// service and the activity engine.
class TestDbusMedia : public QObject {
    Q_OBJECT

private:
    QThread m_playerThread;  // the players answer here while the test's thread blocks on them

    MprisFakePlayer *startPlayer(const QString &name, const QString &identity)
    {
        return MprisFakePlayer::startOn(m_playerThread, name, identity);
    }

    static void stopPlayer(MprisFakePlayer *player) { MprisFakePlayer::stop(player); }

    static std::optional<NowPlayingInfo> shownTrack(const ActivityEngine &engine)
    {
        for (const Activity &activity : engine.activities()) {
            if (activity.id == ActivityIds::nowPlaying && activity.kind == ActivityKind::nowPlaying)
                return std::get<NowPlayingInfo>(activity.payload);
        }
        return std::nullopt;
    }

    static QString shownTitle(const ActivityEngine &engine)
    {
        const auto track = shownTrack(engine);
        return track ? track->title : QString();
    }

    // Waits until done() holds while the service's clock moves on in small steps: players
    // reach the reading through their signals, and reads of a burst of changes come at a
    // bounded rate on that clock.
    static bool waitWhileTimeMoves(ManualScheduler &scheduler, const std::function<bool()> &done)
    {
        return QTest::qWaitFor([&] {
            if (done())
                return true;
            scheduler.advance(MediaService::kChangeReadGapMs / 1000.0);
            return false;
        }, 5000);
    }

    // Polls until the title shows: players reach the reading through their signals, a moment
    // after they change.
    static bool pollUntilShown(ManualScheduler &scheduler, const ActivityEngine &engine, const QString &title)
    {
        for (int i = 0; i < 40 && shownTitle(engine) != title; ++i) {
            scheduler.advance(MediaService::kPollInterval);
            QTest::qWait(50);
        }
        return shownTitle(engine) == title;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        m_playerThread.start();
    }

    void cleanupTestCase()
    {
        m_playerThread.quit();
        m_playerThread.wait();
    }

    // The player's signals bring its changes: the service's clock does not move for them. The
    // elapsed time moves on from the last position the player gave while it plays, read just
    // past each second, and stands while it is paused, with nothing reading.
    void changesArriveByTheirSignalsAndTheTimeMovesOnlyWhilePlaying()
    {
        auto *player = startPlayer(QStringLiteral("spotify"), QStringLiteral("Spotify"));
        const auto leave = qScopeGuard([player] { stopPlayer(player); });
        player->setTrack(QStringLiteral("Song A"), {QStringLiteral("Band")}, 200, QStringLiteral("/track/1"));
        player->setPlayerProperty(QStringLiteral("Position"), qlonglong(12'000'000));

        std::atomic<qint64> playerClockMs{0};  // the host's clock for the position
        LiveMedia live([&playerClockMs] { return playerClockMs.load(); });
        ActivityEngine &engine = live.engine;
        ManualScheduler &scheduler = live.scheduler;
        MediaService &service = live.service;

        QVERIFY(waitWhileTimeMoves(scheduler, [&] { return shownTitle(engine) == QLatin1String("Song A"); }));
        QCOMPARE(shownTrack(engine)->elapsed, 12.0);

        // A new track, from the start.
        player->setPlayerProperty(QStringLiteral("Position"), qlonglong(0));
        player->setTrack(QStringLiteral("Song B"), {QStringLiteral("Band")}, 180, QStringLiteral("/track/2"));
        QVERIFY(waitWhileTimeMoves(scheduler, [&] { return shownTitle(engine) == QLatin1String("Song B"); }));
        QTest::qWait(100);  // its position's answer too
        QVERIFY(waitWhileTimeMoves(scheduler, [&] { return service.lastInfo()->elapsed == 0.0; }));

        // Playing, the time moves on with the player's clock, read just past each second.
        QVERIFY(service.isTickingPosition());
        playerClockMs = 2500;
        scheduler.advance(1.0 + MediaService::kPositionTickMargin);
        QTRY_COMPARE(shownTrack(engine)->elapsed, 2.5);

        // Paused where the player says it stopped (not where the time would have moved on
        // to): the time stands, and nothing reads.
        player->setPlayerProperty(QStringLiteral("Position"), qlonglong(2'600'000));
        playerClockMs = 2700;
        player->setPlayerProperty(QStringLiteral("PlaybackStatus"), QStringLiteral("Paused"));
        QVERIFY(waitWhileTimeMoves(scheduler, [&] {
            return !service.lastInfo()->isPlaying && service.lastInfo()->elapsed == 2.6;
        }));
        QVERIFY(!service.isTickingPosition());
        // The watcher asks a position again after its answer when the player changed while it
        // was asked; that comes, and is read, before the quiet that follows.
        for (int asked = -1; asked != player->getCount();) {
            asked = player->getCount();
            QTest::qWait(200);
        }
        scheduler.advance(MediaService::kChangeReadGapMs / 1000.0);
        playerClockMs = 60'000;
        QSignalSpy handled(&service, &MediaService::readingHandled);
        scheduler.advance(60);
        QTest::qWait(50);
        QCOMPARE(handled.count(), 0);
        QCOMPARE(service.lastInfo()->elapsed, 2.6);

        // Playing again, from there.
        player->setPlayerProperty(QStringLiteral("PlaybackStatus"), QStringLiteral("Playing"));
        QVERIFY(waitWhileTimeMoves(scheduler, [&] { return service.lastInfo()->isPlaying; }));
        QTest::qWait(100);  // its position's answer too
        scheduler.advance(MediaService::kChangeReadGapMs / 1000.0);
        QVERIFY(service.isTickingPosition());
        playerClockMs = 61'000;
        scheduler.advance(1.0 + MediaService::kPositionTickMargin);
        QTRY_COMPARE(shownTrack(engine)->elapsed, 3.6);

        engine.deactivate(QStringLiteral("Now Playing"));
        QTRY_VERIFY(!shownTrack(engine));
    }

    // Some players change without announcing it: such a player's new track and state still
    // show within a second, whether the island shows the track's time (the card) or not
    // (the compact view).
    void aPlayerThatDoesNotAnnounceIsStillRead_data()
    {
        QTest::addColumn<bool>("timeShown");
        QTest::newRow("compact") << false;
        QTest::newRow("card") << true;
    }

    void aPlayerThatDoesNotAnnounceIsStillRead()
    {
        QFETCH(bool, timeShown);
        auto *player = startPlayer(QStringLiteral("vlc"), QStringLiteral("VLC media player"));
        const auto leave = qScopeGuard([player] { stopPlayer(player); });
        player->setTrack(QStringLiteral("Track A"), {QStringLiteral("Band")}, 200, QStringLiteral("/track/a"));
        LiveMedia live;
        live.service.setPositionShown(timeShown);
        QVERIFY(waitWhileTimeMoves(live.scheduler, [&] { return shownTitle(live.engine) == QLatin1String("Track A"); }));

        player->setSignalling(false);
        QElapsedTimer sinceChange;
        sinceChange.start();
        player->setTrack(QStringLiteral("Track B"), {QStringLiteral("Band")}, 180, QStringLiteral("/track/b"));
        live.scheduler.advance(MediaService::kPollInterval);
        QTRY_COMPARE(shownTitle(live.engine), QStringLiteral("Track B"));
        QVERIFY(shownTrack(live.engine)->isPlaying);
        // Within about a second of the change: it is asked once a second while it plays.
        QVERIFY2(sinceChange.elapsed() < 2000, qPrintable(QString::number(sinceChange.elapsed())));

        player->setPlayerProperty(QStringLiteral("PlaybackStatus"), QStringLiteral("Paused"));
        live.scheduler.advance(MediaService::kPollInterval);
        QTRY_VERIFY(!shownTrack(live.engine)->isPlaying);
    }

    // A cover on the web, Spotify's or another player's, is downloaded; one whose first
    // download fails shows after the next try, with the island compact and the player saying
    // nothing, when nothing else reads the track again.
    void failedArtworkIsTriedAgainWhileThePlayerIsQuiet_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("identity");
        QTest::newRow("Spotify") << "spotify" << "Spotify";
        QTest::newRow("another player") << "vlc" << "VLC media player";
    }

    void failedArtworkIsTriedAgainWhileThePlayerIsQuiet()
    {
        QFETCH(QString, name);
        QFETCH(QString, identity);
        LocalHttpServer server;
        QVERIFY(server.isListening());
        server.setHandler([&server](const QByteArray &) {
            LocalHttpServer::Answer answer;
            if (server.targets.size() == 1)
                answer.status = 503;
            else
                answer.body = coverPng();
            return answer;
        });
        auto *player = startPlayer(name, identity);
        const auto leave = qScopeGuard([player] { stopPlayer(player); });
        player->setTrack(QStringLiteral("Song"), {QStringLiteral("Band")}, 200, QStringLiteral("/track/1"));
        QVariantMap metadata = player->playerProperty(QStringLiteral("Metadata")).toMap();
        metadata.insert(QStringLiteral("mpris:artUrl"), server.url(QStringLiteral("/cover.png")).toString());
        player->setPlayerProperty(QStringLiteral("Metadata"), metadata);

        LiveMedia live;
        live.service.setPositionShown(false);
        QVERIFY(waitWhileTimeMoves(live.scheduler, [&] { return shownTitle(live.engine) == QLatin1String("Song"); }));
        for (int i = 0; i < 20 && !shownTrack(live.engine)->artwork; ++i) {
            live.scheduler.advance(0.5);
            QTest::qWait(50);
        }
        QVERIFY(shownTrack(live.engine)->artwork);
        QCOMPARE(server.targets.size(), 2);
    }

    void aPlayerReachesTheIslandAndTakesItsCommands()
    {
        auto *spotify = startPlayer(QStringLiteral("spotify"), QStringLiteral("Spotify"));
        spotify->setTrack(QStringLiteral("Song A"), {QStringLiteral("Band")}, 200, QStringLiteral("/track/1"));
        spotify->setPlayerProperty(QStringLiteral("Position"), qlonglong(12'000'000));

        LiveMedia live;
        ActivityEngine &engine = live.engine;
        ManualScheduler &scheduler = live.scheduler;
        MediaService &service = live.service;

        QVERIFY(pollUntilShown(scheduler, engine, QStringLiteral("Song A")));
        const auto track = shownTrack(engine);
        QCOMPARE(track->artist, QStringLiteral("Band"));
        QVERIFY(track->sourceApp == MediaSource::spotify);
        // Moved on from where the player last said it was, as it plays.
        QVERIFY2(track->elapsed >= 12.0 && track->elapsed < 14.0, qPrintable(QString::number(track->elapsed)));
        QCOMPARE(engine.focused()->priority, ActivityPriority::normal);

        service.togglePlayPause();
        QTRY_COMPARE(spotify->calls(), QStringList{"PlayPause"});
        service.next();
        QTRY_COMPARE(spotify->calls().size(), 2);
        service.setVolume(0.3);
        QTRY_COMPARE(spotify->calls().size(), 3);
        service.seek(83.6);
        QTRY_COMPARE(spotify->calls(), (QStringList{"PlayPause", "Next", "Volume 0.3", "SetPosition /track/1 83600000"}));

        // A new track is announced and shown.
        spotify->setTrack(QStringLiteral("Song B"), {QStringLiteral("Band")}, 180, QStringLiteral("/track/2"));
        QVERIFY(pollUntilShown(scheduler, engine, QStringLiteral("Song B")));
        QTRY_COMPARE(engine.toastQueue().size(), 1);
        QCOMPARE(engine.toastQueue().first().title, QStringLiteral("Song B"));

        // Spotify goes; a paused Chrome tab shows (Chrome is asked before Firefox), and a
        // refused command falls back to the player that plays.
        stopPlayer(spotify);
        auto *tab = startPlayer(QStringLiteral("chromium.instance4242"), QStringLiteral("Google Chrome"));
        tab->setTrack(QStringLiteral("Clip"), {QStringLiteral("Channel")}, 60, QStringLiteral("/clip"),
                      QStringLiteral("Paused"));
        tab->setPlayerProperty(QStringLiteral("CanGoNext"), false);
        auto *other = startPlayer(QStringLiteral("firefox.instance_1_3"), QStringLiteral("Mozilla Firefox"));
        other->setTrack(QStringLiteral("Film"), {}, 5000, QStringLiteral("/film"));
        QVERIFY(pollUntilShown(scheduler, engine, QStringLiteral("Clip")));
        QCOMPARE(shownTrack(engine)->sourceLabel, std::optional<QString>(QStringLiteral("Browser")));
        QCOMPARE(service.activeBrowser()->appName, QStringLiteral("Google Chrome"));

        service.togglePlayPause();
        QCOMPARE(tab->calls(), QStringList{"PlayPause"});
        service.next();
        QTRY_COMPARE(other->calls(), QStringList{"Next"});
        QCOMPARE(tab->calls(), QStringList{"PlayPause"});

        engine.deactivate(QStringLiteral("Now Playing"));
        QTRY_VERIFY(!shownTrack(engine));
        stopPlayer(tab);
        stopPlayer(other);
    }
};

QTEST_GUILESS_MAIN(TestDbusMedia)
#include "tst_dbus_media.moc"
