#include "Services/Media/Linux/MprisPlayerState.h"

#include "Services/Media/Linux/MprisValues.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace {

constexpr double kMicroseconds = 1'000'000.0;

// Lengths, positions and volumes below zero mean nothing: they count as unknown.
std::optional<double> nonNegative(const QVariant &raw)
{
    const auto value = MprisValues::number(raw);
    if (!value || *value < 0)
        return std::nullopt;
    return value;
}

std::optional<double> seconds(const QVariant &microseconds)
{
    const auto value = nonNegative(microseconds);
    if (!value)
        return std::nullopt;
    return *value / kMicroseconds;
}

// Numbers go out in the C locale (QString::number ignores the user's locale).
QString field(const std::optional<double> &value, double scale = 1.0)
{
    if (!value)
        return QString();
    const double scaled = *value * scale;
    if (!std::isfinite(scaled))
        return QString();
    return QString::number(scaled, 'g', QLocale::FloatingPointShortest);
}

} // namespace

MprisPlayerState MprisPlayerState::fromProperties(const QVariantMap &properties)
{
    MprisPlayerState state;
    state.status = MprisValues::string(properties.value(QStringLiteral("PlaybackStatus"))).value_or(QString());
    state.positionSeconds = seconds(properties.value(QStringLiteral("Position")));
    state.volume = nonNegative(properties.value(QStringLiteral("Volume")));
    state.canGoNext = MprisValues::boolean(properties.value(QStringLiteral("CanGoNext")));
    state.canGoPrevious = MprisValues::boolean(properties.value(QStringLiteral("CanGoPrevious")));

    const QVariantMap metadata = MprisValues::map(properties.value(QStringLiteral("Metadata")));
    state.title = MprisValues::string(metadata.value(QStringLiteral("xesam:title"))).value_or(QString());
    state.artist = MprisValues::strings(metadata.value(QStringLiteral("xesam:artist"))).join(QStringLiteral(", "));
    state.album = MprisValues::string(metadata.value(QStringLiteral("xesam:album"))).value_or(QString());
    state.artUrl = MprisValues::string(metadata.value(QStringLiteral("mpris:artUrl"))).value_or(QString());
    state.url = MprisValues::string(metadata.value(QStringLiteral("xesam:url"))).value_or(QString());
    state.lengthSeconds = seconds(metadata.value(QStringLiteral("mpris:length")));
    state.trackId = MprisValues::objectPath(metadata.value(QStringLiteral("mpris:trackid")));
    return state;
}

bool MprisPlayerState::hasTrack() const
{
    const bool active = status == QLatin1String("Playing") || status == QLatin1String("Paused");
    return active && !title.isEmpty();
}

QString MprisPlayerState::playerReply() const
{
    if (!hasTrack())
        return QString();
    return QStringList{title, artist, album, field(lengthSeconds), field(positionSeconds),
                       isPlaying() ? QStringLiteral("true") : QStringLiteral("false"), artUrl,
                       field(volume, 100.0)}
        .join(QStringLiteral("||"));
}

QString MprisPlayerState::pageReply() const
{
    if (!hasTrack())
        return QString();
    return QStringList{title, artist, album, field(lengthSeconds), field(positionSeconds),
                       isPlaying() ? QStringLiteral("true") : QStringLiteral("false"),
                       field(volume), artUrl, QStringLiteral("JS"), url}
        .join(QStringLiteral("~|~"));
}
