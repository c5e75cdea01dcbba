/*
 * Classifies browser tab addresses and splits tab titles. Each address check first runs placeOf,
 * which keeps only http and https addresses with a non-empty host, lowercased and without a
 * trailing dot. isOnDomain then compares that host with the configured hosts from
 * MediaSiteHosts.h. The media test, the site name and the thumbnail address all build on that
 * pair, while parseTabTitle and trimmedSpaces work on text alone. The static lists and the pattern
 * are built on first use and shared afterwards.
 */
#include "Services/Media/MediaSites.h"

#include "Services/Media/MediaSiteHosts.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace MediaSites {

namespace {

bool isSpace(QChar c)
{
    // Tab plus Unicode category Zs (the plain space, the no-break space and the like); line feed
    // and carriage return are not in Zs, so they are never trimmed.
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

// Video ids are short tokens of letters, digits, '-' and '_'; anything else never reaches
// the thumbnail address, so a crafted query value cannot change its path.
bool isVideoId(const QString &value)
{
    // Anchored at both ends, so one bad character anywhere rejects the whole value, and the length
    // must be 1 to 64.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return pattern.match(value).hasMatch();
}

// Where an address points: its host (lowercase, without a trailing dot) and its path. Only
// web addresses have one; anything else matches no site.
struct Place {
    QString host;
    QString path;
};

std::optional<Place> placeOf(const QString &address)
{
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    QString host = url.host(QUrl::FullyDecoded).toLower();
    if (host.endsWith(u'.'))
        host.chop(1);
    if (host.isEmpty())
        return std::nullopt;
    return Place{host, url.path(QUrl::FullyDecoded)};
}

// The domain itself or any host under it ("www.", "m.").
bool isOnDomain(const Place &place, const QString &domain)
{
    // The character before the matched suffix must be a dot: "m.youtube.com" matches but
    // "notyoutube.com" does not. The equality test comes first, so the index is only reached for a
    // longer host.
    return place.host == domain
        || (place.host.endsWith(domain) && place.host.at(place.host.size() - domain.size() - 1) == u'.');
}

bool isWatchPage(const Place &place)
{
    // "/watch" and "/watch/x" count; "/watchlater" and "/" do not.
    return isOnDomain(place, MediaSiteHosts::videoDomain)
        && (place.path == QLatin1String("/watch") || place.path.startsWith(QLatin1String("/watch/")));
}

} // namespace

const QStringList &mediaTabMarks()
{
    // These are plain texts; isMediaTab does its own host and path checks and does not search for
    // them.
    static const QStringList marks{
        MediaSiteHosts::videoDomain + QStringLiteral("/watch"),
        MediaSiteHosts::videoMusicHost,
        MediaSiteHosts::audioDomain,
        MediaSiteHosts::webPlayerHost,
    };
    return marks;
}

bool isMediaTab(const QString &address)
{
    const auto place = placeOf(address);
    if (!place)
        return false;
    // Any path under the music host, the audio domain or the web player host counts, but the video
    // domain counts only on watch pages.
    return isWatchPage(*place) || isOnDomain(*place, MediaSiteHosts::videoMusicHost)
        || isOnDomain(*place, MediaSiteHosts::audioDomain)
        || isOnDomain(*place, MediaSiteHosts::webPlayerHost);
}

QString siteName(const QString &address)
{
    const auto place = placeOf(address);
    if (!place)
        return QStringLiteral("Browser");
    // The music host first: it is also on the video domain.
    if (isOnDomain(*place, MediaSiteHosts::videoMusicHost))
        return QStringLiteral("YouTube Music");
    if (isOnDomain(*place, MediaSiteHosts::videoDomain))
        return QStringLiteral("YouTube");
    if (isOnDomain(*place, MediaSiteHosts::audioDomain))
        return QStringLiteral("SoundCloud");
    if (isOnDomain(*place, MediaSiteHosts::webPlayerHost))
        return QStringLiteral("Spotify Web");
    return QStringLiteral("Browser");
}

std::optional<QString> youtubeThumbnail(const QString &address)
{
    const auto place = placeOf(address);
    // Any host on the video domain passes, the music host included, and the path is not checked.
    if (!place || !isOnDomain(*place, MediaSiteHosts::videoDomain))
        return std::nullopt;
    // The address is parsed again in strict mode, so one that only the tolerant parse accepted
    // gives no thumbnail.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || !url.hasQuery())
        return std::nullopt;
    const QUrlQuery query(url);
    const auto items = query.queryItems(QUrl::FullyDecoded);
    // Only the first "v" item decides: an invalid one ends the search with no thumbnail, even if a
    // later "v" is valid.
    for (const auto &[name, value] : items) {
        if (name != QLatin1String("v"))
            continue;
        if (!isVideoId(value))
            return std::nullopt;
        QUrl thumbnail;
        thumbnail.setScheme(QStringLiteral("https"));
        thumbnail.setHost(MediaSiteHosts::thumbnailHost);
        thumbnail.setPath(QStringLiteral("/vi/") + value + QStringLiteral("/mqdefault.jpg"));
        return thumbnail.toString(QUrl::FullyEncoded);
    }
    return std::nullopt;
}

TabTitle parseTabTitle(const QString &tabTitle)
{
    static const QStringList suffixes{
        QStringLiteral(" - YouTube Music"), QStringLiteral(" | YouTube Music"),
        QStringLiteral(" - YouTube"),       QStringLiteral(" | YouTube"),
        QStringLiteral(" | SoundCloud"),    QStringLiteral(" - SoundCloud"),
        QStringLiteral(" | Spotify"),       QStringLiteral(" - Spotify"),
    };
    QString text = tabTitle;
    for (const QString &suffix : suffixes) {
        // At most one suffix goes: "Song - YouTube - YouTube" keeps one " - YouTube".
        if (text.endsWith(suffix)) {
            text.chop(suffix.size());
            break;
        }
    }
    // Trimming happens only on this path: "(3) Artist - Song" becomes "Artist - Song". A "(" with
    // no ")" leaves the text unchanged.
    if (text.startsWith(u'(')) {
        const qsizetype close = text.indexOf(u')');
        if (close >= 0)
            text = trimmedSpaces(text.mid(close + 1));
    }
    const QStringList parts = text.split(QStringLiteral(" - "));
    if (parts.size() < 2)
        return {text, QString()};
    // Example: "A - B - C" gives artist "A" and title "B - C". Text with no " - " becomes the
    // whole title with an empty artist.
    return {parts.mid(1).join(QStringLiteral(" - ")), parts.first()};
}

QString trimmedSpaces(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // A text made only of spaces ends with begin equal to end, giving an empty string.
    while (begin < end && isSpace(text.at(begin)))
        ++begin;
    while (end > begin && isSpace(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace MediaSites
