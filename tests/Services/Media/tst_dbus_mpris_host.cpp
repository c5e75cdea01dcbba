/*
 * Exercises the MPRIS script host, its player cache, the reply parser and the media-key poster
 * against fake players that answer on m_playerThread. Each test adds players through m_players,
 * builds a host with makeHost (often after the players, so it must first learn their state), waits
 * with waitFor or QTRY until the cache holds what the check needs, then runs a MediaScripts script
 * and compares the raw reply text or the MediaReplyParser reading made from it. initTestCase has
 * to start the player thread before any player is added, and cleanup clears every player after
 * each test row, so bus names such as spotify are free again for the next row.
 */
#include "Services/Media/Linux/MprisMediaKeyPoster.h"
#include "Services/Media/Linux/MprisPlayerCache.h"
#include "Services/Media/Linux/MprisScriptHost.h"
#include "Services/Media/MediaApps.h"
#include "Services/Media/MediaReplyParser.h"
#include "Services/Media/MediaScripts.h"
#include "fakes/MprisFakePlayer.h"

#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QThread>
#include <QTest>
#include <limits>
#include <memory>

// The MPRIS script host against fake players on a private session bus. The players answer on
// a thread of their own, since the host's commands block. The host reads players from what
// they signalled, so a test waits for a change to arrive; its clock is frozen, so that a
// playing track's position does not move under the comparisons.
namespace {

// Full bus name that a player added as "spotify" takes; the host's cache is keyed by this form, so
// waitFor and cache().player() look it up with it.
const QString kSpotifyName = QStringLiteral("org.mpris.MediaPlayer2.spotify");

// Handed to the host as its clock, so it reads time 0 on every call; after emitSeeked(10'500'000)
// the reply keeps 10.5 however many times a QTRY loop repeats the read.
qint64 frozenClock()
{
    return 0;
}

} // namespace

class TestMprisHost : public QObject {
    Q_OBJECT

private:
    // Thread on which the fake players live and answer; the host's commands block the test thread,
    // so a player there could never reply.
    QThread m_playerThread;
    // Declared after m_playerThread, so it is built after the thread and destroyed before it, in
    // reverse declaration order.
    MprisFakePlayerSet m_players{m_playerThread};

    // An empty identity is passed through unchanged; only the tests that need a player's Identity
    // give one.
    MprisFakePlayer *addPlayer(const QString &name, const QString &identity = QString())
    {
        return m_players.add(name, identity);
    }

    static QString spotifyRead(MprisScriptHost &host)
    {
        return host.run(MediaScripts::spotifyRead()).value_or(QStringLiteral("<none>"));
    }

    // Tests pass 200 ms to show that a silent player costs nothing, and 5000 ms when the property
    // set holds megabytes of text.
    static std::unique_ptr<MprisScriptHost> makeHost(int timeoutMs = MprisBus::kDefaultTimeoutMs)
    {
        return std::make_unique<MprisScriptHost>(QDBusConnection::sessionBus(), timeoutMs, frozenClock);
    }

