/*
 * Asks the players through MediaScriptHost scripts and parses each reply with MediaReplyParser.
 * read tries readSpotify, readAppleMusic and then readBrowsers. It tags the winning reading with
 * the host's track identity for that player's bundle id.
 */
#include "Services/Media/NowPlayingReader.h"

#include "Services/Media/ArtworkData.h"
#include "Services/Media/MediaReplyParser.h"
#include "Services/Media/MediaScriptHost.h"
#include "Services/Media/MediaScripts.h"

auto NowPlayingReader::read(bool browserMedia) const -> std::optional<Reading>
{
    if (auto info = readSpotify())
        return Reading{std::move(*info), std::nullopt, m_host.trackIdentity(MediaApps::spotify().bundleID)};
    if (auto info = readAppleMusic())
        return Reading{std::move(*info), std::nullopt, m_host.trackIdentity(MediaApps::music().bundleID)};
    std::optional<BrowserApp> found;
    if (auto info = readBrowsers(browserMedia, found))
        return Reading{std::move(*info), found, m_host.trackIdentity(found->bundleID)};
    return std::nullopt;
}

std::optional<NowPlayingInfo> NowPlayingReader::readSpotify() const
{
    // A player that does not run is never addressed, so nothing launches it.
    if (!m_host.isRunning(MediaApps::spotify().bundleID))
        return std::nullopt;
    return MediaReplyParser::spotify(m_host.run(MediaScripts::spotifyRead()));
}

std::optional<NowPlayingInfo> NowPlayingReader::readAppleMusic() const
{
    if (!m_host.isRunning(MediaApps::music().bundleID))
        return std::nullopt;
    auto info = MediaReplyParser::music(m_host.run(MediaScripts::musicRead()));
    if (info) {
        // The host's label and artwork address replace the parsed ones only when they are not
        // empty.
        if (const QString label = m_host.playerLabel(MediaApps::music().bundleID); !label.isEmpty())
            info->sourceLabel = label;
        if (const QString artwork = m_host.remoteArtworkAddress(MediaApps::music().bundleID); !artwork.isEmpty())
            info->artworkURL = artwork;
    }
    return info;
}

std::optional<NowPlayingInfo> NowPlayingReader::readBrowser(const BrowserApp &browser) const
{
    return MediaReplyParser::browser(m_host.run(MediaScripts::browserRead(browser)));
}

std::optional<NowPlayingInfo> NowPlayingReader::readBrowsers(bool browserMedia,
                                                             std::optional<BrowserApp> &found) const
{
    // With browser media off, no browser script is run at all.
    if (!browserMedia)
        return std::nullopt;
    // Browsers are tried in MediaApps::browsers() order. Those not running are skipped, and the
    // first reply that parses wins.
    for (const BrowserApp &browser : MediaApps::browsers()) {
        if (!m_host.isRunning(browser.bundleID))
            continue;
        if (auto info = readBrowser(browser)) {
            found = browser;
            return info;
        }
    }
    return std::nullopt;
}

std::optional<QImage> NowPlayingReader::readAppleMusicArtwork() const
{
    const auto data = m_host.runForData(MediaScripts::musicArtwork());
    // A failed run and empty data both give no image before decoding is tried.
    if (!data || data->isEmpty())
        return std::nullopt;
    return ArtworkData::decode(*data);
}
