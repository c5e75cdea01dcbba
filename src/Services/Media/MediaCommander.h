#pragma once

#include "Activities/NowPlayingInfo.h"
#include "Services/Media/MediaApps.h"
#include "Services/Media/MediaScript.h"

#include <QThreadPool>
#include <optional>

class MediaKeyPoster;
class MediaScriptHost;

// Sends the transport, volume and seek commands to the player of the shown track: a
// one-line script to Spotify or Music, a page script to the browser tab that reported it,
// and the media keys when the tab refuses. Main thread; keeps no state of its own. Only a
// browser's transport command waits (for at most the browser wait), since its answer decides
// the media-key fallback; every other command runs on a worker and returns at once.
class MediaCommander {
public:
    enum class Transport { playPause, next, previous };
    static constexpr int kBrowserWaitMs = 1500;

    MediaCommander(MediaScriptHost &host, MediaKeyPoster &keys);
    ~MediaCommander();
    MediaCommander(const MediaCommander &) = delete;
    MediaCommander &operator=(const MediaCommander &) = delete;

    void transport(const std::optional<NowPlayingInfo> &track,
                   const std::optional<BrowserApp> &browser, Transport what);
    void setVolume(const std::optional<NowPlayingInfo> &track,
                   const std::optional<BrowserApp> &browser, double volume);
    void seek(const std::optional<NowPlayingInfo> &track,
              const std::optional<BrowserApp> &browser, double seconds);

    // Runs a page script in the browser's media tab; true only when it answered "ok" in time.
    // Blocks the caller for at most the browser wait.
    bool browserJS(const std::optional<BrowserApp> &browser, const PageScript &page);
    void sendMediaKey(int keyCode);

    void setBrowserWaitMs(int ms) { m_browserWaitMs = ms; }

private:
    void runLater(const MediaScript &script);

    MediaScriptHost &m_host;
    MediaKeyPoster &m_keys;
    int m_browserWaitMs = kBrowserWaitMs;
    QThreadPool m_pool;  // last: destroyed first, waiting for commands still running
};