    // Waits until the host's cache holds the player's whole property set.
    static bool waitFor(MprisScriptHost &host, const QString &busName)
    {
        // qWaitFor keeps processing events, so the host's signal handlers run while it polls; it
        // gives up after 5000 ms, and callers wrap the result in QVERIFY.
        return QTest::qWaitFor([&] {
            const auto player = host.cache().player(busName);
            // A cache entry that merely exists is not enough: a read made before complete could
            // miss fields that a test then compares.
            return player && player->complete;
        }, 5000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Every player registers on this bus, so nothing else in the file can work without it.
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        m_playerThread.start();
    }
    // Runs after each test function and each data row, removing the players that row added.
    void cleanup() { m_players.clear(); }
    void cleanupTestCase()
    {
        m_playerThread.quit();
        m_playerThread.wait();
    }

    void spotifyIsReadInTheReplyFormat()
    {
        auto hostOwner = makeHost();
        MprisScriptHost &host = *hostOwner;
        // With no player yet, the Spotify row is not running.
        QVERIFY(!host.isRunning(MediaApps::spotify().bundleID));
        auto *spotify = addPlayer(QStringLiteral("spotify"), QStringLiteral("Spotify"));
        QTRY_VERIFY(host.isRunning(MediaApps::spotify().bundleID));
        QVERIFY(!host.isRunning(MediaApps::music().bundleID));
        // A player that exists but has no track answers an empty string, not a missing reply.
        QCOMPARE(spotifyRead(host), QString());  // stopped

        spotify->setTrack(QStringLiteral("Song"), {QStringLiteral("A"), QStringLiteral("B")}, 200,
                          QStringLiteral("/track/1"));
        // A volume of 0.5 shows as 50 in the reply, so the reply's volume field is a percentage.
        spotify->setPlayerProperty(QStringLiteral("Volume"), 0.5);
        QVariantMap metadata = spotify->playerProperty(QStringLiteral("Metadata")).toMap();
        metadata.insert(QStringLiteral("xesam:album"), QStringLiteral("Album"));
        metadata.insert(QStringLiteral("mpris:artUrl"), QStringLiteral("https://img.example/a.jpg"));
        spotify->setPlayerProperty(QStringLiteral("Metadata"), metadata);
        // Seeked carries microseconds: 10'500'000 µs becomes 10.5 in the reply's position field.
        spotify->emitSeeked(10'500'000);

        const QString expected = QStringLiteral("Song||A, B||Album||200||10.5||true||https://img.example/a.jpg||50");
        // Changes reach the host only through signals, so the comparison is retried until the
        // reply matches.
        QTRY_COMPARE(spotifyRead(host), expected);
        const QString reply = spotifyRead(host);
        const auto info = MediaReplyParser::spotify(reply);
        QVERIFY(info);
        QCOMPARE(info->elapsed, 10.5);
        QCOMPARE(info->volume, std::optional<double>(0.5));
    }

    void wrongTypesNeverBreakTheReply_data()
    {
        // An empty reply in the third column means the host gives no reading at all.
        QTest::addColumn<QString>("key");  // "Metadata/<field>" or a player property
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("reply");

        const double nan = std::numeric_limits<double>::quiet_NaN();
        // A whole Metadata of the wrong type, a non-text title or an unknown or non-text status
        // each give an empty reply.
        QTest::newRow("metadata is a string") << "Metadata" << QVariant(QStringLiteral("x")) << "";
        QTest::newRow("metadata is a list") << "Metadata" << QVariant(QVariantList{1, 2}) << "";
        QTest::newRow("title is a number") << "Metadata/xesam:title" << QVariant(7) << "";
        QTest::newRow("status is a number") << "PlaybackStatus" << QVariant(1) << "";
        QTest::newRow("status unknown") << "PlaybackStatus" << QVariant(QStringLiteral("Buffering")) << "";
        // Where one field has a bad type, only that field goes empty and the rest of the reply is
        // kept.
        QTest::newRow("artist as one string") << "Metadata/xesam:artist" << QVariant(QStringLiteral("Solo"))
                                              << "T||Solo||||200||0||true||||100";
        QTest::newRow("artist is a number") << "Metadata/xesam:artist" << QVariant(3)
                                            << "T||||||200||0||true||||100";
        QTest::newRow("length as text") << "Metadata/mpris:length" << QVariant(QStringLiteral("200"))
                                        << "T||A||||||0||true||||100";
        QTest::newRow("length NaN") << "Metadata/mpris:length" << QVariant(nan) << "T||A||||||0||true||||100";
        QTest::newRow("length negative") << "Metadata/mpris:length" << QVariant(qlonglong(-5))
                                         << "T||A||||||0||true||||100";
        // The largest qulonglong, 18446744073709551615 µs, divided by a million and cut to two
        // decimals gives 18446744073709.55 seconds.
        QTest::newRow("length huge") << "Metadata/mpris:length"
                                     << QVariant(std::numeric_limits<qulonglong>::max())
                                     << "T||A||||18446744073709.55||0||true||||100";
        QTest::newRow("position as text") << "Position" << QVariant(QStringLiteral("9")) << "T||A||||200||||true||||100";
        // NaN and 1e308 volumes both leave the volume field empty rather than printing an unusable
        // percentage.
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
            // mid(9) drops "Metadata/" (nine characters), so "Metadata/xesam:title" becomes the
            // key "xesam:title".
            metadata.insert(key.mid(9), value);
            spotify->setPlayerProperty(QStringLiteral("Metadata"), metadata);
        } else {
            spotify->setPlayerProperty(key, value);
        }
        // The host is made after the player has its final properties, so what it reads is its
        // first look at the player, not a change signal.
        auto host = makeHost();
        QVERIFY(waitFor(*host, kSpotifyName));
        const QString got = spotifyRead(*host);
        QCOMPARE(got, reply);
        // Whatever came, the parser makes a reading or none of it.
        const auto info = MediaReplyParser::spotify(got);
        // An empty reply must parse to nothing and any other reply must parse to a reading.
        QCOMPARE(info.has_value(), !reply.isEmpty());
    }

