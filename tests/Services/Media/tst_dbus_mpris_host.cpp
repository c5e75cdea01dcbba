#include "Services/Media/Linux/MprisMediaKeyPoster.h"
#include "Services/Media/Linux/MprisScriptHost.h"
#include "Services/Media/MediaApps.h"
#include "Services/Media/MediaReplyParser.h"
#include "Services/Media/MediaScripts.h"
#include "fakes/MprisFakePlayer.h"

#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QThread>
#include <QtTest>
#include <limits>
#include <memory>

// The MPRIS script host against fake players on a private session bus. The players answer on
// a thread of their own, since the host's calls block.
class TestMprisHost : public QObject {
    Q_OBJECT

private:
    QThread m_playerThread;
    std::vector<std::unique_ptr<MprisFakePlayer, void (*)(MprisFakePlayer *)>> m_players;

    MprisFakePlayer *addPlayer(const QString &name, const QString &identity = QString())
    {
        auto *player = new MprisFakePlayer(QStringLiteral("org.mpris.MediaPlayer2.") + name, identity);
        player->moveToThread(&m_playerThread);
        bool published = false;
        QMetaObject::invokeMethod(player, [&] { published = player->publish(); },
                                  Qt::BlockingQueuedConnection);
        if (!published)
            qFatal("could not publish the fake player %s", qPrintable(name));
        m_players.emplace_back(player, [](MprisFakePlayer *p) {
            QMetaObject::invokeMethod(p, [p] { delete p; }, Qt::BlockingQueuedConnection);
        });
        return player;
    }

    static QString spotifyRead(MprisScriptHost &host)
    {
        return host.run(MediaScripts::spotifyRead()).value_or(QStringLiteral("<none>"));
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

    void spotifyIsReadInTheReplyFormat()
    {
        MprisScriptHost host(QDBusConnection::sessionBus());
        QVERIFY(!host.isRunning(MediaApps::spotify().bundleID));
        auto *spotify = addPlayer(QStringLiteral("spotify"), QStringLiteral("Spotify"));
        QVERIFY(host.isRunning(MediaApps::spotify().bundleID));
        QVERIFY(!host.isRunning(MediaApps::music().bundleID));
        QCOMPARE(spotifyRead(host), QString());  // stopped

        spotify->setTrack(QStringLiteral("Song"), {QStringLiteral("A"), QStringLiteral("B")}, 200,
                          QStringLiteral("/track/1"));
        spotify->setPlayerProperty(QStringLiteral("Position"), qlonglong(10'500'000));
        spotify->setPlayerProperty(QStringLiteral("Volume"), 0.5);
        QVariantMap metadata = spotify->playerProperty(QStringLiteral("Metadata")).toMap();
        metadata.insert(QStringLiteral("xesam:album"), QStringLiteral("Album"));
        metadata.insert(QStringLiteral("mpris:artUrl"), QStringLiteral("https://img.example/a.jpg"));
        spotify->setPlayerProperty(QStringLiteral("Metadata"), metadata);

        const QString reply = spotifyRead(host);
        QCOMPARE(reply, QStringLiteral("Song||A, B||Album||200||10.5||true||https://img.example/a.jpg||50"));
        const auto info = MediaReplyParser::spotify(reply);
        QVERIFY(info);
        QCOMPARE(info->elapsed, 10.5);
        QCOMPARE(info->volume, std::optional<double>(0.5));
    }

    void wrongTypesNeverBreakTheReply_data()
    {
        QTest::addColumn<QString>("key");  // "Metadata/<field>" or a player property
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("reply");

        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("metadata is a string") << "Metadata" << QVariant(QStringLiteral("x")) << "";
        QTest::newRow("metadata is a list") << "Metadata" << QVariant(QVariantList{1, 2}) << "";
        QTest::newRow("title is a number") << "Metadata/xesam:title" << QVariant(7) << "";
        QTest::newRow("status is a number") << "PlaybackStatus" << QVariant(1) << "";
        QTest::newRow("status unknown") << "PlaybackStatus" << QVariant(QStringLiteral("Buffering")) << "";
        QTest::newRow("artist as one string") << "Metadata/xesam:artist" << QVariant(QStringLiteral("Solo"))
                                              << "T||Solo||||200||0||true||||100";
        QTest::newRow("artist is a number") << "Metadata/xesam:artist" << QVariant(3)
                                            << "T||||||200||0||true||||100";
        QTest::newRow("length as text") << "Metadata/mpris:length" << QVariant(QStringLiteral("200"))
                                        << "T||A||||||0||true||||100";
        QTest::newRow("length NaN") << "Metadata/mpris:length" << QVariant(nan) << "T||A||||||0||true||||100";
        QTest::newRow("length negative") << "Metadata/mpris:length" << QVariant(qlonglong(-5))
                                         << "T||A||||||0||true||||100";
        QTest::newRow("length huge") << "Metadata/mpris:length"
                                     << QVariant(std::numeric_limits<qulonglong>::max())
                                     << "T||A||||18446744073709.55||0||true||||100";
        QTest::newRow("position as text") << "Position" << QVariant(QStringLiteral("9")) << "T||A||||200||||true||||100";
        QTest::newRow("volume NaN") << "Volume" << QVariant(nan) << "T||A||||200||0||true||||";
        QTest::newRow("volume huge") << "Volume" << QVariant(1e308) << "T||A||||200||0||true||||";
        QTest::newRow("art address a number") << "Metadata/mpris:artUrl" << QVariant(5)
                                              << "T||A||||200||0||true||||100";
    }

    void wrongTypesNeverBreakTheReply()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(QString, reply);
        auto *spotify = addPlayer(QStringLiteral("spotify"));
        spotify->setTrack(QStringLiteral("T"), {QStringLiteral("A")}, 200, QStringLiteral("/t"));
        if (key.startsWith(QLatin1String("Metadata/"))) {
            QVariantMap metadata = spotify->playerProperty(QStringLiteral("Metadata")).toMap();
            metadata.insert(key.mid(9), value);
            spotify->setPlayerProperty(QStringLiteral("Metadata"), metadata);
        } else {
            spotify->setPlayerProperty(key, value);
        }
        MprisScriptHost host(QDBusConnection::sessionBus());
        const QString got = spotifyRead(host);
        QCOMPARE(got, reply);
        // Whatever came, the parser makes a reading or none of it.
        const auto info = MediaReplyParser::spotify(got);
        QCOMPARE(info.has_value(), !reply.isEmpty());
    }

