#pragma once

#include "Activities/ActivityEnums.h"
#include "Activities/PayloadValue.h"

#include <QImage>
#include <QMetaType>
#include <QString>
#include <optional>

// The track a player reports. Two values are equal only when every field is (so a view never
// misses a change); the reader's own looser rule, "the same track", is sameTrackAs. QML reads
// it by the property names below; an absent optional reads as undefined.
struct NowPlayingInfo {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString artist MEMBER artist)
    Q_PROPERTY(QVariant album READ albumValue)
    Q_PROPERTY(QVariant artwork READ artworkValue)
    Q_PROPERTY(bool isPlaying MEMBER isPlaying)
    Q_PROPERTY(double duration MEMBER duration)
    Q_PROPERTY(double elapsed MEMBER elapsed)
    Q_PROPERTY(QString sourceApp READ sourceAppName)
    Q_PROPERTY(QVariant sourceLabel READ sourceLabelValue)
    Q_PROPERTY(QVariant volume READ volumeValue)

public:
    QString title;
    QString artist;
    std::optional<QString> album;
    std::optional<QImage> artwork;
    std::optional<QString> artworkURL;
    bool isPlaying = false;
    double duration = 0;  // seconds
    double elapsed = 0;   // seconds
    MediaSource sourceApp = MediaSource::unknown;
    std::optional<QString> sourceLabel;
    std::optional<double> volume;  // 0...1

    // What the reader compares each reading with the last one it posted by: only a change a
    // user would notice counts. The same track when title, artist and isPlaying match, elapsed
    // agrees in whole seconds (truncated; two non-finite positions agree with each other
    // only), and both or neither carry artwork.
    bool sameTrackAs(const NowPlayingInfo &other) const;

    // Every field; two NaN positions, durations or volumes agree.
    friend bool operator==(const NowPlayingInfo &a, const NowPlayingInfo &b);

    QVariant albumValue() const { return PayloadValue::orUndefined(album); }
    QVariant artworkValue() const { return PayloadValue::image(artwork); }
    QString sourceAppName() const { return toString(sourceApp); }
    QVariant sourceLabelValue() const { return PayloadValue::orUndefined(sourceLabel); }
    QVariant volumeValue() const { return PayloadValue::orUndefined(volume); }
};

Q_DECLARE_METATYPE(NowPlayingInfo)
