/*
 * Backs the now-playing card. setInfo() turns a NowPlayingInfo variant into a cleaned Track, and
 * the card's properties are read from that Track. User actions go out to a media object by method
 * name. Accent and volume follow the track only after appear() has marked the card shown. During a
 * drag the scrubber and the volume slider each keep a local value. The scrubber seeks once, when
 * the drag ends. Volume goes out at most once per throttle window while dragging and again on
 * release, timed by a replaceable millisecond clock.
 */
#include "UI/NowPlaying/NowPlayingCardModel.h"

#include "Core/SafeNumber.h"
#include "Core/VariantValues.h"
#include "Settings/SettingsStore.h"
#include "UI/Theme.h"

#include <QMetaMethod>
#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// A finite number, or none (NaN or infinite).
std::optional<double> finiteOrNone(double value)
{
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// Images are the same artwork only when they share their pixels: a new image from the reader
// is new artwork even when it looks alike.
std::optional<qint64> identity(const std::optional<QImage> &image)
{
    // No image has no identity, so two tracks without artwork count as the same and an image never
    // matches none.
    if (!image)
        return std::nullopt;
    // Copies that share one image's data share this key, so a track whose artwork is only copied
    // keeps its accent.
    return image->cacheKey();
}

qint64 steadyMs()
{
    using namespace std::chrono;
    // Only differences of this value are used, for the volume throttle, so its origin does not
    // matter.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

NowPlayingCardModel::Track NowPlayingCardModel::Track::from(const NowPlayingInfo &info)
{
    Track t;
    t.title = info.title;
    t.artist = info.artist;
    // A null image counts as no artwork, and artworkValue then stays default.
    if (info.artwork && !info.artwork->isNull()) {
        t.artwork = info.artwork;
        t.artworkValue = info.artworkValue();
    }
    t.isPlaying = info.isPlaying;
    // A duration or position that is not a finite number is no duration or position at all;
    // a position before the start is the start.
    t.duration = std::max(0.0, finiteOrNone(info.duration).value_or(0));
    t.elapsed = std::max(0.0, finiteOrNone(info.elapsed).value_or(0));
    t.sourceApp = info.sourceApp;
    t.sourceLabel = info.sourceLabel;
    // A missing or non-finite volume stays none. A volume of 1.4 becomes 1 and -0.2 becomes 0.
    if (const auto v = info.volume ? finiteOrNone(*info.volume) : std::nullopt)
        t.volume = std::clamp(*v, 0.0, 1.0);
    return t;
}

NowPlayingCardModel::NowPlayingCardModel(QObject *parent)
    : QObject(parent), m_clock(steadyMs)
{
}

QString NowPlayingCardModel::timeString(double seconds)
{
    // A time that is not a number, or before the start, reads as the start.
    const std::int64_t s = std::max<std::int64_t>(0, SafeNumber::truncated(seconds).value_or(0));
    return QString::number(s / 60) + QLatin1Char(':')
        + QStringLiteral("%1").arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString NowPlayingCardModel::subtitleFor(const QString &artist, MediaSource source,
                                         const std::optional<QString> &sourceLabel)
{
    // Without an artist, the label stands alone for any source, and an absent label gives an empty
    // string.
    if (artist.isEmpty())
        return sourceLabel.value_or(QString());
    if (source == MediaSource::browser && sourceLabel && !sourceLabel->isEmpty())
        return artist + QStringLiteral(" \u00B7 ") + *sourceLabel;
    return artist;
}

QString NowPlayingCardModel::speakerSymbolFor(double volume)
{
    // Only an exact 0 is muted. 0.2 gives one wave, 0.5 two, and 0.67 or more three.
    if (volume == 0)
        return QStringLiteral("speaker.slash.fill");
    if (volume < 0.34)
        return QStringLiteral("speaker.wave.1.fill");
    if (volume < 0.67)
        return QStringLiteral("speaker.wave.2.fill");
    return QStringLiteral("speaker.wave.3.fill");
}

QString NowPlayingCardModel::sourceSymbolFor(MediaSource source)
{
    switch (source) {
    case MediaSource::spotify:
        return QStringLiteral("s.circle.fill");
    case MediaSource::appleMusic:
        return QStringLiteral("music.note.house.fill");
    case MediaSource::browser:
        return QStringLiteral("globe");
    case MediaSource::unknown:
        break;
    }
    // An unknown source, or a value outside the enum's named cases, gets the generic waveform.
    return QStringLiteral("waveform");
}

bool NowPlayingCardModel::hasScrubberFor(double duration)
{
    return duration > 0 && std::isfinite(duration);
}

QColor NowPlayingCardModel::resolvedAccent(const QString &accentMode,
                                           const std::optional<QImage> &artwork)
{
    // Only "adaptive" derives the colour from the artwork; any other mode string goes to
    // SettingsStore as a fixed accent.
    if (accentMode == QLatin1String("adaptive"))
        return Theme::accent(artwork);
    return SettingsStore::fixedAccentColor(accentMode);
}

QString NowPlayingCardModel::remainingTextFor(double duration, double shownPosition)
{
    const double d = std::isfinite(duration) ? duration : 0;
    const double p = std::isfinite(shownPosition) ? shownPosition : 0;
    // A duration of 200 at position 65 gives "-2:15". A position past the end gives "-0:00".
    return QLatin1Char('-') + timeString(std::max(0.0, d - p));
}

double NowPlayingCardModel::positionValueFor(double shownPosition, double duration)
{
    if (!std::isfinite(shownPosition))
        return 0;
    const double d = std::isfinite(duration) ? duration : 0;
    // The divisor is at least 1, so a zero or missing duration cannot divide by zero. Position 60
    // of 240 gives 0.25.
    return shownPosition / std::max(d, 1.0);
}

void NowPlayingCardModel::setClock(Clock clock)
{
    // Passing an empty clock restores the steady clock.
    m_clock = clock ? std::move(clock) : Clock(steadyMs);
}

void NowPlayingCardModel::setInfo(const QVariant &info)
{
    const QVariant value = VariantValues::plain(info);
    // Any value that is not a NowPlayingInfo after unwrapping gives an empty Track.
    Track next = value.metaType() == QMetaType::fromType<NowPlayingInfo>() ? Track::from(value.value<NowPlayingInfo>()) : Track{};
    const Track previous = std::exchange(m_track, std::move(next));
    m_info = value;

    // Before appear(), accent and volume are left alone; appear() brings both up to date.
    if (m_shown) {
        if (identity(previous.artwork) != identity(m_track.artwork))
            updateAccent();
        // A volume the player reports mid-drag would yank the slider from under the pointer.
        if (previous.volume != m_track.volume && m_track.volume && !m_adjustingVolume)
            setVolumeState(*m_track.volume);
    }
    // All three signals fire on every call, even when nothing changed.
    Q_EMIT infoChanged();
    Q_EMIT positionChanged();
    Q_EMIT artworkLookChanged();
}

void NowPlayingCardModel::setMedia(QObject *media)
{
    if (m_media == media)
        return;
    m_media = media;
    Q_EMIT mediaChanged();
}

void NowPlayingCardModel::setSettings(QObject *settings)
{
    if (m_settings == settings)
        return;
    m_settings = settings;
    Q_EMIT settingsChanged();
    Q_EMIT artworkLookChanged();
}

QString NowPlayingCardModel::subtitle() const
{
    return subtitleFor(m_track.artist, m_track.sourceApp, m_track.sourceLabel);
}

QString NowPlayingCardModel::playPauseSymbol() const
{
    return m_track.isPlaying ? QStringLiteral("pause.fill") : QStringLiteral("play.fill");
}

void NowPlayingCardModel::setArtworkHover(bool hover)
{
    if (m_artworkHover == hover)
        return;
    m_artworkHover = hover;
    Q_EMIT artworkHoverChanged();
    Q_EMIT artworkLookChanged();
}

bool NowPlayingCardModel::artworkGlow() const
{
    // Without settings, or with a non-boolean property, the glow defaults to on.
    const QVariant v = m_settings ? m_settings->property("artworkGlow") : QVariant();
    return v.typeId() == QMetaType::Bool ? v.toBool() : true;
}

double NowPlayingCardModel::glowOpacity() const
{
    if (!artworkGlow())
        return 0;
    return m_artworkHover ? 0.55 : 0.35;
}

QString NowPlayingCardModel::accentMode() const
{
    const QVariant v = m_settings ? m_settings->property("accentMode") : QVariant();
    // Without settings, or with a non-string property, the accent mode defaults to adaptive.
    return v.typeId() == QMetaType::QString ? v.toString() : QStringLiteral("adaptive");
}

void NowPlayingCardModel::updateAccent()
{
    const QColor accent = resolvedAccent(accentMode(), m_track.artwork);
    // Listeners hear about the accent only when the resolved colour really changes.
    if (accent == m_accent)
        return;
    m_accent = accent;
    Q_EMIT accentChanged();
    Q_EMIT artworkLookChanged();
}

void NowPlayingCardModel::appear()
{
    // Calling appear() again does nothing, so the accent and volume are not reset while the card
    // is shown.
    if (m_shown)
        return;
    m_shown = true;
    updateAccent();
    if (m_track.volume)
        setVolumeState(*m_track.volume);
}

void NowPlayingCardModel::setVolumeState(double volume)
{
    if (volume == m_volume)
        return;
    m_volume = volume;
    Q_EMIT volumeChanged();
}

void NowPlayingCardModel::send(const char *method)
{
    if (!m_media)
        return;
    // The name plus "()" must match a method the media object's meta-object declares. Otherwise
    // the call is dropped without a sound.
    const QByteArray signature = QByteArray(method) + "()";
    if (m_media->metaObject()->indexOfMethod(signature.constData()) < 0)
        return;
    // The direct connection runs the media object's method at once, on the caller's thread.
    QMetaObject::invokeMethod(m_media, method, Qt::DirectConnection);
}

void NowPlayingCardModel::send(const char *method, double argument)
{
    // A non-finite argument is never sent. With "seek" this looks up "seek(double)".
    if (!m_media || !std::isfinite(argument))
        return;
    const QByteArray signature = QByteArray(method) + "(double)";
    if (m_media->metaObject()->indexOfMethod(signature.constData()) < 0)
        return;
    QMetaObject::invokeMethod(m_media, method, Qt::DirectConnection, Q_ARG(double, argument));
}

void NowPlayingCardModel::previous() { send("previous"); }
void NowPlayingCardModel::togglePlayPause() { send("togglePlayPause"); }
void NowPlayingCardModel::next() { send("next"); }

void NowPlayingCardModel::scrubEditingChanged(bool editing)
{
    if (editing) {
        if (m_scrubbing)
            return;
        // Starts from where the track is, so a drag whose first value equals the current one
        // (and so changes nothing) still seeks to where the user let go.
        m_scrubbing = true;
        m_scrubValue = m_track.elapsed;
        Q_EMIT scrubChanged();
        Q_EMIT positionChanged();
        return;
    }
    // An end that no start came before carries no position of the user's: seeking to the
    // stale scrub value would jump the track to wherever it last was (the start, at first).
    if (!m_scrubbing)
        return;
    m_scrubbing = false;
    Q_EMIT scrubChanged();
    Q_EMIT positionChanged();
    send("seek", m_scrubValue);
}

void NowPlayingCardModel::scrubTo(double sliderValue)
{
    if (!std::isfinite(sliderValue))
        return;
    // The slider's 0…1 value is scaled by the duration, taken as at least 1 second. For example,
    // 0.5 on a 240-second track gives 120.
    const double seconds = std::clamp(sliderValue, 0.0, 1.0) * std::max(m_track.duration, 1.0);
    // An unchanged value emits nothing, during a drag as at any other time.
    if (seconds == m_scrubValue)
        return;
    m_scrubValue = seconds;
    Q_EMIT scrubChanged();
    Q_EMIT positionChanged();
}

void NowPlayingCardModel::volumeEditingChanged(bool editing)
{
    // While this is true, setInfo() keeps the player's reported volume away from the slider.
    m_adjustingVolume = editing;
    // The last value of a drag may have fallen inside the throttle: it goes out now, so the
    // player always ends where the slider did.
    if (!editing)
        send("setVolume", m_volume);
}

void NowPlayingCardModel::volumeTo(double sliderValue)
{
    if (!std::isfinite(sliderValue))
        return;
    const double v = std::clamp(sliderValue, 0.0, 1.0);
    setVolumeState(v);
    const qint64 now = m_clock();
    // The first call always sends. A later call within volumeThrottleMs of the last send updates
    // only the slider's state.
    if (m_lastVolumeSendMs && now - *m_lastVolumeSendMs <= volumeThrottleMs)
        return;
    m_lastVolumeSendMs = now;
    send("setVolume", v);
}

void NowPlayingCardModel::toggleMute()
{
    // Muting 0.6 stores it and drops to 0, and unmuting restores 0.6. Either way the new volume is
    // sent at once, outside the throttle.
    if (m_volume > 0) {
        m_volumeBeforeMute = m_volume;
        setVolumeState(0);
    } else {
        setVolumeState(m_volumeBeforeMute);
    }
    send("setVolume", m_volume);
}