    // A player's or a page's text holding the reply separators stays in its own field: it
    // cannot set the artist, times, volume, label or the artwork address fetched.
    void separatorsInTextCannotForgeFields()
    {
        // The title repeats the reply's own "||" separators and fills every field after it,
        // including an address on the local machine.
        const QString forgedSpotify = QStringLiteral("Song||Evil||Alb||1||2||true||http://127.0.0.1:9/x||100");
        auto *spotify = addPlayer(QStringLiteral("spotify"));
        // An artist ending in '|' would meet the following separator and form "|||".
        spotify->setTrack(forgedSpotify, {QStringLiteral("Band|")}, 200, QStringLiteral("/t"));
        spotify->setPlayerProperty(QStringLiteral("Volume"), 0.5);
        const QString forgedPage = QStringLiteral(
            "Clip~|~Evil~|~~|~1~|~2~|~true~|~1~|~http://127.0.0.1/x~|~JS~|~https://evil.example/ | YouTube");
        auto *tab = addPlayer(QStringLiteral("chrome.instance3"));
        tab->setTrack(forgedPage, {}, 60, QStringLiteral("/clip"), QStringLiteral("Paused"));
        tab->setPlayerProperty(QStringLiteral("Volume"), 0.25);
        QVariantMap metadata = tab->playerProperty(QStringLiteral("Metadata")).toMap();
        metadata.insert(QStringLiteral("xesam:url"), QStringLiteral("https://www.youtube.com/watch?v=abc"));
        tab->setPlayerProperty(QStringLiteral("Metadata"), metadata);

        auto host = makeHost();
        QVERIFY(waitFor(*host, kSpotifyName));
        QVERIFY(waitFor(*host, tab->busName()));
        const auto track = MediaReplyParser::spotify(spotifyRead(*host));
        QVERIFY(track);
        // The host inserts kWordJoiner characters into text; once they are removed the title is
        // the forged string whole, which proves it did not spill into other fields.
        QCOMPARE(QString(track->title).remove(MprisPlayerState::kWordJoiner), forgedSpotify);
        QCOMPARE(QString(track->artist).remove(MprisPlayerState::kWordJoiner), QStringLiteral("Band|"));
        // The album is present but empty, not taken from the forged "Alb".
        QCOMPARE(track->album, std::optional<QString>(QString()));
        QCOMPARE(track->duration, 200.0);
        // No artwork address comes out, although the forged title holds one.
        QVERIFY(!track->artworkURL);
        QCOMPARE(track->volume, std::optional<double>(0.5));

        // Row 0 of browsers() is the one the chrome.instance3 player belongs to; browser replies
        // use "~|~" as separator.
        const auto clip = MediaReplyParser::browser(host->run(MediaScripts::browserRead(MediaApps::browsers().at(0))));
        QVERIFY(clip);
        // No artist: the page title is read as a tab title, its site suffix removed.
        QCOMPARE(QString(clip->title).remove(MprisPlayerState::kWordJoiner),
                 forgedPage.chopped(QStringLiteral(" | YouTube").size()));
        QCOMPARE(clip->artist, QString());
        QVERIFY(!clip->isPlaying);
        QCOMPARE(clip->duration, 60.0);
        QCOMPARE(clip->volume, std::optional<double>(0.25));
        QCOMPARE(clip->sourceLabel, std::optional<QString>(QStringLiteral("YouTube")));
        // The artwork address is built from the page address's video id abc, not from anything in
        // the forged title.
        QCOMPARE(clip->artworkURL, std::optional<QString>(QStringLiteral("https://i.ytimg.com/vi/abc/mqdefault.jpg")));
    }

