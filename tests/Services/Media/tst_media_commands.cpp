/*
 * Checks that media commands reach the player of the shown track. Spotify and Music get
 * tell-application scripts, and browser tabs get page JavaScript. A tab that refuses, or answers
 * after the wait, is followed by a media key, except for volume. Each row of commands picks a
 * source, whether the tab's browser is known, how the fake script host answers and a command. It
 * then compares the recorded intents, part of the last script's text and the posted keys.
 * MediaCommander's destructor waits for commands still running, so results are read only after its
 * scope closes. Other tests check that seek and volume never block the caller, that MediaService
 * sends nothing with no track shown and uses the browser that reported, and that an untrusted key
 * poster only prompts.
 */
#include "MediaServiceRig.h"

#include "Services/Media/MediaCommander.h"

#include <QElapsedTimer>
#include <QThread>

// Commands go to the player of the shown track; browser tabs that refuse fall back to the
// media keys.
namespace {

using Action = MediaIntent::Action;

// Renders an intent as "bundleID action argument", the form of the sent column; for example,
// Spotify volume 1.7 gives "com.spotify.client volume 100". The action indexes names, so the array
// must follow the order of MediaIntent::Action.
QString describe(const MediaIntent &intent)
{
    static const char *const names[] = {"read", "playPause", "next", "previous", "volume", "seek", "artwork"};
    return intent.bundleID + u' ' + QLatin1String(names[static_cast<int>(intent.action)]) + u' '
        + QString::number(intent.argument);
}

} // namespace

class TestMediaCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void commands_data()
    {
        QTest::addColumn<QString>("source");      // spotify, appleMusic, browser, unknown
        QTest::addColumn<bool>("activeBrowser");  // the tab's browser is known
        QTest::addColumn<QString>("browserReply"); // ok, refused, slow
        QTest::addColumn<QString>("command");
        QTest::addColumn<double>("value");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("textPart");    // in the last script sent
        QTest::addColumn<QList<int>>("keys");

        const QString sp = QStringLiteral("com.spotify.client");
        const QString mu = QStringLiteral("com.apple.Music");
        const QString ch = QStringLiteral("com.google.Chrome");
        const double nan = qQNaN();
        using L = QList<int>;
        QTest::newRow("spotify play-pause") << "spotify" << false << "" << "playPause" << 0.0
            << QStringList{sp + " playPause 0"} << R"(tell application "Spotify" to playpause)" << L{};
        QTest::newRow("music next") << "appleMusic" << false << "" << "next" << 0.0
            << QStringList{mu + " next 0"} << R"(tell application "Music" to next track)" << L{};
        QTest::newRow("spotify previous") << "spotify" << false << "" << "previous" << 0.0
            << QStringList{sp + " previous 0"} << "to previous track" << L{};
        // Player volume is scaled to 0–100, clamped and truncated: 1.7 gives 100, -0.2 gives 0,
        // and 0.509 gives 50, not 51.
        QTest::newRow("spotify volume above one") << "spotify" << false << "" << "volume" << 1.7
            << QStringList{sp + " volume 100"} << "set sound volume to 100" << L{};
        QTest::newRow("spotify volume below zero") << "spotify" << false << "" << "volume" << -0.2
            << QStringList{sp + " volume 0"} << "set sound volume to 0" << L{};
        QTest::newRow("music volume truncates") << "appleMusic" << false << "" << "volume" << 0.509
            << QStringList{mu + " volume 50"} << "set sound volume to 50" << L{};
        // Infinity clamps to 100, while NaN sends no intent at all, and neither does a NaN seek.
        QTest::newRow("volume infinite") << "spotify" << false << "" << "volume" << qInf()
            << QStringList{sp + " volume 100"} << "set sound volume to 100" << L{};
        QTest::newRow("volume NaN sends nothing") << "spotify" << false << "" << "volume" << nan
            << QStringList{} << "" << L{};
        QTest::newRow("music seek") << "appleMusic" << false << "" << "seek" << 83.6
            << QStringList{mu + " seek 83.6"} << "set player position to 83.6" << L{};
        // A negative seek passes through unclamped; the intent prints -5 while the script text has
        // -5.0.
        QTest::newRow("seek is not clamped") << "spotify" << false << "" << "seek" << -5.0
            << QStringList{sp + " seek -5"} << "set player position to -5.0" << L{};
        QTest::newRow("seek NaN sends nothing") << "spotify" << false << "" << "seek" << nan
            << QStringList{} << "" << L{};
        QTest::newRow("tab play-pause") << "browser" << true << "ok" << "playPause" << 0.0
            << QStringList{ch + " playPause 0"} << "if(v.paused){v.play()}" << L{};
        // A refusal still records the intent, and a media key follows it.
        QTest::newRow("refusing tab: media key") << "browser" << true << "refused" << "playPause" << 0.0
            << QStringList{ch + " playPause 0"} << "v.play()" << L{16};
        QTest::newRow("no next button: media key") << "browser" << true << "refused" << "next" << 0.0
            << QStringList{ch + " next 0"} << ".ytp-next-button" << L{17};
        QTest::newRow("slow tab: media key") << "browser" << true << "slow" << "previous" << 0.0
            << QStringList{ch + " previous 0"} << ".ytp-prev-button" << L{18};
        // Tab volume is clamped to 0–1 and written with two decimals in the script.
        QTest::newRow("tab volume above one") << "browser" << true << "ok" << "volume" << 1.7
            << QStringList{ch + " volume 1"} << "v.volume=1.00}" << L{};
        QTest::newRow("refused tab volume: no key") << "browser" << true << "refused" << "volume" << -0.2
            << QStringList{ch + " volume 0"} << "v.volume=0.00}" << L{};
        // Tab seeks are truncated to whole seconds, 83.6 to 83, and an out-of-range position like
        // 1e300 sends nothing.
        QTest::newRow("tab seek in whole seconds") << "browser" << true << "ok" << "seek" << 83.6
            << QStringList{ch + " seek 83"} << "v.currentTime=83}" << L{};
        QTest::newRow("tab seek out of range") << "browser" << true << "ok" << "seek" << 1e300
            << QStringList{} << "" << L{};
        // With the browser unknown, play-pause still posts a key, volume does nothing, and an
        // unknown source gets neither a script nor a key.
        QTest::newRow("tab gone during the grace") << "browser" << false << "ok" << "playPause" << 0.0
            << QStringList{} << "" << L{16};
        QTest::newRow("tab gone: volume does nothing") << "browser" << false << "ok" << "volume" << 0.5
            << QStringList{} << "" << L{};
        QTest::newRow("unknown source") << "unknown" << false << "ok" << "next" << 0.0
            << QStringList{} << "" << L{};
    }

    void commands()
    {
        QFETCH(QString, source);
        QFETCH(bool, activeBrowser);
        QFETCH(QString, browserReply);
        QFETCH(QString, command);
        QFETCH(double, value);
        QFETCH(QStringList, sent);
        QFETCH(QString, textPart);
        QFETCH(QList<int>, keys);

        MediaFakeScriptHost host;
        MediaFakeKeyPoster keyPoster;
        // The slow reply sleeps 1 s, far past the 50 ms wait set below, so its "ok" is too late. A
        // refused reply returns an empty QString rather than nullopt.
        host.setHandler([browserReply](const MediaScript &) -> std::optional<QString> {
            if (browserReply == QLatin1String("slow")) {
                QThread::msleep(1000);
                return QStringLiteral("ok");  // too late to count
            }
            return browserReply == QLatin1String("ok") ? QStringLiteral("ok") : QString();
        });
        NowPlayingInfo track;
        track.title = QStringLiteral("T");
        // Dereferenced without a check, so every source in the rows must parse.
        track.sourceApp = *mediaSourceFromString(source);
        // A known browser is always the first in MediaApps::browsers().
        const std::optional<BrowserApp> browser =
            activeBrowser ? std::optional<BrowserApp>(MediaApps::browsers().at(0)) : std::nullopt;
        {
            MediaCommander commander(host, keyPoster);
            // A quick answer ends the wait at once; only the slow tab meets the deadline.
            commander.setBrowserWaitMs(browserReply == QLatin1String("slow") ? 50 : 5000);
            if (command == QLatin1String("playPause"))
                commander.transport(track, browser, MediaCommander::Transport::playPause);
            else if (command == QLatin1String("next"))
                commander.transport(track, browser, MediaCommander::Transport::next);
            else if (command == QLatin1String("previous"))
                commander.transport(track, browser, MediaCommander::Transport::previous);
            else if (command == QLatin1String("volume"))
                commander.setVolume(track, browser, value);
            else
                commander.seek(track, browser, value);
        }  // waits for commands still running

        QStringList intents;
        for (const MediaIntent &intent : host.intents())
            intents.append(describe(intent));
        // Intents are compared in order, and the script text is checked only when one was
        // expected.
        QCOMPARE(intents, sent);
        if (!sent.isEmpty())
            QVERIFY2(host.scripts().last().text.contains(textPart), qPrintable(host.scripts().last().text));
        QCOMPARE(keyPoster.posted, keys);
    }

    void seekingNeverWaitsForThePlayer_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("spotify") << "spotify";
        QTest::newRow("music") << "appleMusic";
        QTest::newRow("browser") << "browser";
    }

    void seekingNeverWaitsForThePlayer()
    {
        QFETCH(QString, source);
        MediaFakeScriptHost host;
        MediaFakeKeyPoster keyPoster;
        host.setHandler([](const MediaScript &) -> std::optional<QString> {
            // Every script stalls for 1 s.
            QThread::msleep(1000);  // a stalled player
            return QStringLiteral("ok");
        });
        NowPlayingInfo track;
        track.title = QStringLiteral("T");
        track.sourceApp = *mediaSourceFromString(source);
        MediaCommander commander(host, keyPoster);
        QElapsedTimer clock;
        clock.start();
        // A browser is passed even for Spotify and Music; those rows check timing only.
        commander.seek(track, MediaApps::browsers().at(0), 30);
        commander.setVolume(track, MediaApps::browsers().at(0), 0.5);
        // Both calls must return within 300 ms, so they hand the work off rather than waiting for
        // the script.
        QVERIFY2(clock.elapsed() < 300, qPrintable(QString::number(clock.elapsed())));
        QTRY_COMPARE(host.intents().size(), 2);
        // Both still run in the end, and the seek runs exactly once, with no retry.
        QVERIFY(host.runCount(host.intents().first().bundleID, Action::seek) == 1);
    }

    void nothingShownSendsNothing()
    {
        // The rig's service has shown no track, so every command has no target.
        MediaServiceRig rig;
        rig.service.togglePlayPause();
        rig.service.next();
        rig.service.previous();
        rig.service.setVolume(0.5);
        rig.service.seek(10);
        // A short wait lets any command that was queued run before the checks.
        QTest::qWait(20);
        QVERIFY(rig.host.scripts().isEmpty());
        QVERIFY(rig.keys.posted.isEmpty());
    }

    void serviceCommandsTheTabThatReported()
    {
        MediaServiceRig rig;
        // A browser other than the first, so the service must use the one that reported and not a
        // default.
        const BrowserApp brave = MediaApps::browsers().at(1);
        rig.host.setRunning(brave.bundleID, true);
        rig.host.setReply(brave.bundleID, Action::read,
                          QStringLiteral("Clip~|~Chan~|~~|~60~|~1~|~true~|~1~|~~|~JS~|~https://www.youtube.com/watch?v=a"));
        // The empty reply to next counts as a refusal, so the command is followed by a media key.
        rig.host.setReply(brave.bundleID, Action::next, QString());
        rig.start();
        QCOMPARE(rig.service.activeBrowser(), std::optional<BrowserApp>(brave));
        rig.service.next();
        QCOMPARE(rig.host.intents().last(), (MediaIntent{brave.bundleID, Action::next, 0}));
        QCOMPARE(rig.keys.posted, QList<int>{17});
    }

    void untrustedKeysOnlyAsk()
    {
        MediaFakeScriptHost host;
        MediaFakeKeyPoster keyPoster;
        // With the poster untrusted, a key request only counts a prompt and posts nothing.
        keyPoster.trusted = false;
        MediaCommander commander(host, keyPoster);
        commander.sendMediaKey(MediaKeyPoster::kPlayPause);
        QCOMPARE(keyPoster.prompts, 1);
        QVERIFY(keyPoster.posted.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMediaCommands)
#include "tst_media_commands.moc"
