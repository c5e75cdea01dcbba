/*
 * Builds script texts together with their intents for the host: read scripts for the two players
 * and the browsers, one-line player commands, and page scripts run inside a media tab. Multi-line
 * scripts are assembled from indented lines by joinLines. Page JavaScript is escaped and quoted
 * before it is embedded in a browser script, and both browser scripts walk every tab of every
 * window, acting on the first one whose address contains a media-site mark. Every builder fills
 * the MediaIntent along with the text, and the builders that take a double return none for a
 * non-finite one.
 */
#include "Services/Media/MediaScripts.h"

#include "Services/Media/MediaSites.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace MediaScripts {

namespace {

using Action = MediaIntent::Action;

// One script line and the number of spaces it is indented by.
struct Line {
    int indent;
    QString text;
};

QString joinLines(std::initializer_list<Line> lines)
{
    QStringList out;
    for (const Line &line : lines)
        out.append(QString(line.indent, u' ') + line.text);
    // Joined with newlines and no trailing one, so three lines give two line breaks.
    return out.join(u'\n');
}

QString quoted(const QString &text)
{
    // Adds the quotes only; text that may hold quotes or backslashes goes through
    // escapeForAppleScript first.
    return u'"' + text + u'"';
}

// Takes the first video element, else the first audio one; each page script below acts on v only
// when it exists.
const QString kFindVideo =
    QStringLiteral("var v=document.querySelector('video')||document.querySelector('audio');");

} // namespace

MediaScript spotifyRead()
{
    // Eight "||"-joined fields in the order MediaReplyParser::spotify reads them. The duration is
    // divided by 1000 so that it arrives in seconds like the position. A stopped player returns an
    // empty reply, which parses to none. The artwork read sits in a try, so an error there leaves
    // that field empty instead of failing the whole reply.
    const QString text = joinLines({
        {0, QStringLiteral("tell application \"Spotify\"")},
        {4, QStringLiteral("if player state is stopped then return \"\"")},
        {4, QStringLiteral("set t to name of current track")},
        {4, QStringLiteral("set a to artist of current track")},
        {4, QStringLiteral("set al to album of current track")},
        {4, QStringLiteral("set d to (duration of current track) / 1000")},
        {4, QStringLiteral("set p to player position")},
        {4, QStringLiteral("set s to (player state is playing)")},
        {4, QStringLiteral("set art to \"\"")},
        {4, QStringLiteral("try")},
        {8, QStringLiteral("set art to artwork url of current track")},
        {4, QStringLiteral("end try")},
        {4, QStringLiteral("set v to sound volume")},
        {4, QStringLiteral("return t & \"||\" & a & \"||\" & al & \"||\" & d & \"||\" & p & \"||\" & s & \"||\" & art & \"||\" & v")},
        {0, QStringLiteral("end tell")},
    });
    return {text, {MediaApps::spotify().bundleID, Action::read, 0}};
}

MediaScript musicRead()
{
    // Same layout without the artwork field, so the volume is the seventh field; the duration is
    // taken as it comes, without the division above.
    const QString text = joinLines({
        {0, QStringLiteral("tell application \"Music\"")},
        {4, QStringLiteral("if player state is stopped then return \"\"")},
        {4, QStringLiteral("set t to name of current track")},
        {4, QStringLiteral("set a to artist of current track")},
        {4, QStringLiteral("set al to album of current track")},
        {4, QStringLiteral("set d to duration of current track")},
        {4, QStringLiteral("set p to player position")},
        {4, QStringLiteral("set s to (player state is playing)")},
        {4, QStringLiteral("set v to sound volume")},
        {4, QStringLiteral("return t & \"||\" & a & \"||\" & al & \"||\" & d & \"||\" & p & \"||\" & s & \"||\" & v")},
        {0, QStringLiteral("end tell")},
    });
    return {text, {MediaApps::music().bundleID, Action::read, 0}};
}

MediaScript musicArtwork()
{
    // Returns the raw bytes of the current track's first artwork, for runForData; on any error the
    // script returns an empty string instead.
    const QString text = joinLines({
        {0, QStringLiteral("tell application \"Music\"")},
        {4, QStringLiteral("try")},
        {8, QStringLiteral("return raw data of artwork 1 of current track")},
        {4, QStringLiteral("end try")},
        {4, QStringLiteral("return \"\"")},
        {0, QStringLiteral("end tell")},
    });
    return {text, {MediaApps::music().bundleID, Action::artwork, 0}};
}