    void longTextsAreCut()
    {
        auto *spotify = addPlayer(QStringLiteral("spotify"));
        const QString huge(1'000'000, u'x');
        spotify->setTrack(huge, {huge}, 200, QStringLiteral("/t"));
        // A longer command timeout than the default, since the property set carries two million
        // characters.
        auto host = makeHost(5000);
        QVERIFY(waitFor(*host, kSpotifyName));
        const auto track = MediaReplyParser::spotify(spotifyRead(*host));
        QVERIFY(track);
        // Both texts are cut to exactly kMaxTextLength characters, not dropped.
        QCOMPARE(track->title.size(), MprisPlayerState::kMaxTextLength);
        QCOMPARE(track->artist.size(), MprisPlayerState::kMaxTextLength);
    }

    void playersAreFoundByNameAndIdentity()
    {
        // Rows 0 to 3 of browsers() are the ones the chrome, brave, edge and firefox players below
        // fall into.
        const QString chrome = MediaApps::browsers().at(0).bundleID;
        const QString brave = MediaApps::browsers().at(1).bundleID;
        const QString edge = MediaApps::browsers().at(2).bundleID;
        const QString firefoxRow = MediaApps::browsers().at(3).bundleID;
        const QString music = MediaApps::music().bundleID;
        auto host = makeHost();
        QVERIFY(!host->isRunning(music));
        addPlayer(QStringLiteral("vlc"), QStringLiteral("VLC media player"));
        QTRY_VERIFY(host->isRunning(music));  // any other player stands for Music
        QVERIFY(!host->isRunning(chrome));

        // A chromium name whose Identity is Brave counts for the Brave row and does not make the
        // Chrome row run.
        addPlayer(QStringLiteral("chromium.instance41"), QStringLiteral("Brave"));
        QTRY_VERIFY(host->isRunning(brave));
        QVERIFY(!host->isRunning(chrome));
        // The same chromium prefix with Identity Chromium counts for the Chrome row instead, so
        // the identity decides between rows.
        addPlayer(QStringLiteral("chromium.instance42"), QStringLiteral("Chromium"));
        QTRY_VERIFY(host->isRunning(chrome));
        // No identity given: the msedge name alone picks the Edge row.
        addPlayer(QStringLiteral("msedge.instance43"));
        QTRY_VERIFY(host->isRunning(edge));
        QVERIFY(!host->isRunning(firefoxRow));
        addPlayer(QStringLiteral("firefox.instance_1_7"), QStringLiteral("Mozilla Firefox"));
        QTRY_VERIFY(host->isRunning(firefoxRow));
        // None of these players, VLC included, makes the Spotify row run.
        QVERIFY(!host->isRunning(MediaApps::spotify().bundleID));
    }

    void browserPageReadingComesFromTheFirstMediaPlayer()
    {
        const BrowserApp chrome = MediaApps::browsers().at(0);
        auto host = makeHost();
        auto *news = addPlayer(QStringLiteral("chrome.instance1"));
        news->setTrack(QStringLiteral("Ad"), {}, 30, QStringLiteral("/ad"));
        QVariantMap metadata = news->playerProperty(QStringLiteral("Metadata")).toMap();
        metadata.insert(QStringLiteral("xesam:url"), QStringLiteral("https://news.example/story"));
        news->setPlayerProperty(QStringLiteral("Metadata"), metadata);
        // Waits until the cache holds this player's track, so an empty reply below is not just a
        // read made too early.
        QTRY_VERIFY(host->cache().player(news->busName()) && host->cache().player(news->busName())->state.hasTrack());
        // With only this player, which carries a news.example page address, the Chrome row answers
        // an empty reply rather than none.
        QCOMPARE(host->run(MediaScripts::browserRead(chrome)), std::optional<QString>(QString()));

        auto *video = addPlayer(QStringLiteral("chrome.instance2"));
        video->setTrack(QStringLiteral("Clip"), {QStringLiteral("Channel")}, 61, QStringLiteral("/clip"),
                        QStringLiteral("Paused"));
        // No address from this player: it counts, with the generic label.
        QTRY_COMPARE(host->run(MediaScripts::browserRead(chrome)).value_or(QString()),
                     QStringLiteral("Clip~|~Channel~|~~|~61~|~0~|~false~|~1~|~~|~JS~|~"));
        const auto info = MediaReplyParser::browser(host->run(MediaScripts::browserRead(chrome)));
        QVERIFY(info);
        QCOMPARE(info->sourceLabel, std::optional<QString>(QStringLiteral("Browser")));
        QVERIFY(!info->isPlaying);
    }