    void browsersAreFoundByNameAndIdentity()
    {
        const QString chrome = MediaApps::browsers().at(0).bundleID;
        const QString brave = MediaApps::browsers().at(1).bundleID;
        const QString edge = MediaApps::browsers().at(2).bundleID;
        const QString safari = MediaApps::browsers().at(3).bundleID;
        MprisScriptHost host(QDBusConnection::sessionBus());
        addPlayer(QStringLiteral("vlc"), QStringLiteral("VLC media player"));
        QVERIFY(!host.isRunning(chrome));

        addPlayer(QStringLiteral("chromium.instance41"), QStringLiteral("Brave"));
        QVERIFY(host.isRunning(brave));
        QVERIFY(!host.isRunning(chrome));
        addPlayer(QStringLiteral("chromium.instance42"), QStringLiteral("Chromium"));
        QVERIFY(host.isRunning(chrome));
        addPlayer(QStringLiteral("msedge.instance43"));
        QVERIFY(host.isRunning(edge));
        QVERIFY(!host.isRunning(safari));
    }

    void browserPageReadingComesFromTheFirstMediaPlayer()
    {
        const BrowserApp chrome = MediaApps::browsers().at(0);
        MprisScriptHost host(QDBusConnection::sessionBus());
        auto *news = addPlayer(QStringLiteral("chrome.instance1"));
        news->setTrack(QStringLiteral("Ad"), {}, 30, QStringLiteral("/ad"));
        QVariantMap metadata = news->playerProperty(QStringLiteral("Metadata")).toMap();
        metadata.insert(QStringLiteral("xesam:url"), QStringLiteral("https://news.example/story"));
        news->setPlayerProperty(QStringLiteral("Metadata"), metadata);
        QCOMPARE(host.run(MediaScripts::browserRead(chrome)), std::optional<QString>(QString()));

        auto *video = addPlayer(QStringLiteral("chrome.instance2"));
        video->setTrack(QStringLiteral("Clip"), {QStringLiteral("Channel")}, 61, QStringLiteral("/clip"),
                        QStringLiteral("Paused"));
        const QString reply = host.run(MediaScripts::browserRead(chrome)).value_or(QString());
        // No address from this player: it counts, with the generic label.
        QCOMPARE(reply, QStringLiteral("Clip~|~Channel~|~~|~61~|~0~|~false~|~1~|~~|~JS~|~"));
        const auto info = MediaReplyParser::browser(reply);
        QVERIFY(info);
        QCOMPARE(info->sourceLabel, std::optional<QString>(QStringLiteral("Browser")));
        QVERIFY(!info->isPlaying);
    }