QString mediaTabCondition()
{
    // One "u contains" test per mark, joined with or: marks a and b give u contains "a" or u
    // contains "b".
    QStringList tests;
    for (const QString &mark : MediaSites::mediaTabMarks())
        tests.append(QStringLiteral("u contains ") + quoted(mark));
    return tests.join(QStringLiteral(" or "));
}

QString probeJS()
{
    // Returns an empty string when the page has no media element. Otherwise it returns eight
    // "~|~"-joined fields: title, artist, album, duration (0 when unknown or infinite), position,
    // playing, volume and the last listed artwork source. The title falls back to the document
    // title when the media session has none.
    return QStringLiteral(
        "(function(){var v=document.querySelector('video')||document.querySelector('audio');"
        "if(!v)return '';var m=navigator.mediaSession?navigator.mediaSession.metadata:null;"
        "var t=m&&m.title?m.title:document.title;var a=m&&m.artist?m.artist:'';"
        "var al=m&&m.album?m.album:'';var art='';"
        "if(m&&m.artwork&&m.artwork.length){art=m.artwork[m.artwork.length-1].src}"
        "return [t,a,al,v.duration&&isFinite(v.duration)?v.duration:0,v.currentTime||0,"
        "!v.paused,v.volume,art].join('~|~')})()");
}

QString escapeForAppleScript(const QString &pageScript)
{
    // Backslashes first, so that an escaped quote cannot be undone by one already present.
    QString out = pageScript;
    out.replace(u'\\', QStringLiteral("\\\\"));
    out.replace(u'"', QStringLiteral("\\\""));
    return out;
}

MediaScript browserRead(const BrowserApp &browser)
{
    const QString js = escapeForAppleScript(probeJS());
    // The two dialects differ in how a tab runs script (do JavaScript ... in t against execute t
    // javascript) and in the name of the tab's title property (name against title).
    const QString run = browser.isSafari
        ? QStringLiteral("set r to do JavaScript ") + quoted(js) + QStringLiteral(" in t")
        : QStringLiteral("set r to execute t javascript ") + quoted(js);
    const QString tabTitle = browser.isSafari ? QStringLiteral("name") : QStringLiteral("title");
    // For the first tab whose address matches, the probe's answer comes back with the JS marker
    // and the address appended. If the probe errs or returns nothing, the tab's title comes back
    // with the TAB marker instead. An error on a tab is caught, so the loop moves on, and an empty
    // reply means no media tab was found.
    const QString text = joinLines({
        {0, QStringLiteral("tell application ") + quoted(browser.appName)},
        {4, QStringLiteral("repeat with w in windows")},
        {8, QStringLiteral("repeat with t in tabs of w")},
        {12, QStringLiteral("try")},
        {16, QStringLiteral("set u to URL of t")},
        {16, QStringLiteral("if ") + mediaTabCondition() + QStringLiteral(" then")},
        {20, QStringLiteral("try")},
        {24, run},
        {24, QStringLiteral("if r is not missing value and r is not \"\" then return (r as text) & \"~|~JS~|~\" & u")},
        {20, QStringLiteral("end try")},
        {20, QStringLiteral("return (") + tabTitle + QStringLiteral(" of t) & \"~|~TAB~|~\" & u")},
        {16, QStringLiteral("end if")},
        {12, QStringLiteral("end try")},
        {8, QStringLiteral("end repeat")},
        {4, QStringLiteral("end repeat")},
        {4, QStringLiteral("return \"\"")},
        {0, QStringLiteral("end tell")},
    });
    return {text, {browser.bundleID, Action::read, 0}};
}

