#include "Core/ActivityEngine.h"
#include "Core/EventBus.h"
#include "Services/Media/Linux/MprisMediaKeyPoster.h"
#include "Services/Media/Linux/MprisScriptHost.h"
#include "Services/Media/MediaApps.h"
#include "Services/Media/MediaService.h"
#include "Services/Media/NowPlayingActivityProvider.h"
#include "Settings/SettingsStore.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/ManualScheduler.h"
#include "fakes/MediaFakeArtworkLoader.h"
#include "fakes/MprisFakePlayer.h"

#include <QScopeGuard>
#include <QThread>
#include <QTest>
#include <memory>

// The players Linux users have, on a private session bus: Spotify, any other desktop player
// standing for Music (named by its own Identity), Firefox in the row of the platform's own
// browser. Sources are read in their order, and a paused one hides a playing one below it.
class TestDbusMediaPlayers : public QObject {
    Q_OBJECT

private:
    QThread m_playerThread;

    MprisFakePlayer *startPlayer(const QString &name, const QString &identity)
    {
        return MprisFakePlayer::startOn(m_playerThread, name, identity);
    }

    static void stopPlayer(MprisFakePlayer *player) { MprisFakePlayer::stop(player); }

    // The rig: the real MPRIS host and the media service, a manual clock for the polls.
    struct Rig {
        InMemoryDefaultsBackend defaults;
        FakeLoginItem loginItem;
        FakeSystemLog systemLog;
        SettingsStore settings{defaults, loginItem, systemLog};
        ManualScheduler scheduler;
        EventBus bus;
        ActivityEngine engine{bus, scheduler};
        MprisScriptHost host{QDBusConnection::sessionBus()};
        MprisMediaKeyPoster keys{QDBusConnection::sessionBus()};
        MediaFakeArtworkLoader artwork;
        MediaService service{host, keys, artwork, settings, scheduler, bus};

        Rig()
        {
            settings.setBrowserMedia(true);
            engine.start();
            engine.activate(std::make_shared<NowPlayingActivityProvider>(service));
        }

        std::optional<NowPlayingInfo> shown() const
        {
            for (const Activity &activity : engine.activities()) {
                if (activity.id == ActivityIds::nowPlaying)
                    return std::get<NowPlayingInfo>(activity.payload);
            }
            return std::nullopt;
        }

        // "title source label playing|paused", or "none"; polls until it matches or times out.
        QString showing()
        {
            const auto track = shown();
            if (!track)
                return QStringLiteral("none");
            return QStringList{track->title, toString(track->sourceApp), track->sourceLabel.value_or(QString()),
                               track->isPlaying ? QStringLiteral("playing") : QStringLiteral("paused")}
                .join(u' ');
        }

        bool waitShowing(const QString &expected)
        {
            for (int i = 0; i < 40; ++i) {
                scheduler.advance(MediaService::kPollInterval);
                QTest::qWait(50);
                if (showing() == expected)
                    return true;
            }
            qWarning() << "showing" << showing() << "not" << expected;
            return false;
        }
    };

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

