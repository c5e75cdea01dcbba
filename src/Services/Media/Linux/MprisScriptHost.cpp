#include "Services/Media/Linux/MprisScriptHost.h"

#include "Core/SafeNumber.h"
#include "Services/Media/Linux/MprisPlayerNames.h"
#include "Services/Media/Linux/MprisValues.h"
#include "Services/Media/MediaApps.h"
#include "Services/Media/MediaSites.h"

#include <QMutexLocker>
#include <cmath>

namespace {

using Action = MediaIntent::Action;

constexpr int kRememberedArtworkFiles = 16;

std::optional<qlonglong> microseconds(double seconds)
{
    const auto value = SafeNumber::truncated(seconds * 1'000'000.0);
    if (!value)
        return std::nullopt;
    return static_cast<qlonglong>(*value);
}

} // namespace

MprisScriptHost::MprisScriptHost(QDBusConnection connection, int timeoutMs)
    : m_bus(std::move(connection), timeoutMs)
{
}

bool MprisScriptHost::isBrowser(const QString &bundleID) const
{
    for (const BrowserApp &browser : MediaApps::browsers()) {
        if (browser.bundleID == bundleID)
            return !browser.isSafari;
    }
    return false;
}

QStringList MprisScriptHost::busNamesFor(const QString &bundleID) const
{
    QStringList names;
    for (const QString &name : m_bus.playerNames()) {
        const auto bundle = MprisPlayerNames::browserBundleID(name, [&] {
            const auto identity = m_bus.property(name, MprisBus::kRootInterface, QStringLiteral("Identity"));
            return identity ? MprisValues::string(*identity).value_or(QString()) : QString();
        });
        if (bundle == bundleID)
            names.append(name);
    }
    return names;
}

bool MprisScriptHost::isRunning(const QString &bundleID)
{
    if (bundleID == MediaApps::spotify().bundleID)
        return m_bus.hasOwner(MprisPlayerNames::spotify);
    if (isBrowser(bundleID))
        return !busNamesFor(bundleID).isEmpty();
    return false;
}

auto MprisScriptHost::readPlayer(const QString &busName) -> std::optional<Player>
{
    const auto properties = m_bus.playerProperties(busName);
    if (!properties)
        return std::nullopt;
    Player player{busName, MprisPlayerState::fromProperties(*properties)};
    rememberArtwork(player.state);
    return player;
}

auto MprisScriptHost::mediaPlayerOf(const QString &bundleID) -> std::optional<Player>
{
    for (const QString &name : busNamesFor(bundleID)) {
        auto player = readPlayer(name);
        if (!player || !player->state.hasTrack())
            continue;
        // Browsers publish any page that plays; when the address is known, only the media
        // sites count, as they would among tabs.
        if (!player->state.url.isEmpty() && !MediaSites::isMediaTab(player->state.url))
            continue;
        return player;
    }
    return std::nullopt;
}

std::optional<QString> MprisScriptHost::run(const MediaScript &script)
{
    const MediaIntent &intent = script.intent;
    if (intent.bundleID == MediaApps::spotify().bundleID) {
        const auto player = readPlayer(MprisPlayerNames::spotify);
        if (!player)
            return std::nullopt;
        if (intent.action == Action::read)
            return player->state.playerReply();
        command(*player, intent);
        return QString();  // a player command's reply means nothing
    }
    if (!isBrowser(intent.bundleID))
        return std::nullopt;
    const auto player = mediaPlayerOf(intent.bundleID);
    if (intent.action == Action::read)
        return player ? player->state.pageReply() : QString();
    return player && command(*player, intent) ? QStringLiteral("ok") : QString();
}

std::optional<QByteArray> MprisScriptHost::runForData(const MediaScript &)
{
    // Only Music answers with raw artwork, and Music has no counterpart here.
    return std::nullopt;
}

bool MprisScriptHost::command(const Player &player, const MediaIntent &intent) const
{
    const MprisPlayerState &state = player.state;
    switch (intent.action) {
    case Action::playPause:
        return m_bus.callPlayer(player.busName, QStringLiteral("PlayPause"));
    case Action::next:
        return state.canGoNext != false && m_bus.callPlayer(player.busName, QStringLiteral("Next"));
    case Action::previous:
        return state.canGoPrevious != false
            && m_bus.callPlayer(player.busName, QStringLiteral("Previous"));
    case Action::volume: {
        // Players take 0...100 in their scripts, tabs 0...1; MPRIS takes 0...1.
        const bool percent = intent.bundleID == MediaApps::spotify().bundleID;
        const double volume = percent ? intent.argument / 100.0 : intent.argument;
        if (!std::isfinite(volume))
            return false;
        return m_bus.setPlayerProperty(player.busName, QStringLiteral("Volume"), volume);
    }
    case Action::seek: {
        const auto target = microseconds(intent.argument);
        if (!target)
            return false;
        if (state.trackId) {
            return m_bus.callPlayer(player.busName, QStringLiteral("SetPosition"),
                                    {QVariant::fromValue(*state.trackId), *target});
        }
        // Without a usable track id only a relative seek is possible.
        if (!state.positionSeconds)
            return false;
        const auto offset = microseconds(intent.argument - *state.positionSeconds);
        if (!offset)
            return false;
        return m_bus.callPlayer(player.busName, QStringLiteral("Seek"), {*offset});
    }
    case Action::read:
    case Action::artwork:
        return false;
    }
    return false;
}

void MprisScriptHost::rememberArtwork(const MprisPlayerState &state)
{
    const QUrl url(state.artUrl);
    if (!url.isLocalFile())
        return;
    QMutexLocker lock(&m_mutex);
    if (m_artworkFiles.contains(url))
        return;
    if (m_artworkFiles.size() >= kRememberedArtworkFiles)
        m_artworkFiles.removeFirst();
    m_artworkFiles.append(url);
}

bool MprisScriptHost::isPlayerArtworkFile(const QUrl &url)
{
    if (!url.isLocalFile())
        return false;
    QMutexLocker lock(&m_mutex);
    return m_artworkFiles.contains(url);
}
