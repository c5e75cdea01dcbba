/*
 * Table tests pin how MediaReplyParser turns raw script replies into NowPlayingInfo readings and
 * how MediaSites labels sites, spots media tabs, builds thumbnail addresses and splits tab titles.
 * Each _data slot fills a QTest table that its partner slot reads back with QFETCH by column name,
 * so names and types must match between the two. describe flattens a reading into one line of ten
 * fields, so each row states the whole expected reading as one string. initTestCase switches to a
 * German locale first, so any parsing that followed the user locale would fail the comma rows.
 */
#include "Services/Media/MediaReplyParser.h"
#include "Services/Media/MediaSites.h"

#include <QTest>
#include <clocale>

// Replies are outside input: every shape gives a reading or none by the protocol's rules.
namespace {

// A dash marks an absent optional, so absent and empty read differently: in "spotify eight fields"
// the empty album leaves nothing between separators, while the missing artwork shows "-".
QString optionalText(const std::optional<QString> &value)
{
    return value ? *value : QStringLiteral("-");
}

// One line per reading, so that a table row states every field at once.
QString describe(const std::optional<NowPlayingInfo> &info)
{
    // No reading prints "none", which no joined reading can equal because describe always joins
    // ten items with nine separators.
    if (!info)
        return QStringLiteral("none");
    // The field order is title, artist, album, artwork, play state, duration, elapsed, source app,
    // source label, volume. Every expected string below is written in this order, so reordering
    // here means rewriting all of them.
    return QStringList{info->title,
                       info->artist,
                       optionalText(info->album),
                       optionalText(info->artworkURL),
                       info->isPlaying ? QStringLiteral("playing") : QStringLiteral("paused"),
                       QString::number(info->duration),
                       QString::number(info->elapsed),
                       toString(info->sourceApp),
                       optionalText(info->sourceLabel),
                       info->volume ? QString::number(*info->volume) : QStringLiteral("-")}
        .join(QStringLiteral(" ; "));
}

} // namespace

