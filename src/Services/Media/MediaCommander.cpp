/*
 * Turns transport, volume and seek requests into scripts for the host. A track from either player
 * gets a one-line player script, and a browser track gets a page script wrapped for its browser. A
 * transport command that the tab does not answer with "ok" falls back to a media key. Every
 * command runs on a two-thread pool owned here, and only browserJS waits, on a semaphore, for its
 * worker's answer. The destructor drains the pool before the host reference goes out of use.
 */
#include "Services/Media/MediaCommander.h"

#include "Core/SafeNumber.h"
#include "Services/Media/MediaKeyPoster.h"
#include "Services/Media/MediaScriptHost.h"
#include "Services/Media/MediaScripts.h"

#include <QSemaphore>
#include <atomic>
#include <cmath>
#include <memory>

namespace {

using Action = MediaIntent::Action;

// Only the two player sources map to a player; a browser or any other source gives none, so the
// caller takes the browser path or drops the command.
std::optional<PlayerApp> playerFor(const NowPlayingInfo &track)
{
    switch (track.sourceApp) {
    case MediaSource::spotify: return MediaApps::spotify();
    case MediaSource::appleMusic: return MediaApps::music();
    default: return std::nullopt;
    }
}

} // namespace

MediaCommander::MediaCommander(MediaScriptHost &host, MediaKeyPoster &keys)
    : m_host(host), m_keys(keys)
{
    // At most two commands run at once; further ones wait in the pool's queue.
    m_pool.setMaxThreadCount(2);
}

MediaCommander::~MediaCommander()
{
    m_pool.waitForDone();
}

void MediaCommander::transport(const std::optional<NowPlayingInfo> &track,
                               const std::optional<BrowserApp> &browser, Transport what)
{
    if (!track)
        return;
    // Anything other than next or previous is play/pause.
    const Action action = what == Transport::next ? Action::next
        : what == Transport::previous              ? Action::previous
                                                   : Action::playPause;
    if (const auto player = playerFor(*track)) {
        runLater(MediaScripts::playerTransport(*player, action));
        return;
    }
    // A track from neither a player nor a browser gets no command at all.
    if (track->sourceApp != MediaSource::browser)
        return;
    const PageScript page = what == Transport::next ? MediaScripts::pageNext()
        : what == Transport::previous               ? MediaScripts::pagePrevious()
                                                    : MediaScripts::pagePlayPause();
    // The key is sent when the tab did not answer "ok" within the wait, and also when no browser
    // was given, since browserJS then returns false.
    if (browserJS(browser, page))
        return;
    sendMediaKey(what == Transport::next ? MediaKeyPoster::kNext
                 : what == Transport::previous ? MediaKeyPoster::kPrevious
                                               : MediaKeyPoster::kPlayPause);
}

void MediaCommander::setVolume(const std::optional<NowPlayingInfo> &track,
                               const std::optional<BrowserApp> &browser, double volume)
{
    // A NaN has no place between 0 and 1: nothing is sent.
    if (!track || std::isnan(volume))
        return;
    // Clamps to 0...1: 1.3 becomes 1.0 and -0.2 becomes 0.0. A player then gets a whole percent,
    // so 0.257 gives 25.
    const double clamped = volume <= 0 ? 0.0 : volume > 1 ? 1.0 : volume;
    if (const auto player = playerFor(*track)) {
        const int percent = static_cast<int>(SafeNumber::truncated(clamped * 100).value_or(0));
        runLater(MediaScripts::playerVolume(*player, percent));
    } else if (track->sourceApp == MediaSource::browser && browser) {
        // Its answer changes nothing, so nothing waits for it.
        if (const auto page = MediaScripts::pageVolume(clamped))
            runLater(MediaScripts::browserCommand(*browser, *page));
    }
}

void MediaCommander::seek(const std::optional<NowPlayingInfo> &track,
                          const std::optional<BrowserApp> &browser, double seconds)
{
    if (!track || !std::isfinite(seconds))
        return;
    // Like every other command, the seek runs on a worker: a stalled player must not hold the
    // interface. The next poll shows the new position.
    if (const auto player = playerFor(*track)) {
        if (const auto script = MediaScripts::playerSeek(*player, seconds))
            runLater(*script);
    } else if (track->sourceApp == MediaSource::browser && browser) {
        // A tab seeks in whole seconds, so 73.9 becomes 73; when truncated gives none, nothing is
        // sent.
        if (const auto whole = SafeNumber::truncated(seconds))
            runLater(MediaScripts::browserCommand(*browser, MediaScripts::pageSeek(*whole)));
    }
}

bool MediaCommander::browserJS(const std::optional<BrowserApp> &browser, const PageScript &page)
{
    if (!browser)
        return false;
    const MediaScript script = MediaScripts::browserCommand(*browser, page);
    // Shared with the worker, which may outlive this wait.
    auto succeeded = std::make_shared<std::atomic<bool>>(false);
    auto done = std::make_shared<QSemaphore>(0);
    MediaScriptHost &host = m_host;
    // The host is captured by reference, so it has to outlive this commander, whose destructor
    // waits for the pool.
    m_pool.start([&host, script, succeeded, done] {
        const auto reply = host.run(script);
        succeeded->store(reply && *reply == QLatin1String("ok"));
        done->release();
    });
    // After a timeout the result reads false even if the worker succeeds later; the shared
    // pointers keep the flag and semaphore alive for that late worker.
    done->tryAcquire(1, m_browserWaitMs);
    return succeeded->load();
}

void MediaCommander::sendMediaKey(int keyCode)
{
    // Passing true may ask the user for permission; without it, the key is dropped.
    if (!m_keys.isTrusted(true))
        return;
    m_keys.post(keyCode);
}

void MediaCommander::runLater(const MediaScript &script)
{
    MediaScriptHost &host = m_host;
    m_pool.start([&host, script] { host.run(script); });
}