    void commandsReachThePlayer_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<double>("argument");
        // Kept as text so that a row can give a value that is not an object path.
        QTest::addColumn<QString>("trackId");  // as a string: a valid object path or not
        QTest::addColumn<QStringList>("calls");
        using A = MediaIntent::Action;
        QTest::newRow("play-pause") << int(A::playPause) << 0.0 << "/t/1" << QStringList{"PlayPause"};
        QTest::newRow("next") << int(A::next) << 0.0 << "/t/1" << QStringList{"Next"};
        QTest::newRow("previous") << int(A::previous) << 0.0 << "/t/1" << QStringList{"Previous"};
        QTest::newRow("volume percent") << int(A::volume) << 30.0 << "/t/1" << QStringList{"Volume 0.3"};
        // 83.6 s becomes 83,600,000 µs in an absolute SetPosition on track /t/1.
        QTest::newRow("seek by track id") << int(A::seek) << 83.6 << "/t/1"
                                          << QStringList{"SetPosition /t/1 83600000"};
        // Without a valid object path the host seeks relative to the position set below: 83.6 s
        // minus 10 s is 73.6 s, sent as Seek 73,600,000.
        QTest::newRow("seek without a usable id") << int(A::seek) << 83.6 << "spotify:track:1"
                                                  << QStringList{"Seek 73600000"};
        // 1e300 seconds cannot be expressed in microseconds, so no call reaches the player at all.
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
        // 10'000'000 µs is 10 s, the position that the relative seek row subtracts.
        spotify->setPlayerProperty(QStringLiteral("Position"), qlonglong(10'000'000));

