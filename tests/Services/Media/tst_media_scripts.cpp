/*
 * Pins the exact AppleScript and JavaScript texts MediaScripts builds for players and browsers,
 * whose separators the reply parsers rely on. readScripts compares whole scripts with templates
 * whose [MEDIA-TAB] and [JS] slots are filled from condition and the page code, so the probe text
 * is checked once on its own. Other slots check number writing under a German locale, refusal of
 * non-finite numbers, the MediaIntent each script carries, and escaping of page code. browsers()
 * is indexed by position, so index 0 must stay Chrome, 1 Brave and 3 Safari.
 */
#include "Services/Media/MediaApps.h"
#include "Services/Media/MediaScripts.h"

#include <QTest>
#include <clocale>

// The script texts are an external interface: they must come out exactly so.
class TestMediaScripts : public QObject {
    Q_OBJECT

private:
    // The media-tab test every browser script embeds, matching by text containment on the tab
    // address u.
    static QString condition()
    {
        return QStringLiteral(R"(u contains "youtube.com/watch" or u contains "music.youtube.com" or u contains "soundcloud.com" or u contains "open.spotify.com")");
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A user locale that writes decimal commas must not reach any number we write.
        std::setlocale(LC_ALL, "de_DE.UTF-8");
        // Qt's default locale is changed as well, so formatting through QLocale() would also write
        // commas and fail the rows below.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    void readScripts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("bundleID");

        // Spotify's duration is divided by 1000 inside the script, while Music's is sent as is.
        // The artwork read has its own try, so a track without artwork still returns the other
        // fields in the order the spotify parser reads.
        QTest::newRow("spotify") << MediaScripts::spotifyRead().text << QStringLiteral(
R"(tell application "Spotify"
    if player state is stopped then return ""
    set t to name of current track
    set a to artist of current track
    set al to album of current track
    set d to (duration of current track) / 1000
    set p to player position
    set s to (player state is playing)
    set art to ""
    try
        set art to artwork url of current track
    end try
    set v to sound volume
    return t & "||" & a & "||" & al & "||" & d & "||" & p & "||" & s & "||" & art & "||" & v
end tell)") << MediaScripts::spotifyRead().intent.bundleID;

        // Music answers seven fields, with the volume seventh and no artwork, matching the music
        // parser.
        QTest::newRow("music") << MediaScripts::musicRead().text << QStringLiteral(
R"(tell application "Music"
    if player state is stopped then return ""
    set t to name of current track
    set a to artist of current track
    set al to album of current track
    set d to duration of current track
    set p to player position
    set s to (player state is playing)
    set v to sound volume
    return t & "||" & a & "||" & al & "||" & d & "||" & p & "||" & s & "||" & v
end tell)") << QStringLiteral("com.apple.Music");

        // Artwork is a separate script returning raw image data, or "" when the read fails.
        QTest::newRow("music artwork") << MediaScripts::musicArtwork().text << QStringLiteral(
R"(tell application "Music"
    try
        return raw data of artwork 1 of current track
    end try
    return ""
end tell)") << QStringLiteral("com.apple.Music");

        const QString probe = MediaScripts::probeJS();
        // The first tab passing the media test ends the search. A non-empty probe result returns
        // with "~|~JS~|~" and the address; otherwise the tab title returns with "~|~TAB~|~", the
        // two shapes the browser parser accepts. An error on one tab is caught by the outer try,
        // and the loop goes on.
        QTest::newRow("chrome tabs") << MediaScripts::browserRead(MediaApps::browsers().at(0)).text
                                     << QStringLiteral(
R"(tell application "Google Chrome"
    repeat with w in windows
        repeat with t in tabs of w
            try
                set u to URL of t
                if [MEDIA-TAB] then
                    try
                        set r to execute t javascript "[JS]"
                        if r is not missing value and r is not "" then return (r as text) & "~|~JS~|~" & u
                    end try
                    return (title of t) & "~|~TAB~|~" & u
                end if
            end try
        end repeat
    end repeat
    return ""
end tell)").replace("[MEDIA-TAB]", condition()).replace("[JS]", probe)
                                     << QStringLiteral("com.google.Chrome");

        // Safari differs only in its call, "do JavaScript … in t", and in reading the tab's name
        // instead of its title.
        QTest::newRow("safari tabs") << MediaScripts::browserRead(MediaApps::browsers().at(3)).text
                                     << QStringLiteral(
R"(tell application "Safari"
    repeat with w in windows
        repeat with t in tabs of w
            try
                set u to URL of t
                if [MEDIA-TAB] then
                    try
                        set r to do JavaScript "[JS]" in t
                        if r is not missing value and r is not "" then return (r as text) & "~|~JS~|~" & u
                    end try
                    return (name of t) & "~|~TAB~|~" & u
                end if
            end try
        end repeat
    end repeat
    return ""
end tell)").replace("[MEDIA-TAB]", condition()).replace("[JS]", probe)
                                     << QStringLiteral("com.apple.Safari");

        // A command runs page code in the first media tab and answers "ok", or "" when no tab
        // matches. If the page code throws, the per-tab try catches it and the loop moves on to
        // later media tabs.
        const PageScript next = MediaScripts::pageNext();
        QTest::newRow("brave command") << MediaScripts::browserCommand(MediaApps::browsers().at(1), next).text
                                       << QStringLiteral(
R"(tell application "Brave Browser"
    repeat with w in windows
        repeat with t in tabs of w
            try
                set u to URL of t
                if [MEDIA-TAB] then
                    execute t javascript "[JS]"
                    return "ok"
                end if
            end try
        end repeat
    end repeat
    return ""
end tell)").replace("[MEDIA-TAB]", condition()).replace("[JS]", next.js)
                                       << QStringLiteral("com.brave.Browser");

        // section(u'\n', 6, 6) takes the seventh line, the JavaScript call, so Safari's command
        // wording is checked without a full template.
        QTest::newRow("safari command line") << MediaScripts::browserCommand(MediaApps::browsers().at(3), next)
                                                    .text.section(u'\n', 6, 6)
                                             << QStringLiteral("                    do JavaScript \"") + next.js
                + QStringLiteral("\" in t")
                                             << QStringLiteral("com.apple.Safari");
    }

