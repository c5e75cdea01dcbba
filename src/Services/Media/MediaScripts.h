#pragma once

#include "Services/Media/MediaApps.h"
#include "Services/Media/MediaScript.h"

#include <QString>
#include <QtGlobal>
#include <optional>

// Every script the now-playing service sends, as exact texts. Only our own constant texts and
// numbers (formatted in the C locale) go into them; no text from a player or a page ever does.
namespace MediaScripts {

MediaScript spotifyRead();
MediaScript musicRead();
MediaScript musicArtwork();

// The four `u contains "..."` tests joined by " or ".
QString mediaTabCondition();
// The page probe that reports the first video or audio element of a tab.
QString probeJS();
// Places a page script inside an AppleScript string literal.
QString escapeForAppleScript(const QString &pageScript);

MediaScript browserRead(const BrowserApp &browser);
MediaScript browserCommand(const BrowserApp &browser, const PageScript &page);

PageScript pagePlayPause();
PageScript pageNext();
PageScript pagePrevious();
// volume in 0...1 (callers clamp); none when it is not finite.
std::optional<PageScript> pageVolume(double volume);
PageScript pageSeek(qint64 wholeSeconds);

// action is playPause, next or previous.
MediaScript playerTransport(const PlayerApp &player, MediaIntent::Action action);
MediaScript playerVolume(const PlayerApp &player, int percent);
// none when seconds is not finite.
std::optional<MediaScript> playerSeek(const PlayerApp &player, double seconds);

// Shortest decimal text that reads back as the same number, always with a fraction part and
// never with an exponent. value must be finite (the builders check it).
QString appleScriptReal(double value);

} // namespace MediaScripts
