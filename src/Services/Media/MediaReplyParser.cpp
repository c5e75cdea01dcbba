/*
 * Parses the text replies of the read scripts into NowPlayingInfo. Player replies are split on
 * "||" and read by position, with the first six fields shared and the trailing artwork and volume
 * optional. Browser replies are split on "~|~" and told apart by a marker field: JS for a page
 * probe's answer, TAB for a bare tab title. Every number goes through the strict number() below,
 * so a malformed field becomes zero or none rather than a wrong value.
 */
#include "Services/Media/MediaReplyParser.h"

#include "Services/Media/MediaSites.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace MediaReplyParser {

namespace {

double numberOrZero(const QString &field)
{
    return number(field).value_or(0);
}

// Volumes arrive as 0...100, so "75" gives 0.75; a missing or non-numeric field gives none, not
// zero.
std::optional<double> percent(const QStringList &fields, qsizetype index)
{
    if (fields.size() <= index)
        return std::nullopt;
    const auto value = number(fields.at(index));
    if (!value)
        return std::nullopt;
    return *value / 100.0;
}

// Spotify and Music share their first six fields.
std::optional<NowPlayingInfo> playerReading(const std::optional<QString> &reply, MediaSource source,
                                            const QString &label)
{
    if (!reply || reply->isEmpty())
        return std::nullopt;
    const QStringList fields = reply->split(QStringLiteral("||"));
    // Fewer than six fields gives no reading; any extra fields are left to the caller.
    if (fields.size() < 6)
        return std::nullopt;
    NowPlayingInfo info;
    info.title = fields.at(0);
    info.artist = fields.at(1);
    info.album = fields.at(2);
    info.duration = numberOrZero(fields.at(3));
    info.elapsed = numberOrZero(fields.at(4));
    // Only the exact text "true" means playing; anything else reads as paused.
    info.isPlaying = fields.at(5) == QLatin1String("true");
    info.sourceApp = source;
    info.sourceLabel = label;
    return info;
}

std::optional<QString> nonEmpty(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

std::optional<double> number(const QString &field)
{
    // The whole field must be a plain decimal, so "1e3", ".5" and "-2." pass, while " 1", "1,5"
    // and "0x10" fail before any conversion. QLocale::c() keeps the decimal point independent of
    // the user's locale.
    static const QRegularExpression decimal(
        QStringLiteral("^[-+]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][-+]?[0-9]+)?$"));
    if (!decimal.match(field).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(field, &ok);
    // A text that matches can still be too large, such as "1e400"; the checks here turn it into
    // none.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<NowPlayingInfo> spotify(const std::optional<QString> &reply)
{
    auto info = playerReading(reply, MediaSource::spotify, QStringLiteral("Spotify"));
    if (!info)
        return std::nullopt;
    // The reply is split again because playerReading returns only the info. The artwork is field 6
    // and the volume field 7, so "T||A||Al||200||12.5||true||art||60" gives artwork "art" and
    // volume 0.6.
    const QStringList fields = reply->split(QStringLiteral("||"));
    if (fields.size() >= 7)
        info->artworkURL = nonEmpty(fields.at(6));
    info->volume = percent(fields, 7);
    return info;
}

std::optional<NowPlayingInfo> music(const std::optional<QString> &reply)
{
    auto info = playerReading(reply, MediaSource::appleMusic, QStringLiteral("Music"));
    if (!info)
        return std::nullopt;
    // This reply has no artwork field, so its volume sits at index 6.
    info->volume = percent(reply->split(QStringLiteral("||")), 6);
    return info;
}

std::optional<NowPlayingInfo> browser(const std::optional<QString> &reply)
{
    if (!reply || reply->isEmpty())
        return std::nullopt;
    const QStringList fields = reply->split(QStringLiteral("~|~"));
    NowPlayingInfo info;
    info.sourceApp = MediaSource::browser;

    // The probe gives eight fields, and the script appends the marker at 8 and the address at 9,
    // so a JS reply has at least ten fields.
    if (fields.size() >= 10 && fields.at(8) == QLatin1String("JS")) {
        const QString address = fields.at(9);
        QString artwork = fields.at(7);
        // With no media-session artwork, a thumbnail derived from the address is used, or none
        // when the address gives none.
        if (artwork.isEmpty())
            artwork = MediaSites::youtubeThumbnail(address).value_or(QString());
        info.title = fields.at(0);
        info.artist = fields.at(1);
        // When the metadata has no artist, the tab title is split instead, and that replaces the
        // title too.
        if (info.artist.isEmpty()) {
            const auto parsed = MediaSites::parseTabTitle(fields.at(0));
            info.title = parsed.title;
            info.artist = parsed.artist;
        }
        info.album = nonEmpty(fields.at(2));
        info.artworkURL = nonEmpty(artwork);
        info.isPlaying = fields.at(5) == QLatin1String("true");
        info.duration = numberOrZero(fields.at(3));
        info.elapsed = numberOrZero(fields.at(4));
        info.sourceLabel = MediaSites::siteName(address);
        info.volume = number(fields.at(6));
        return info;
    }

    // Here the browser ran no probe, so only the tab title and address are known. A title that
    // parses to empty gives no reading; otherwise the track is taken as playing, with no times or
    // volume.
    if (fields.size() >= 3 && fields.at(1) == QLatin1String("TAB")) {
        const auto parsed = MediaSites::parseTabTitle(fields.at(0));
        if (parsed.title.isEmpty())
            return std::nullopt;
        const QString address = fields.at(2);
        info.title = parsed.title;
        info.artist = parsed.artist;
        info.artworkURL = MediaSites::youtubeThumbnail(address);
        info.isPlaying = true;
        info.sourceLabel = MediaSites::siteName(address);
        return info;
    }
    return std::nullopt;
}

} // namespace MediaReplyParser
