#pragma once

#include "Activities/NowPlayingInfo.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// The player card's view state and every rule it shows by: the accent, the texts, the
// scrubber and the volume control. One model lives as long as its card: a card made again
// (a new activity, or the island shown again) starts from the initial values.
//
// Inputs: `info`, the nowPlaying payload (a NowPlayingInfo record; anything else is an empty
// track); `media`, the object
// whose invokables previous(), togglePlayPause(), next(), seek(double) and setVolume(double)
// carry the commands (none: the controls do nothing); `settings`, read for accentMode and
// artworkGlow (none: their defaults, "adaptive" and true). Main thread only.
class NowPlayingCardModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(QVariant info READ info WRITE setInfo NOTIFY infoChanged)
    Q_PROPERTY(QObject *media READ media WRITE setMedia NOTIFY mediaChanged)
    Q_PROPERTY(QObject *settings READ settings WRITE setSettings NOTIFY settingsChanged)

    // The track, read defensively from the map.
    Q_PROPERTY(QString title READ title NOTIFY infoChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY infoChanged)
    Q_PROPERTY(QVariant artwork READ artwork NOTIFY infoChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY infoChanged)
    Q_PROPERTY(QString playPauseSymbol READ playPauseSymbol NOTIFY infoChanged)
    // The position row: only a track with a known length has one.
    Q_PROPERTY(bool hasScrubber READ hasScrubber NOTIFY infoChanged)
    Q_PROPERTY(bool hasVolume READ hasVolume NOTIFY infoChanged)
    Q_PROPERTY(QString sourceSymbol READ sourceSymbol NOTIFY infoChanged)

    // Accent and the artwork's reaction to the pointer.
    Q_PROPERTY(QColor accent READ accent NOTIFY accentChanged)
    Q_PROPERTY(bool artworkHover READ artworkHover WRITE setArtworkHover NOTIFY artworkHoverChanged)
    // The glow behind the artwork is the accent at this opacity (0: no glow).
    Q_PROPERTY(double glowOpacity READ glowOpacity NOTIFY artworkLookChanged)
    Q_PROPERTY(double glowRadius READ glowRadius NOTIFY artworkLookChanged)
    Q_PROPERTY(double artworkScale READ artworkScale NOTIFY artworkLookChanged)
    Q_PROPERTY(double artworkTilt READ artworkTilt NOTIFY artworkLookChanged)

    // The scrubber.
    Q_PROPERTY(bool scrubbing READ scrubbing NOTIFY scrubChanged)
    Q_PROPERTY(double scrubValue READ scrubValue NOTIFY scrubChanged)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY positionChanged)
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY positionChanged)
    Q_PROPERTY(double positionValue READ positionValue NOTIFY positionChanged)

    // The volume control.
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(QString speakerSymbol READ speakerSymbol NOTIFY volumeChanged)

public:
    // Monotonic milliseconds; the volume throttle measures with it.
    using Clock = std::function<qint64()>;

    // The fields of the payload this card uses, with non-numbers dropped.
    struct Track {
        QString title;
        QString artist;
        std::optional<QImage> artwork;
        QVariant artworkValue;  // as it came, for the thumbnail
        bool isPlaying = false;
        double duration = 0;  // finite, else 0
        double elapsed = 0;   // finite, else 0
        MediaSource sourceApp = MediaSource::unknown;
        std::optional<QString> sourceLabel;
        std::optional<double> volume;  // finite, held to 0...1

        static Track from(const NowPlayingInfo &info);
    };

    static constexpr double initialVolume = 0.7;
    static constexpr qint64 volumeThrottleMs = 150;

    explicit NowPlayingCardModel(QObject *parent = nullptr);

    // The rules, pure.
    static QString timeString(double seconds);
    static QString subtitleFor(const QString &artist, MediaSource source,
                               const std::optional<QString> &sourceLabel);
    static QString speakerSymbolFor(double volume);
    static QString sourceSymbolFor(MediaSource source);
    static bool hasScrubberFor(double duration);
    static QColor resolvedAccent(const QString &accentMode, const std::optional<QImage> &artwork);
    static QString remainingTextFor(double duration, double shownPosition);
    static double positionValueFor(double shownPosition, double duration);

    void setClock(Clock clock);

    QVariant info() const { return m_info; }
    void setInfo(const QVariant &info);
    QObject *media() const { return m_media; }
    void setMedia(QObject *media);
    QObject *settings() const { return m_settings; }
    void setSettings(QObject *settings);

    const Track &track() const { return m_track; }
    QString title() const { return m_track.title; }
    QString subtitle() const;
    QVariant artwork() const { return m_track.artworkValue; }
    bool isPlaying() const { return m_track.isPlaying; }
    QString playPauseSymbol() const;
    bool hasScrubber() const { return hasScrubberFor(m_track.duration); }
    bool hasVolume() const { return m_track.volume.has_value(); }
    QString sourceSymbol() const { return sourceSymbolFor(m_track.sourceApp); }

    QColor accent() const { return m_accent; }
    bool artworkHover() const { return m_artworkHover; }
    void setArtworkHover(bool hover);
    bool artworkGlow() const;
    double glowOpacity() const;
    double glowRadius() const { return m_artworkHover ? 12 : 8; }
    double artworkScale() const { return m_artworkHover ? 1.08 : 1.0; }
    double artworkTilt() const { return m_artworkHover ? 4 : 0; }

    bool scrubbing() const { return m_scrubbing; }
    double scrubValue() const { return m_scrubValue; }
    double shownPosition() const { return m_scrubbing ? m_scrubValue : m_track.elapsed; }
    QString elapsedText() const { return timeString(shownPosition()); }
    QString remainingText() const { return remainingTextFor(m_track.duration, shownPosition()); }
    double positionValue() const { return positionValueFor(shownPosition(), m_track.duration); }

    double volume() const { return m_volume; }
    QString speakerSymbol() const { return speakerSymbolFor(m_volume); }

    // The card came on screen: takes the accent and the player's volume. Runs once; a QML
    // card runs it when its bindings are in place.
    void appear();

    // Transport.
    Q_INVOKABLE void previous();
    Q_INVOKABLE void togglePlayPause();
    Q_INVOKABLE void next();

    // The position slider: its drag starting and ending, and each value (0...1) it sets.
    Q_INVOKABLE void scrubEditingChanged(bool editing);
    Q_INVOKABLE void scrubTo(double sliderValue);

    // The volume slider, and the mute button.
    Q_INVOKABLE void volumeEditingChanged(bool editing);
    Q_INVOKABLE void volumeTo(double sliderValue);
    Q_INVOKABLE void toggleMute();

    void classBegin() override {}
    void componentComplete() override { appear(); }

Q_SIGNALS:
    void infoChanged();
    void mediaChanged();
    void settingsChanged();
    void accentChanged();
    void artworkHoverChanged();
    void artworkLookChanged();
    void scrubChanged();
    void positionChanged();
    void volumeChanged();

private:
    QString accentMode() const;
    void updateAccent();
    void setVolumeState(double volume);
    void send(const char *method);
    void send(const char *method, double argument);

    QVariant m_info;
    Track m_track;
    QPointer<QObject> m_media;
    QPointer<QObject> m_settings;
    Clock m_clock;

    bool m_shown = false;
    bool m_scrubbing = false;
    double m_scrubValue = 0;
    QColor m_accent = Qt::white;
    double m_volume = initialVolume;
    bool m_adjustingVolume = false;
    std::optional<qint64> m_lastVolumeSendMs;  // none: never sent, as if long ago
    double m_volumeBeforeMute = initialVolume;
    bool m_artworkHover = false;
};