class TestMediaReplies : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The C library and Qt default locales are both set, since a parser could read numbers
        // through either. The setlocale result is not checked, so where this locale is missing
        // only Qt's default changes.
        std::setlocale(LC_ALL, "de_DE.UTF-8");
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    // number accepts only a C-locale decimal with an optional sign, point and exponent: ".5" gives
    // 0.5 and "5." gives 5. Surrounding spaces, commas, hex, inf, nan, overflow such as 1e400 and
    // digits outside ASCII all give none.
    void numbers_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("decimal") << "83.25" << "83.25";
        QTest::newRow("whole") << "200" << "200";
        QTest::newRow("negative") << "-2" << "-2";
        QTest::newRow("leading point") << ".5" << "0.5";
        QTest::newRow("trailing point") << "5." << "5";
        QTest::newRow("exponent") << "1.5E+2" << "150";
        QTest::newRow("decimal comma") << "1,5" << "none";
        QTest::newRow("leading space") << " 1" << "none";
        QTest::newRow("trailing space") << "1 " << "none";
        QTest::newRow("empty") << "" << "none";
        QTest::newRow("inf") << "inf" << "none";
        QTest::newRow("nan") << "nan" << "none";
        QTest::newRow("overflow") << "1e400" << "none";
        QTest::newRow("hex") << "0x10" << "none";
        QTest::newRow("thousands") << "1,000.5" << "none";
        QTest::newRow("other digits") << QString::fromUtf8("\u0661\u0662") << "none";
    }

    void numbers()
    {
        QFETCH(QString, field);
        QFETCH(QString, expected);
        const auto value = MediaReplyParser::number(field);
        // QString::number uses the 'g' format with six significant digits, so 150.0 from "1.5E+2"
        // compares as "150".
        QCOMPARE(value ? QString::number(*value) : QStringLiteral("none"), expected);
    }

    // Fields are split on "||". Spotify needs six fields (five give none), reads a seventh as
    // artwork and an eighth as a volume out of 100 made a fraction (50 → 0.5), and ignores any
    // further fields. A failed number gives 0 for the times and no volume, and only the exact text
    // "true" means playing.
    void players_data()
    {
        QTest::addColumn<bool>("isSpotify");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("reading");

        QTest::newRow("spotify empty") << true << "" << "none";
        QTest::newRow("spotify five fields") << true << "T||A||Al||200||10" << "none";
        QTest::newRow("spotify six fields") << true << "T||A||Al||200||10||true"
                                            << "T ; A ; Al ; - ; playing ; 200 ; 10 ; spotify ; Spotify ; -";
        QTest::newRow("spotify seven fields") << true << "T||A||Al||200||10||false||https://i/a.jpg"
                                              << "T ; A ; Al ; https://i/a.jpg ; paused ; 200 ; 10 ; spotify ; Spotify ; -";
        QTest::newRow("spotify eight fields") << true << "T||A||||200.5||10.25||true||||50"
                                              << "T ; A ;  ; - ; playing ; 200.5 ; 10.25 ; spotify ; Spotify ; 0.5";
        QTest::newRow("spotify extra fields ignored") << true << "T||A||Al||1||2||true||||70||x||y"
                                                      << "T ; A ; Al ; - ; playing ; 1 ; 2 ; spotify ; Spotify ; 0.7";
        QTest::newRow("spotify decimal commas") << true << "T||A||Al||200,5||10,5||true||||50,5"
                                                << "T ; A ; Al ; - ; playing ; 0 ; 0 ; spotify ; Spotify ; -";
        QTest::newRow("spotify garbage numbers") << true << "T||A||Al||inf||nan||true||||1e999"
                                                 << "T ; A ; Al ; - ; playing ; 0 ; 0 ; spotify ; Spotify ; -";
        QTest::newRow("spotify playing only when exactly true") << true << "T||A||Al||1||2||TRUE"
                                                                << "T ; A ; Al ; - ; paused ; 1 ; 2 ; spotify ; Spotify ; -";
        // An unescaped "||" inside the title shifts every field one place. "Of" becomes the artist
        // and "A" the album; "Al" fails as a duration (0) and "200" becomes the elapsed time. "10"
        // is not "true", so the state is paused, and "true" becomes the artwork.
        QTest::newRow("spotify title holding the separator") << true << "Best||Of||A||Al||200||10||true"
                                                             << "Best ; Of ; A ; true ; paused ; 0 ; 200 ; spotify ; Spotify ; -";
        QTest::newRow("spotify empty fields") << true << "||||||||||"
                                              << " ;  ;  ; - ; paused ; 0 ; 0 ; spotify ; Spotify ; -";
        // For Music the seventh field is the volume (35 → 0.35), and no artwork is ever read. A
        // seventh field that is not a number, as in the last row, therefore leaves the volume
        // absent.
        QTest::newRow("music seven fields") << false << "T||A||Al||200||10||true||35"
                                            << "T ; A ; Al ; - ; playing ; 200 ; 10 ; appleMusic ; Music ; 0.35";
        QTest::newRow("music six fields") << false << "T||A||Al||200||10||true"
                                          << "T ; A ; Al ; - ; playing ; 200 ; 10 ; appleMusic ; Music ; -";
        QTest::newRow("music never has an artwork address") << false << "T||A||Al||200||10||true||https://x"
                                                            << "T ; A ; Al ; - ; playing ; 200 ; 10 ; appleMusic ; Music ; -";
    }

    void players()
    {
        QFETCH(bool, isSpotify);
        QFETCH(QString, reply);
        QFETCH(QString, reading);
        const auto info = isSpotify ? MediaReplyParser::spotify(reply) : MediaReplyParser::music(reply);
        QCOMPARE(describe(info), reading);
    }

    // std::nullopt in place of a reply text gives no reading from any of the three parsers.
    void noReplyIsNoReading()
    {
        QVERIFY(!MediaReplyParser::spotify(std::nullopt));
        QVERIFY(!MediaReplyParser::music(std::nullopt));
        QVERIFY(!MediaReplyParser::browser(std::nullopt));
    }

    // Browser replies split on "~|~" and take two shapes, told apart by the second-to-last field.
    // The page probe gives ten fields ending in "JS" and the address, and a tab gives three
    // fields: title, "TAB", address. The marker must match exactly ("js" fails), and a wrong field
    // count for its marker gives none.
    void browsers_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("reading");
        const QString yt = QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=3");
        const QString thumb = QStringLiteral("https://i.ytimg.com/vi/dQw4w9WgXcQ/mqdefault.jpg");

        // With no page artwork, a YouTube watch address supplies its thumbnail through
        // youtubeThumbnail, and the label comes from siteName on the address.
        QTest::newRow("page on YouTube without artwork")
            << "Song~|~Channel~|~~|~212.5~|~30~|~true~|~0.8~|~~|~JS~|~" + yt
            << "Song ; Channel ; - ; " + thumb + " ; playing ; 212.5 ; 30 ; browser ; YouTube ; 0.8";
        QTest::newRow("page with its own artwork")
            << "Song~|~Channel~|~LP~|~10~|~1~|~false~|~1~|~https://a/b.png~|~JS~|~" + yt
            << "Song ; Channel ; LP ; https://a/b.png ; paused ; 10 ; 1 ; browser ; YouTube ; 1";
        // An empty artist sends the title through parseTabTitle: the " - YouTube" suffix goes, and
        // the first " - " splits the artist from the rest. The label still follows the address, so
        // SoundCloud wins over the title's suffix.
        QTest::newRow("page without artist parses the title")
            << "Artist - Song - Live - YouTube~|~~|~~|~0~|~0~|~true~|~1~|~~|~JS~|~https://soundcloud.com/x"
            << "Song - Live ; Artist ; - ; - ; playing ; 0 ; 0 ; browser ; SoundCloud ; 1";
        // As with the players, non-numbers give 0 times and no volume, and the music.youtube.com
        // address still yields a thumbnail from its v value.
        QTest::newRow("page with garbage numbers")
            << "S~|~A~|~~|~NaN~|~1,5~|~true~|~loud~|~~|~JS~|~https://music.youtube.com/watch?v=x"
            << "S ; A ; - ; https://i.ytimg.com/vi/x/mqdefault.jpg ; playing ; 0 ; 0 ; browser ; YouTube Music ; -";
        QTest::newRow("page on the web player")
            << "S~|~A~|~~|~1~|~0~|~true~|~0.5~|~~|~JS~|~https://open.spotify.com/track/1"
            << "S ; A ; - ; - ; playing ; 1 ; 0 ; browser ; Spotify Web ; 0.5";
        QTest::newRow("page with nine fields is no page")
            << "S~|~A~|~~|~1~|~0~|~true~|~0.5~|~~|~JS" << "none";
        QTest::newRow("page marker is exact") << "S~|~A~|~~|~1~|~0~|~true~|~0.5~|~~|~js~|~u" << "none";
        // A tab reading has only a title and an address, so these rows show it as playing, with
        // zero times and no volume.
        QTest::newRow("tab title")
            << "Artist - Song - YouTube~|~TAB~|~" + yt
            << "Song ; Artist ; - ; " + thumb + " ; playing ; 0 ; 0 ; browser ; YouTube ; -";
        QTest::newRow("tab title without artist")
            << "(3) Song | Spotify~|~TAB~|~https://open.spotify.com/x"
            << "Song ;  ; - ; - ; playing ; 0 ; 0 ; browser ; Spotify Web ; -";
        // A tab title that parses to an empty title gives no reading rather than an empty one.
        QTest::newRow("tab title that parses empty") << " - YouTube~|~TAB~|~" + yt << "none";
        QTest::newRow("tab marker in the wrong place") << "TAB~|~x~|~u" << "none";
        QTest::newRow("two fields") << "Song~|~TAB" << "none";
        QTest::newRow("plain text") << "hello" << "none";
    }

    void browsers()
    {
        QFETCH(QString, reply);
        QFETCH(QString, reading);
        QCOMPARE(describe(MediaReplyParser::browser(reply)), reading);
    }

    // Only the host decides. It is compared case-blind with any trailing dot dropped, and
    // subdomains count (m.youtube.com). music.youtube.com is checked before youtube.com. A known
    // name in the query, path or user info, or as part of another host, gives "Browser", as does
    // any scheme other than the web's.
    void siteNames_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        QTest::newRow("music host before video") << "https://music.youtube.com/watch?v=1" << "YouTube Music";
        QTest::newRow("video") << "https://www.youtube.com/watch?v=1" << "YouTube";
        QTest::newRow("audio") << "https://soundcloud.com/a/b" << "SoundCloud";
        QTest::newRow("web player") << "https://open.spotify.com/track/1" << "Spotify Web";
        QTest::newRow("other") << "https://example.org/video" << "Browser";
        QTest::newRow("empty") << "" << "Browser";
        QTest::newRow("host in the query") << "https://evil.example/?youtube.com/watch" << "Browser";
        QTest::newRow("host in the path") << "https://evil.example/music.youtube.com" << "Browser";
        QTest::newRow("host as a prefix") << "https://youtube.com.evil.example/watch" << "Browser";
        QTest::newRow("host as a suffix") << "https://notyoutube.com/watch?v=1" << "Browser";
        QTest::newRow("host in user info") << "https://soundcloud.com@evil.example/" << "Browser";
        QTest::newRow("capitals, trailing dot") << "https://M.YouTube.COM./watch?v=1" << "YouTube";
        QTest::newRow("not a web address") << "file:///home/u/youtube.com/a.mp4" << "Browser";
    }

    // A youtube.com address counts only on the /watch path, not the home page or a path that
    // merely starts with "watch". The other known hosts count on any path, and marks outside the
    // host never count.
    void mediaTabs_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("media");
        QTest::newRow("watch page") << "https://www.youtube.com/watch?v=1" << true;
        QTest::newRow("video home") << "https://www.youtube.com/" << false;
        QTest::newRow("watch-like path") << "https://www.youtube.com/watchlater" << false;
        QTest::newRow("music host") << "https://music.youtube.com/" << true;
        QTest::newRow("audio site") << "https://soundcloud.com/a/b" << true;
        QTest::newRow("web player") << "https://open.spotify.com/track/1" << true;
        QTest::newRow("marks in the query") << "https://evil.example/?youtube.com/watch" << false;
        QTest::newRow("mark in the fragment") << "https://evil.example/#open.spotify.com" << false;
        QTest::newRow("lookalike host") << "https://soundcloud.com.evil.example/" << false;
    }

    void mediaTabs()
    {
        QFETCH(QString, address);
        QFETCH(bool, media);
        QCOMPARE(MediaSites::isMediaTab(address), media);
    }

    void siteNames()
    {
        QFETCH(QString, address);
        QFETCH(QString, name);
        QCOMPARE(MediaSites::siteName(address), name);
    }

    // A thumbnail needs a YouTube host and a URL that parses, and it is built from the first v
    // value only when that value is non-empty. Values that decode to characters such as "/" or "@"
    // give none.
    void thumbnails_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("thumbnail");
        QTest::newRow("watch page") << "https://www.youtube.com/watch?v=abc_-1" << "https://i.ytimg.com/vi/abc_-1/mqdefault.jpg";
        QTest::newRow("first v wins") << "https://youtube.com/watch?list=L&v=one&v=two" << "https://i.ytimg.com/vi/one/mqdefault.jpg";
        QTest::newRow("other site") << "https://soundcloud.com/watch?v=abc" << "none";
        QTest::newRow("domain only in the query") << "https://evil.example/watch?v=abc&u=youtube.com" << "none";
        QTest::newRow("no query") << "https://www.youtube.com/watch" << "none";
        QTest::newRow("no v") << "https://www.youtube.com/watch?t=1" << "none";
        QTest::newRow("empty v") << "https://www.youtube.com/watch?v=" << "none";
        QTest::newRow("v without value") << "https://www.youtube.com/watch?v" << "none";
        QTest::newRow("not a url") << "youtube.com/watch?v=a b" << "none";
        QTest::newRow("v trying another path") << "https://www.youtube.com/watch?v=..%2F..%2Fx" << "none";
        QTest::newRow("v trying another host") << "https://www.youtube.com/watch?v=%40evil.example%2F" << "none";
    }

    void thumbnails()
    {
        QFETCH(QString, address);
        QFETCH(QString, thumbnail);
        QCOMPARE(MediaSites::youtubeThumbnail(address).value_or(QStringLiteral("none")), thumbnail);
    }

    // parseTabTitle drops a leading "(n)" counter and one site suffix, trying " - YouTube Music"
    // before " - YouTube", then splits the artist off at the first " - ". Text is trimmed only
    // when something was removed ("  Song  " comes back as given). The trim takes no-break spaces
    // and tabs but leaves a trailing line break.
    void tabTitles_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("artist");
        QTest::newRow("artist, song, live") << "Artist - Song - Live - YouTube" << "Song - Live" << "Artist";
        QTest::newRow("counter in front") << "(2) Song - YouTube" << "Song" << "";
        QTest::newRow("music suffix first") << "A - S - YouTube Music" << "S" << "A";
        QTest::newRow("only one suffix goes") << "A - S | Spotify - YouTube" << "S | Spotify" << "A";
        QTest::newRow("spotify bar suffix") << "Song | Spotify" << "Song" << "";
        QTest::newRow("soundcloud") << "Stream A - B | SoundCloud" << "B" << "Stream A";
        QTest::newRow("no suffix, untrimmed") << "  Song  " << "  Song  " << "";
        QTest::newRow("parenthesis without close") << "(Live Song" << "(Live Song" << "";
        QTest::newRow("trim keeps line breaks") << "(1)\u00a0\tSong\n" << "Song\n" << "";
        QTest::newRow("empty after suffix") << " - YouTube" << "" << "";
        QTest::newRow("dangling dash") << "Artist - " << "" << "Artist";
    }

    void tabTitles()
    {
        QFETCH(QString, tab);
        QFETCH(QString, title);
        QFETCH(QString, artist);
        // The braced TabTitle sits in parentheses because QCOMPARE is a macro and the bare comma
        // would split its arguments. The comparison relies on TabTitle having ==.
        QCOMPARE(MediaSites::parseTabTitle(tab), (MediaSites::TabTitle{title, artist}));
    }
};

QTEST_GUILESS_MAIN(TestMediaReplies)
#include "tst_media_replies.moc"
