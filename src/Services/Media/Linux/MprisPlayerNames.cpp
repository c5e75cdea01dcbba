#include "Services/Media/Linux/MprisPlayerNames.h"

#include "Services/Media/MediaApps.h"

#include <QStringList>

namespace MprisPlayerNames {

namespace {

const QString kPrefix = QStringLiteral("org.mpris.MediaPlayer2.");

// The first element after the prefix, lowercased: "chromium" of "...chromium.instance42".
QString playerElement(const QString &busName)
{
    if (!busName.startsWith(kPrefix))
        return QString();
    return busName.mid(kPrefix.size()).section(u'.', 0, 0).toLower();
}

const QString &chrome() { return MediaApps::browsers().at(0).bundleID; }
const QString &brave() { return MediaApps::browsers().at(1).bundleID; }
const QString &edge() { return MediaApps::browsers().at(2).bundleID; }

} // namespace

std::optional<QString> browserBundleID(const QString &busName,
                                       const std::function<QString()> &identity)
{
    const QString element = playerElement(busName);
    if (element == QLatin1String("chrome") || element == QLatin1String("google-chrome"))
        return chrome();
    if (element == QLatin1String("brave") || element == QLatin1String("brave-browser"))
        return brave();
    if (element == QLatin1String("edge") || element == QLatin1String("msedge")
        || element == QLatin1String("microsoft-edge"))
        return edge();
    if (element != QLatin1String("chromium"))
        return std::nullopt;
    const QString name = identity ? identity() : QString();
    if (name.contains(QLatin1String("Brave"), Qt::CaseInsensitive))
        return brave();
    if (name.contains(QLatin1String("Edge"), Qt::CaseInsensitive))
        return edge();
    return chrome();
}

} // namespace MprisPlayerNames