MediaScript browserCommand(const BrowserApp &browser, const PageScript &page)
{
    // Escaped exactly like the probe, so quotes and backslashes in page.js survive embedding.
    const QString js = escapeForAppleScript(page.js);
    const QString run = browser.isSafari
        ? QStringLiteral("do JavaScript ") + quoted(js) + QStringLiteral(" in t")
        : QStringLiteral("execute t javascript ") + quoted(js);
    // "ok" comes back right after the page script ran without an error in the first matching tab.
    // An error is caught by the try, and the loop then tries the next matching tab. An empty reply
    // means no tab took it, which MediaCommander treats as a refusal.
    const QString text = joinLines({
        {0, QStringLiteral("tell application ") + quoted(browser.appName)},
        {4, QStringLiteral("repeat with w in windows")},
        {8, QStringLiteral("repeat with t in tabs of w")},
        {12, QStringLiteral("try")},
        {16, QStringLiteral("set u to URL of t")},
        {16, QStringLiteral("if ") + mediaTabCondition() + QStringLiteral(" then")},
        {20, run},
        {20, QStringLiteral("return \"ok\"")},
        {16, QStringLiteral("end if")},
        {12, QStringLiteral("end try")},
        {8, QStringLiteral("end repeat")},
        {4, QStringLiteral("end repeat")},
        {4, QStringLiteral("return \"\"")},
        {0, QStringLiteral("end tell")},
    });
    return {text, {browser.bundleID, page.action, page.argument}};
}

PageScript pagePlayPause()
{
    // Toggles the first media element; a page without one is left alone and the browser script
    // still answers "ok".
    return {kFindVideo + QStringLiteral("if(v){if(v.paused){v.play()}else{v.pause()}}"),
            Action::playPause, 0};
}

PageScript pageNext()
{
    // Tries three button selectors in order and throws when none is found, so that the script errs
    // instead of quietly doing nothing.
    return {QStringLiteral("var b=document.querySelector('.ytp-next-button')"
                           "||document.querySelector('tp-yt-paper-icon-button.next-button')"
                           "||document.querySelector('.next-button');if(b){b.click()}else{throw 1}"),
            Action::next, 0};
}

PageScript pagePrevious()
{
    return {QStringLiteral("var b=document.querySelector('.ytp-prev-button')"
                           "||document.querySelector('tp-yt-paper-icon-button.previous-button')"
                           "||document.querySelector('.previous-button');if(b){b.click()}else{throw 1}"),
            Action::previous, 0};
}

std::optional<PageScript> pageVolume(double volume)
{
    if (!std::isfinite(volume))
        return std::nullopt;
    // Rounded to two decimals, so 0.257 gives "0.26"; the intent's argument is parsed back from
    // that text so it equals what the page receives.
    const QString text = QString::number(volume, 'f', 2);  // "%.2f", C locale
    return PageScript{kFindVideo + QStringLiteral("if(v){v.volume=") + text + u'}',
                      Action::volume, QLocale::c().toDouble(text)};
}

PageScript pageSeek(qint64 wholeSeconds)
{
    // Whole seconds only: 73 gives v.currentTime=73 and an intent argument of 73.0.
    return {kFindVideo + QStringLiteral("if(v){v.currentTime=") + QString::number(wholeSeconds)
                + u'}',
            Action::seek, static_cast<double>(wholeSeconds)};
}

MediaScript playerTransport(const PlayerApp &player, MediaIntent::Action action)
{
    QString command;
    switch (action) {
    case Action::next: command = QStringLiteral("next track"); break;
    case Action::previous: command = QStringLiteral("previous track"); break;
    // Any other action, volume and seek included, becomes play/pause, and the intent is rewritten
    // to match.
    default: command = QStringLiteral("playpause"); action = Action::playPause; break;
    }
    return {QStringLiteral("tell application ") + quoted(player.name) + QStringLiteral(" to ")
                + command,
            {player.bundleID, action, 0}};
}

MediaScript playerVolume(const PlayerApp &player, int percent)
{
    // The percent is used as given; MediaCommander clamps its volume to 0...1 before scaling, so
    // it sends 0...100.
    return {QStringLiteral("tell application ") + quoted(player.name)
                + QStringLiteral(" to set sound volume to ") + QString::number(percent),
            {player.bundleID, Action::volume, static_cast<double>(percent)}};
}

std::optional<MediaScript> playerSeek(const PlayerApp &player, double seconds)
{
    // Non-finite seconds give no script; 42 gives "set player position to 42.0".
    if (!std::isfinite(seconds))
        return std::nullopt;
    return MediaScript{QStringLiteral("tell application ") + quoted(player.name)
                           + QStringLiteral(" to set player position to ") + appleScriptReal(seconds),
                       {player.bundleID, Action::seek, seconds}};
}

QString appleScriptReal(double value)
{
    // 'f' never switches to an exponent; QString::number always uses the C locale.
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

} // namespace MediaScripts
