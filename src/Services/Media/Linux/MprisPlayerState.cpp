#include "Services/Media/Linux/MprisPlayerState.h"

#include "Services/Media/Linux/MprisValues.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace {

constexpr double kMicroseconds = 1'000'000.0;

// The text fields of a reply are joined with "||" or "~|~", which the parsers split on. A
// word joiner after a bar that a bar or a tilde follows, or that ends the field, keeps a field
// from holding a separator or from merging with the next one; it draws as nothing, so the
// text looks as the player sent it (and " | YouTube" endings stay as they are).
QString textField(const QString &text)
{
    if (!text.contains(u'|'))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        out.append(c);
        const bool last = i + 1 == text.size();
        if (c == u'|' && (last || text.at(i + 1) == u'|' || text.at(i + 1) == u'~'))
            out.append(MprisPlayerState::kWordJoiner);
    }
    return out;
}

// Addresses keep their meaning with the bar percent-encoded.
QString addressField(const QString &address)
{
    QString out = address;
    out.replace(u'|', QStringLiteral("%7C"));
    return out;
}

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
    state.title = cutText(MprisValues::string(metadata.value(QStringLiteral("xesam:title"))).value_or(QString()));
    state.artist = cutText(MprisValues::strings(metadata.value(QStringLiteral("xesam:artist"))).join(QStringLiteral(", ")));
    state.album = cutText(MprisValues::string(metadata.value(QStringLiteral("xesam:album"))).value_or(QString()));
    state.artUrl = MprisValues::string(metadata.value(QStringLiteral("mpris:artUrl"))).value_or(QString());
    state.url = MprisValues::string(metadata.value(QStringLiteral("xesam:url"))).value_or(QString());
    state.lengthSeconds = seconds(metadata.value(QStringLiteral("mpris:length")));
    state.trackId = MprisValues::objectPath(metadata.value(QStringLiteral("mpris:trackid")));
    return state;
}

// Megabyte titles would stall every reader and view downstream.
QString MprisPlayerState::cutText(QString text)
{
    if (text.size() <= kMaxTextLength)
        return text;
    qsizetype end = kMaxTextLength;
    if (text.at(end - 1).isHighSurrogate())
        --end;
    text.truncate(end);
    return text;
}

bool MprisPlayerState::hasTrack() const
{
    const bool active = status == QLatin1String("Playing") || status == QLatin1String("Paused");
    return active && !title.isEmpty();
}

QString MprisPlayerState::trackKey() const
{
    static const QString noTrack = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");
    const QString id = trackId && trackId->path() != noTrack ? trackId->path() : QString();
    if (id.isEmpty() && url.isEmpty())
        return QString();
    return id + u'\n' + url;
}

QString MprisPlayerState::playerReply() const
{
    if (!hasTrack())
        return QString();
    return QStringList{textField(title), textField(artist), textField(album),
                       field(lengthSeconds), field(positionSeconds),
                       isPlaying() ? QStringLiteral("true") : QStringLiteral("false"),
                       addressField(artUrl), field(volume, 100.0)}
        .join(QStringLiteral("||"));
}

QString MprisPlayerState::musicReply() const
{
    if (!hasTrack())
        return QString();
    return QStringList{textField(title), textField(artist), textField(album),
                       field(lengthSeconds), field(positionSeconds),
                       isPlaying() ? QStringLiteral("true") : QStringLiteral("false"),
                       field(volume, 100.0)}
        .join(QStringLiteral("||"));
}

QString MprisPlayerState::pageReply() const
{
    if (!hasTrack())
        return QString();
    return QStringList{textField(title), textField(artist), textField(album),
                       field(lengthSeconds), field(positionSeconds),
                       isPlaying() ? QStringLiteral("true") : QStringLiteral("false"),
                       field(volume), addressField(artUrl), QStringLiteral("JS"),
                       addressField(url)}
        .join(QStringLiteral("~|~"));
}
