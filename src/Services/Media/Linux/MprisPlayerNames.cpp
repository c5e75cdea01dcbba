/*
 * Maps an MPRIS bus name, and where the name alone cannot decide it the player's Identity, to the
 * bundle identifier of a MediaApps row. The lowercased first element after the well-known prefix
 * picks Spotify or one of four browser entries. Chromium names are told apart by Identity, and a
 * trimmed Identity of Firefox catches a browser publishing under another name. Every other player
 * falls to Music's row.
 */
#include "Services/Media/Linux/MprisPlayerNames.h"

#include "Services/Media/MediaApps.h"

#include <QStringList>

namespace MprisPlayerNames {

namespace {

const QString kPrefix = QStringLiteral("org.mpris.MediaPlayer2.");

// The first element after the prefix, lowercased: "chromium" of "...chromium.instance42".
QString playerElement(const QString &busName)
{
    // A name without the prefix yields an empty element, which matches none of the names below, so
    // only the Identity can still place it.
    if (!busName.startsWith(kPrefix))
        return QString();
    // For "org.mpris.MediaPlayer2.VLC.instance7" the part after the prefix is "VLC.instance7", its
    // first section is "VLC", and the result is "vlc".
    return busName.mid(kPrefix.size()).section(u'.', 0, 0).toLower();
}

// These pick entries of MediaApps::browsers() by position, so that list must hold at least four
// entries in this order.
const QString &chrome() { return MediaApps::browsers().at(0).bundleID; }
const QString &brave() { return MediaApps::browsers().at(1).bundleID; }
const QString &edge() { return MediaApps::browsers().at(2).bundleID; }
const QString &firefox() { return MediaApps::browsers().at(3).bundleID; }

} // namespace

QString bundleIDFor(const QString &busName, const QString &identity)
{
    const QString element = playerElement(busName);
    if (element == QLatin1String("spotify"))
        return MediaApps::spotify().bundleID;
    if (element == QLatin1String("chrome") || element == QLatin1String("google-chrome"))
        return chrome();
    if (element == QLatin1String("brave") || element == QLatin1String("brave-browser"))
        return brave();
    if (element == QLatin1String("edge") || element == QLatin1String("msedge")
        || element == QLatin1String("microsoft-edge"))
        return edge();
    if (element == QLatin1String("firefox") || element == QLatin1String("firefox-esr"))
        return firefox();
    // Chromium's own name is shared by the family, so its Identity tells them apart.
    if (element == QLatin1String("chromium")) {
        // Brave is tested first, so an Identity that contains both "Brave" and "Edge" maps to
        // Brave; any other chromium Identity maps to the first browser entry.
        if (identity.contains(QLatin1String("Brave"), Qt::CaseInsensitive))
            return brave();
        if (identity.contains(QLatin1String("Edge"), Qt::CaseInsensitive))
            return edge();
        return chrome();
    }
    // A browser publishing under another name is known by its Identity.
    const QString name = identity.trimmed();
    // Only an exact match after trimming counts, with case ignored, so "Firefox Nightly" is not
    // matched and falls to Music.
    if (name.compare(QLatin1String("Mozilla Firefox"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("Firefox"), Qt::CaseInsensitive) == 0)
        return firefox();
    return MediaApps::music().bundleID;
}

} // namespace MprisPlayerNames