    void readScripts()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    void probeAndPageScriptsAreTheProtocolTexts()
    {
        // The probe returns "" without a video or audio element, and the read script then falls
        // back to the tab title. Otherwise it joins eight values with "~|~", including a 0
        // duration when the duration is missing or not finite and the last artwork entry. With
        // "JS" and the address appended, that makes the ten fields the browser parser needs.
        QCOMPARE(MediaScripts::probeJS(), QStringLiteral(
            "(function(){var v=document.querySelector('video')||document.querySelector('audio');if(!v)return '';"
            "var m=navigator.mediaSession?navigator.mediaSession.metadata:null;var t=m&&m.title?m.title:document.title;"
            "var a=m&&m.artist?m.artist:'';var al=m&&m.album?m.album:'';var art='';"
            "if(m&&m.artwork&&m.artwork.length){art=m.artwork[m.artwork.length-1].src}"
            "return [t,a,al,v.duration&&isFinite(v.duration)?v.duration:0,v.currentTime||0,!v.paused,v.volume,art]"
            ".join('~|~')})()"));
        QCOMPARE(MediaScripts::pagePlayPause().js, QStringLiteral(
            "var v=document.querySelector('video')||document.querySelector('audio');"
            "if(v){if(v.paused){v.play()}else{v.pause()}}"));
        // Previous and next throw when no button matches, so the command script skips that tab
        // instead of answering "ok".
        QCOMPARE(MediaScripts::pagePrevious().js, QStringLiteral(
            "var b=document.querySelector('.ytp-prev-button')||document.querySelector('tp-yt-paper-icon-button.previous-button')"
            "||document.querySelector('.previous-button');if(b){b.click()}else{throw 1}"));
        QCOMPARE(MediaScripts::pageNext().js, QStringLiteral(
            "var b=document.querySelector('.ytp-next-button')||document.querySelector('tp-yt-paper-icon-button.next-button')"
            "||document.querySelector('.next-button');if(b){b.click()}else{throw 1}"));
    }

