#pragma once

#include "Activities/ActivityEnums.h"

#include <QImage>
#include <QString>
#include <optional>

// The track a player reports. Equality is deliberately loose (see operator==): the reader
// compares each reading with the last one it posted, and only a change a user would notice
// counts.
struct NowPlayingInfo {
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

    // Equal when title, artist and isPlaying match, elapsed agrees in whole seconds
    // (truncated; two non-finite positions agree with each other only), and both or neither
    // carry artwork.
    friend bool operator==(const NowPlayingInfo &a, const NowPlayingInfo &b);
};