    void commandsReachThePlayer_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<double>("argument");
        QTest::addColumn<QString>("trackId");  // as a string: a valid object path or not
        QTest::addColumn<QStringList>("calls");
        using A = MediaIntent::Action;
        QTest::newRow("play-pause") << int(A::playPause) << 0.0 << "/t/1" << QStringList{"PlayPause"};
        QTest::newRow("next") << int(A::next) << 0.0 << "/t/1" << QStringList{"Next"};
        QTest::newRow("previous") << int(A::previous) << 0.0 << "/t/1" << QStringList{"Previous"};
        QTest::newRow("volume percent") << int(A::volume) << 30.0 << "/t/1" << QStringList{"Volume 0.3"};
        QTest::newRow("seek by track id") << int(A::seek) << 83.6 << "/t/1"
                                          << QStringList{"SetPosition /t/1 83600000"};
        QTest::newRow("seek without a usable id") << int(A::seek) << 83.6 << "spotify:track:1"
                                                  << QStringList{"Seek 73600000"};
        QTest::newRow("seek out of range") << int(A::seek) << 1e300 << "/t/1" << QStringList{};
    }

    void commandsReachThePlayer()
    {
        QFETCH(int, action);
        QFETCH(double, argument);
        QFETCH(QString, trackId);
        QFETCH(QStringList, calls);
        auto *spotify = addPlayer(QStringLiteral("spotify"));
        spotify->setTrack(QStringLiteral("T"), {}, 200, QStringLiteral("/unused"));
        QVariantMap metadata = spotify->playerProperty(QStringLiteral("Metadata")).toMap();
        metadata.insert(QStringLiteral("mpris:trackid"), trackId);  // a string on purpose
        spotify->setPlayerProperty(QStringLiteral("Metadata"), metadata);
        spotify->setPlayerProperty(QStringLiteral("Position"), qlonglong(10'000'000));

        MprisScriptHost host(QDBusConnection::sessionBus());
        const MediaScript script{QString(), {MediaApps::spotify().bundleID,
                                             static_cast<MediaIntent::Action>(action), argument}};
        host.run(script);
        QCOMPARE(spotify->calls(), calls);
    }

    void browserCommandAnswersOkOnlyWhenThePlayerTookIt()
    {
        const BrowserApp brave = MediaApps::browsers().at(1);
        auto *tab = addPlayer(QStringLiteral("brave.instance7"));
        tab->setTrack(QStringLiteral("Clip"), {}, 61, QStringLiteral("/clip"));
        tab->setPlayerProperty(QStringLiteral("CanGoNext"), false);
        MprisScriptHost host(QDBusConnection::sessionBus());

        QCOMPARE(host.run(MediaScripts::browserCommand(brave, MediaScripts::pagePlayPause())),
                 std::optional<QString>(QStringLiteral("ok")));
        QCOMPARE(host.run(MediaScripts::browserCommand(brave, MediaScripts::pageNext())),
                 std::optional<QString>(QString()));
        QCOMPARE(host.run(MediaScripts::browserCommand(brave, *MediaScripts::pageVolume(0.25))),
                 std::optional<QString>(QStringLiteral("ok")));
        QCOMPARE(tab->calls(), (QStringList{"PlayPause", "Volume 0.25"}));
    }

    void aHungPlayerCostsOnlyTheTimeout()
    {
        auto *spotify = addPlayer(QStringLiteral("spotify"));
        spotify->setTrack(QStringLiteral("T"), {}, 200, QStringLiteral("/t"));
        spotify->setSilent(true);
        MprisScriptHost host(QDBusConnection::sessionBus(), 200);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(host.run(MediaScripts::spotifyRead()), std::optional<QString>());
        QVERIFY2(clock.elapsed() < 10'000, "the call waited for the bus default timeout");
    }

    void onlyArtworkFilesPlayersNamedAreAllowed()
    {
        auto *spotify = addPlayer(QStringLiteral("spotify"));
        spotify->setTrack(QStringLiteral("T"), {}, 200, QStringLiteral("/t"));
        QVariantMap metadata = spotify->playerProperty(QStringLiteral("Metadata")).toMap();
        metadata.insert(QStringLiteral("mpris:artUrl"), QStringLiteral("file:///tmp/cover-1.png"));
        spotify->setPlayerProperty(QStringLiteral("Metadata"), metadata);
        MprisScriptHost host(QDBusConnection::sessionBus());
        QVERIFY(!host.isPlayerArtworkFile(QUrl(QStringLiteral("file:///tmp/cover-1.png"))));
        spotifyRead(host);
        QVERIFY(host.isPlayerArtworkFile(QUrl(QStringLiteral("file:///tmp/cover-1.png"))));
        QVERIFY(!host.isPlayerArtworkFile(QUrl(QStringLiteral("file:///etc/passwd"))));
        QVERIFY(!host.isPlayerArtworkFile(QUrl(QStringLiteral("https://img.example/cover-1.png"))));
    }

    void mediaKeysGoToThePlayingPlayer()
    {
        MprisMediaKeyPoster keys(QDBusConnection::sessionBus());
        QVERIFY(!keys.postNow(MediaKeyPoster::kPlayPause));  // no player at all
        auto *first = addPlayer(QStringLiteral("aaa"));
        auto *second = addPlayer(QStringLiteral("bbb"));
        second->setTrack(QStringLiteral("T"), {}, 10, QStringLiteral("/t"));

        QVERIFY(keys.postNow(MediaKeyPoster::kNext));
        QCOMPARE(second->calls(), QStringList{"Next"});
        second->setPlayerProperty(QStringLiteral("PlaybackStatus"), QStringLiteral("Paused"));
        QVERIFY(keys.postNow(MediaKeyPoster::kPrevious));
        QCOMPARE(first->calls(), QStringList{"Previous"});
        QVERIFY(!keys.postNow(99));
        QVERIFY(keys.isTrusted(true));
    }
};

QTEST_GUILESS_MAIN(TestMprisHost)
#include "tst_dbus_mpris_host.moc"