    // Numbers are written with a point whatever the locale. Page volume keeps two decimals (0.333
    // → 0.33). appleScriptReal gives whole values a fraction (83 → "83.0") and uses no exponent in
    // the rows shown (1e17 → "100000000000000000.0", 1e-7 → "0.0000001").
    void numbersAreWrittenInTheCLocale_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString findVideo = QStringLiteral("var v=document.querySelector('video')||document.querySelector('audio');");
        QTest::newRow("page volume half") << MediaScripts::pageVolume(0.5)->js << findVideo + "if(v){v.volume=0.50}";
        QTest::newRow("page volume full") << MediaScripts::pageVolume(1.0)->js << findVideo + "if(v){v.volume=1.00}";
        QTest::newRow("page volume rounds") << MediaScripts::pageVolume(0.333)->js << findVideo + "if(v){v.volume=0.33}";
        QTest::newRow("page seek") << MediaScripts::pageSeek(83).js << findVideo + "if(v){v.currentTime=83}";
        QTest::newRow("spotify volume") << MediaScripts::playerVolume(MediaApps::spotify(), 50).text
                                        << R"(tell application "Spotify" to set sound volume to 50)";
        QTest::newRow("music seek") << MediaScripts::playerSeek(MediaApps::music(), 83.6)->text
                                    << R"(tell application "Music" to set player position to 83.6)";
        QTest::newRow("whole seek keeps a fraction") << MediaScripts::playerSeek(MediaApps::spotify(), 83)->text
                                                     << R"(tell application "Spotify" to set player position to 83.0)";
        QTest::newRow("quarter") << MediaScripts::appleScriptReal(83.25) << "83.25";
        QTest::newRow("tiny") << MediaScripts::appleScriptReal(1e-7) << "0.0000001";
        QTest::newRow("large, no exponent") << MediaScripts::appleScriptReal(1e17) << "100000000000000000.0";
        QTest::newRow("transport") << MediaScripts::playerTransport(MediaApps::spotify(), MediaIntent::Action::playPause).text
                                   << R"(tell application "Spotify" to playpause)";
        QTest::newRow("next track") << MediaScripts::playerTransport(MediaApps::music(), MediaIntent::Action::next).text
                                    << R"(tell application "Music" to next track)";
        QTest::newRow("previous track") << MediaScripts::playerTransport(MediaApps::music(), MediaIntent::Action::previous).text
                                        << R"(tell application "Music" to previous track)";
    }

    void numbersAreWrittenInTheCLocale()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    // pageVolume and playerSeek return an empty optional for NaN or infinity, so such values never
    // reach a script text through them.
    void nonFiniteNumbersBuildNoScript()
    {
        QVERIFY(!MediaScripts::pageVolume(qQNaN()));
        QVERIFY(!MediaScripts::playerSeek(MediaApps::spotify(), qInf()));
        QVERIFY(!MediaScripts::playerSeek(MediaApps::spotify(), qQNaN()));
    }

    // browserCommand pairs the browser's bundle id with the action and value of the page script it
    // wraps. A read carries value 0.
    void scriptsCarryTheirIntent()
    {
        using A = MediaIntent::Action;
        const BrowserApp edge = MediaApps::browsers().at(2);
        QCOMPARE(MediaScripts::browserCommand(edge, *MediaScripts::pageVolume(0.5)).intent,
                 (MediaIntent{edge.bundleID, A::volume, 0.5}));
        QCOMPARE(MediaScripts::browserCommand(edge, MediaScripts::pageSeek(83)).intent,
                 (MediaIntent{edge.bundleID, A::seek, 83}));
        QCOMPARE(MediaScripts::playerVolume(MediaApps::spotify(), 40).intent,
                 (MediaIntent{QStringLiteral("com.spotify.client"), A::volume, 40}));
        QCOMPARE(MediaScripts::playerSeek(MediaApps::music(), 12.5)->intent,
                 (MediaIntent{QStringLiteral("com.apple.Music"), A::seek, 12.5}));
        QCOMPARE(MediaScripts::browserRead(edge).intent, (MediaIntent{edge.bundleID, A::read, 0}));
    }

    // Each backslash is doubled and each double quote gets a backslash, in that order, so "\""
    // becomes three backslashes and a quote and the page code stays one AppleScript string
    // literal.
    void escapingKeepsThePageScriptOneLiteral_data()
    {
        QTest::addColumn<QString>("js");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain") << "a('x')" << "a('x')";
        QTest::newRow("quote") << R"(a("x"))" << R"(a(\"x\"))";
        QTest::newRow("backslash before quote") << R"(a\"x)" << R"(a\\\"x)";
        QTest::newRow("lone backslash at end") << R"(a\)" << R"(a\\)";
    }

    void escapingKeepsThePageScriptOneLiteral()
    {
        QFETCH(QString, js);
        QFETCH(QString, escaped);
        QCOMPARE(MediaScripts::escapeForAppleScript(js), escaped);
    }
};

QTEST_GUILESS_MAIN(TestMediaScripts)
#include "tst_media_scripts.moc"
