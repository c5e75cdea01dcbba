#pragma once

#include "Activities/NowPlayingInfo.h"
#include "Services/Media/MediaApps.h"

#include <QImage>
#include <optional>

class MediaScriptHost;

// One reading of what plays: Spotify, then Music, then the browsers; the first source that
// reports a track wins, even when it is paused. Runs on worker threads and keeps no state.
class NowPlayingReader {
public:
    struct Reading {
        NowPlayingInfo info;
        std::optional<BrowserApp> browser;  // the browser whose tab gave the reading
        QString track;  // what tells its track from the source's others (may be empty)
    };

    explicit NowPlayingReader(MediaScriptHost &host) : m_host(host) {}

    std::optional<Reading> read(bool browserMedia) const;

    std::optional<NowPlayingInfo> readSpotify() const;
    std::optional<NowPlayingInfo> readAppleMusic() const;
    std::optional<NowPlayingInfo> readBrowser(const BrowserApp &browser) const;
    std::optional<NowPlayingInfo> readBrowsers(bool browserMedia,
                                               std::optional<BrowserApp> &found) const;
    std::optional<QImage> readAppleMusicArtwork() const;

private:
    MediaScriptHost &m_host;
};