        auto host = makeHost();
        QVERIFY(waitFor(*host, kSpotifyName));
        // A script with empty text and an intent for the Spotify row; the action and argument come
        // from the data row.
        const MediaScript script{QString(), {MediaApps::spotify().bundleID,
                                             static_cast<MediaIntent::Action>(action), argument}};
        // run blocks until the command is done, so the player's calls are compared at once,
        // without QTRY.
        host->run(script);
        QCOMPARE(spotify->calls(), calls);
    }

    void browserCommandAnswersOkOnlyWhenThePlayerTookIt()
    {
        const BrowserApp brave = MediaApps::browsers().at(1);
        auto *tab = addPlayer(QStringLiteral("brave.instance7"));
        tab->setTrack(QStringLiteral("Clip"), {}, 61, QStringLiteral("/clip"));
        // With CanGoNext false the next command must not reach the tab.
        tab->setPlayerProperty(QStringLiteral("CanGoNext"), false);
        auto host = makeHost();
        QVERIFY(waitFor(*host, tab->busName()));

        QCOMPARE(host->run(MediaScripts::browserCommand(brave, MediaScripts::pagePlayPause())),
                 std::optional<QString>(QStringLiteral("ok")));
        // An empty reply, not "ok", tells that the player did not take the command.
        QCOMPARE(host->run(MediaScripts::browserCommand(brave, MediaScripts::pageNext())),
                 std::optional<QString>(QString()));
        // pageVolume gives an optional script, dereferenced here for a volume it accepts.
        QCOMPARE(host->run(MediaScripts::browserCommand(brave, *MediaScripts::pageVolume(0.25))),
                 std::optional<QString>(QStringLiteral("ok")));
        // Only the two commands the tab took are recorded, with 0.25 passed on as the volume.
        QCOMPARE(tab->calls(), (QStringList{"PlayPause", "Volume 0.25"}));
    }

    void aHungPlayerCostsNothing()
    {
        auto *spotify = addPlayer(QStringLiteral("spotify"));
        spotify->setTrack(QStringLiteral("T"), {}, 200, QStringLiteral("/t"));
        // The player stops answering every call from now on.
        spotify->setSilent(true);
        auto host = makeHost(200);
        // The host has asked the player at least once and is left without an answer.
        QTRY_VERIFY(spotify->getCount() > 0);  // asked, never answered
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!MediaReplyParser::spotify(host->run(MediaScripts::spotifyRead())));
        // The read must come straight from the cache, well under the 200 ms timeout, so a hung
        // player never delays a poll.
        QVERIFY2(clock.elapsed() < 100, "a read waited on the player");
    }

    // Reads come from what players signalled: no call per poll; a change, a jump and a new
    // owner of the name reach the reading.
    void readsFollowTheSignals()
    {
        auto *player = addPlayer(QStringLiteral("spotify"));
        player->setTrack(QStringLiteral("One"), {QStringLiteral("A")}, 200, QStringLiteral("/t/1"));
        auto host = makeHost();
        QTRY_COMPARE(spotifyRead(*host), QStringLiteral("One||A||||200||0||true||||100"));
        // Announcing its state, it is followed on its signals alone, never asked on a clock.
        player->setPlayerProperty(QStringLiteral("PlaybackStatus"), QStringLiteral("Playing"));
        QTest::qWait(100);  // the position asked after the state change
        // Counts the player's Get calls so far; the 50 reads that follow must add none.
        const int asked = player->getCount();
        for (int i = 0; i < 50; ++i)
            spotifyRead(*host);
        QTest::qWait(50);
        QCOMPARE(player->getCount(), asked);

        player->setPlayerProperty(QStringLiteral("PlaybackStatus"), QStringLiteral("Paused"));
        // Pausing changes only the playing field, from true to false.
        QTRY_COMPARE(spotifyRead(*host), QStringLiteral("One||A||||200||0||false||||100"));
        player->emitSeeked(42'000'000);
        // 42'000'000 µs shows as 42 in the position field.
        QTRY_COMPARE(spotifyRead(*host), QStringLiteral("One||A||||200||42||false||||100"));

        // The same name, a new player: what the old one said goes, its identity too.
        m_players.clear();
        QTRY_VERIFY(!host->isRunning(MediaApps::spotify().bundleID));
        auto *vlc = addPlayer(QStringLiteral("vlc"), QStringLiteral("VLC media player"));
        vlc->setTrack(QStringLiteral("Film"), {}, 5000, QStringLiteral("/f"), QStringLiteral("Paused"));
        QTRY_COMPARE(host->playerLabel(MediaApps::music().bundleID), QStringLiteral("VLC media player"));
        // The vlc name is taken again by a player with another Identity; the label must follow it,
        // so the old cache entry is not reused.
        m_players.clear();
        auto *again = addPlayer(QStringLiteral("vlc"), QStringLiteral("mpv"));
        again->setTrack(QStringLiteral("Clip"), {}, 50, QStringLiteral("/c"), QStringLiteral("Paused"));
        QTRY_COMPARE(host->playerLabel(MediaApps::music().bundleID), QStringLiteral("mpv"));
    }

    // A track is told apart by its player, its id and its address, whatever its title: a
    // player that names a file and then reads its tags plays one track; the next file in the
    // same place of its playlist is another; a player that gives neither cannot tell.
    void tracksAreToldApartByIdAndAddress()
    {
        auto *mpv = addPlayer(QStringLiteral("mpv"), QStringLiteral("mpv"));
        mpv->setPlayerProperty(QStringLiteral("PlaybackStatus"), QStringLiteral("Playing"));
        auto host = makeHost();
        const QString music = MediaApps::music().bundleID;
        // Shows a track with only a title and the given id and address, waits until the music
        // reply begins with that title and its separator, then returns the host's identity for the
        // track, or "<not read>" on timeout.
        const auto show = [&](const QString &title, const QString &trackId, const QString &url) {
            QVariantMap metadata{{QStringLiteral("xesam:title"), title}};
            if (!trackId.isEmpty())
                metadata.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(trackId)));
            if (!url.isEmpty())
                metadata.insert(QStringLiteral("xesam:url"), url);
            mpv->setPlayerProperty(QStringLiteral("Metadata"), metadata);
            const bool read = QTest::qWaitFor([&] {
                return host->run(MediaScripts::musicRead()).value_or(QString()).startsWith(title + QStringLiteral("||"));
            }, 5000);
            return read ? host->trackIdentity(music) : QStringLiteral("<not read>");
        };
        const QString fileName = show(QStringLiteral("a.wav"), QStringLiteral("/0"), QStringLiteral("file:///a.wav"));
        // The identity begins with the player's bus name and a newline.
        QVERIFY(fileName.startsWith(QStringLiteral("org.mpris.MediaPlayer2.mpv\n")));
        // Same id and address with a new title, as when a player reads a file's tags: the identity
        // does not change.
        QCOMPARE(show(QStringLiteral("Song"), QStringLiteral("/0"), QStringLiteral("file:///a.wav")), fileName);
        // Same playlist id /0 but another file address gives a different identity.
        const QString next = show(QStringLiteral("b.wav"), QStringLiteral("/0"), QStringLiteral("file:///b.wav"));
        QVERIFY(next != fileName && next.startsWith(QStringLiteral("org.mpris.MediaPlayer2.mpv\n")));
        // The NoTrack id with no address leaves nothing to tell tracks apart, so the identity is
        // empty.
        QCOMPARE(show(QStringLiteral("Clip"), QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"), QString()),
                 QString());
        // No Spotify player is running, so its identity is empty too.
        QCOMPARE(host->trackIdentity(MediaApps::spotify().bundleID), QString());
    }

    void manyPlayersAreBounded()
    {
        constexpr int kPlayers = 200;
        for (int i = 0; i < kPlayers; ++i) {
            // The number is padded to three digits, giving names many000 to many199.
            auto *player = addPlayer(QStringLiteral("many%1").arg(i, 3, 10, QLatin1Char('0')),
                                     QStringLiteral("Player %1").arg(i));
            if (i == 0)
                player->setTrack(QStringLiteral("First"), {}, 10, QStringLiteral("/t"), QStringLiteral("Paused"));
        }
        auto host = makeHost();
        // The cache stops at kMaxPlayers entries however many players exist; the long timeout
        // allows for 200 registrations.
        QTRY_VERIFY_WITH_TIMEOUT(host->cache().size() == MprisPlayerCache::kMaxPlayers, 20'000);
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 10; ++i)
            host->run(MediaScripts::musicRead());
        // Ten reads over a full cache stay under 500 ms in all.
        QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
        QTest::qWait(200);
        // The limit still holds after more signals have had time to arrive.
        QCOMPARE(host->cache().size(), MprisPlayerCache::kMaxPlayers);
    }

    void onlyArtworkFilesPlayersNamedAreAllowed()
    {
        auto *spotify = addPlayer(QStringLiteral("spotify"));
        spotify->setTrack(QStringLiteral("T"), {}, 200, QStringLiteral("/t"));
        QVariantMap metadata = spotify->playerProperty(QStringLiteral("Metadata")).toMap();
        metadata.insert(QStringLiteral("mpris:artUrl"), QStringLiteral("file:///tmp/cover-1.png"));
        spotify->setPlayerProperty(QStringLiteral("Metadata"), metadata);
        auto host = makeHost();
        QVERIFY(waitFor(*host, kSpotifyName));
        // A file address is not allowed until a reply has named it.
        QVERIFY(!host->isPlayerArtworkFile(QUrl(QStringLiteral("file:///tmp/cover-1.png"))));
        spotifyRead(*host);
        // After a read that named it, this exact file is allowed.
        QVERIFY(host->isPlayerArtworkFile(QUrl(QStringLiteral("file:///tmp/cover-1.png"))));
        // Only the file named is allowed, not any other local path.
        QVERIFY(!host->isPlayerArtworkFile(QUrl(QStringLiteral("file:///etc/passwd"))));
        // A web address with the same file name is not counted as a player artwork file.
        QVERIFY(!host->isPlayerArtworkFile(QUrl(QStringLiteral("https://img.example/cover-1.png"))));
    }

    // A player standing for Music hands over a cover on the web for downloading; a local
    // file stays with the artwork script, and Spotify's address is in its reply.
    void webArtworkAddressesOfMusicPlayers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("artUrl");
        QTest::addColumn<QString>("address");
        const QString cover = QStringLiteral("https://img.example/cover.jpg");
        QTest::newRow("https") << "vlc" << cover << cover;
        QTest::newRow("http") << "vlc" << "http://127.0.0.1:8/c.png" << "http://127.0.0.1:8/c.png";
        QTest::newRow("capitals") << "vlc" << "HTTPS://img.example/c.png" << "HTTPS://img.example/c.png";
        // Only http and https addresses are handed over, in any letter case; file, data and ftp
        // addresses give an empty address.
        QTest::newRow("file") << "vlc" << "file:///tmp/cover.png" << "";
        QTest::newRow("data") << "vlc" << "data:image/png;base64,iVBORw0KGgo=" << "";
        QTest::newRow("ftp") << "vlc" << "ftp://img.example/c.png" << "";
        QTest::newRow("none") << "vlc" << "" << "";
        // A player named spotify does not stand for Music, so the Music row gives no address.
        QTest::newRow("Spotify") << "spotify" << cover << "";
    }

    void webArtworkAddressesOfMusicPlayers()
    {
        QFETCH(QString, name);
        QFETCH(QString, artUrl);
        QFETCH(QString, address);
        auto *player = addPlayer(name);
        player->setTrack(QStringLiteral("T"), {}, 200, QStringLiteral("/t"));
        QVariantMap metadata = player->playerProperty(QStringLiteral("Metadata")).toMap();
        metadata.insert(QStringLiteral("mpris:artUrl"), artUrl);
        player->setPlayerProperty(QStringLiteral("Metadata"), metadata);
        auto host = makeHost();
        QVERIFY(waitFor(*host, player->busName()));
        // Before any read the Music row has no address to give.
        QCOMPARE(host->remoteArtworkAddress(MediaApps::music().bundleID), QString());  // no reply yet
        host->run(MediaScripts::musicRead());
        // The address stays the replied track's while the player moves on.
        QVariantMap next = metadata;
        next.insert(QStringLiteral("xesam:title"), QStringLiteral("Next"));
        next.insert(QStringLiteral("mpris:artUrl"), QStringLiteral("https://img.example/next.jpg"));
        player->setPlayerProperty(QStringLiteral("Metadata"), next);
        QTRY_VERIFY(host->cache().player(player->busName())
                    && host->cache().player(player->busName())->state.title == QLatin1String("Next"));
        // The address is still the one from the read at 830, not next.jpg, though the cache
        // already holds the Next track.
        QCOMPARE(host->remoteArtworkAddress(MediaApps::music().bundleID), address);
        // The Spotify row never gives a web artwork address here.
        QCOMPARE(host->remoteArtworkAddress(MediaApps::spotify().bundleID), QString());
    }

    void mediaKeysGoToThePlayingPlayer()
    {
        MprisMediaKeyPoster keys(QDBusConnection::sessionBus());
        // With no player on the bus the key cannot be posted and postNow returns false.
        QVERIFY(!keys.postNow(MediaKeyPoster::kPlayPause));  // no player at all
        auto *first = addPlayer(QStringLiteral("aaa"));
        auto *second = addPlayer(QStringLiteral("bbb"));
        second->setTrack(QStringLiteral("T"), {}, 10, QStringLiteral("/t"));

        // Only the second player has a track and plays, so Next goes to it.
        QVERIFY(keys.postNow(MediaKeyPoster::kNext));
        QCOMPARE(second->calls(), QStringList{"Next"});
        second->setPlayerProperty(QStringLiteral("PlaybackStatus"), QStringLiteral("Paused"));
        // Once the second player is paused, Previous is sent to the first player.
        QVERIFY(keys.postNow(MediaKeyPoster::kPrevious));
        QCOMPARE(first->calls(), QStringList{"Previous"});
        // A key code outside the known keys is refused.
        QVERIFY(!keys.postNow(99));
        QVERIFY(keys.isTrusted(true));
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestMprisHost)
#include "tst_dbus_mpris_host.moc"