    void eachKindOfPlayerShowsInTurn()
    {
        Rig rig;
        auto *vlc = startPlayer(QStringLiteral("vlc"), QStringLiteral("VLC media player"));
        vlc->setTrack(QStringLiteral("Film"), {}, 5000, QStringLiteral("/film"));
        QVERIFY(rig.waitShowing(QStringLiteral("Film appleMusic VLC media player playing")));

        // A browser plays, but a paused music player comes before browsers.
        auto *firefox = startPlayer(QStringLiteral("firefox.instance_1_9"), QStringLiteral("Mozilla Firefox"));
        firefox->setTrack(QStringLiteral("Clip"), {QStringLiteral("Channel")}, 60, QStringLiteral("/clip"));
        vlc->setPlayerProperty(QStringLiteral("PlaybackStatus"), QStringLiteral("Paused"));
        QVERIFY(rig.waitShowing(QStringLiteral("Film appleMusic VLC media player paused")));

        vlc->setPlayerProperty(QStringLiteral("PlaybackStatus"), QStringLiteral("Stopped"));
        QVERIFY(rig.waitShowing(QStringLiteral("Clip browser Browser playing")));
        QVERIFY(rig.service.activeBrowser());
        QCOMPARE(rig.service.activeBrowser()->bundleID, MediaApps::browsers().at(3).bundleID);
        rig.service.togglePlayPause();
        QTRY_COMPARE(firefox->calls(), QStringList{"PlayPause"});

        // Spotify comes first of all, even paused.
        auto *spotify = startPlayer(QStringLiteral("spotify"), QStringLiteral("Spotify"));
        spotify->setTrack(QStringLiteral("Song"), {QStringLiteral("Band")}, 200, QStringLiteral("/s"),
                          QStringLiteral("Paused"));
        QVERIFY(rig.waitShowing(QStringLiteral("Song spotify Spotify paused")));

        // Browser media off: Firefox is a browser, so it is not read at all.
        stopPlayer(spotify);
        rig.settings.setBrowserMedia(false);
        rig.scheduler.advance(3.0);
        QVERIFY(rig.waitShowing(QStringLiteral("none")));
        stopPlayer(firefox);
        stopPlayer(vlc);
    }

    void aPlayingMusicPlayerWinsOverAPausedOne()
    {
        Rig rig;
        auto *paused = startPlayer(QStringLiteral("aaa"), QStringLiteral("Rhythmbox"));
        paused->setTrack(QStringLiteral("Old"), {}, 100, QStringLiteral("/o"), QStringLiteral("Paused"));
        auto *playing = startPlayer(QStringLiteral("zzz"), QStringLiteral("Elisa"));
        playing->setTrack(QStringLiteral("New"), {}, 100, QStringLiteral("/n"));
        QVERIFY(rig.waitShowing(QStringLiteral("New appleMusic Elisa playing")));
        rig.service.next();
        QTRY_COMPARE(playing->calls(), QStringList{"Next"});
        QVERIFY(paused->calls().isEmpty());
        stopPlayer(paused);
        stopPlayer(playing);
    }

    // The player the user just paused stays on the card while nothing else plays, so Pause
    // then Play resumes the same music, even when an older paused player sorts before it. Of
    // the paused players, the one that played last shows.
    void thePlayerThatPlayedLastStaysOnTheCard()
    {
        Rig rig;
        auto *older = startPlayer(QStringLiteral("aaa"), QStringLiteral("Rhythmbox"));
        older->setTrack(QStringLiteral("Old"), {}, 100, QStringLiteral("/o"), QStringLiteral("Paused"));
        auto *recent = startPlayer(QStringLiteral("zzz"), QStringLiteral("Elisa"));
        recent->setTrack(QStringLiteral("New"), {}, 100, QStringLiteral("/n"));
        const auto leave = qScopeGuard([&] {
            stopPlayer(older);
            stopPlayer(recent);
        });
        QVERIFY(rig.waitShowing(QStringLiteral("New appleMusic Elisa playing")));

        recent->setPlayerProperty(QStringLiteral("PlaybackStatus"), QStringLiteral("Paused"));
        QVERIFY(rig.waitShowing(QStringLiteral("New appleMusic Elisa paused")));
        rig.service.togglePlayPause();
        QTRY_COMPARE(recent->calls(), QStringList{"PlayPause"});
        QVERIFY(older->calls().isEmpty());

        // The older one plays and is paused in its own window: it played last now.
        older->setPlayerProperty(QStringLiteral("PlaybackStatus"), QStringLiteral("Playing"));
        QVERIFY(rig.waitShowing(QStringLiteral("Old appleMusic Rhythmbox playing")));
        older->setPlayerProperty(QStringLiteral("PlaybackStatus"), QStringLiteral("Paused"));
        QVERIFY(rig.waitShowing(QStringLiteral("Old appleMusic Rhythmbox paused")));
    }
};

QTEST_GUILESS_MAIN(TestDbusMediaPlayers)
#include "tst_dbus_media_players.moc"
