/*
 * Answers media scripts for the music player, Spotify and browsers from an MPRIS player cache that
 * an MprisPlayerWatcher keeps current on its own thread. Scripts come through run and runForData:
 * a bundle ID is matched to the players whose bus name and identity map to it, and one is chosen
 * to be read or sent a command. A read stores the track and artwork address it answered with, for
 * trackIdentity and remoteArtworkAddress to return later. Every run also notes the player's local
 * artwork file, so isPlayerArtworkFile can accept it. m_mutex guards these stored values, and
 * m_handlerMutex guards the changes handler, which runs on the watcher's thread.
 */
#include "Services/Media/Linux/MprisScriptHost.h"

#include "Core/SafeNumber.h"
#include "Services/Media/ArtworkData.h"
#include "Services/Media/Linux/MprisPlayerNames.h"
#include "Services/Media/Linux/MprisPlayerWatcher.h"
#include "Services/Media/MediaApps.h"
#include "Services/Media/MediaSites.h"

#include <QMutexLocker>
#include <cmath>

namespace {

using Action = MediaIntent::Action;

// Local artwork files remembered at most; once this many are held, the oldest is dropped first.
constexpr int kRememberedArtworkFiles = 16;

// MPRIS counts positions in microseconds: 1.5 s gives 1'500'000. It is empty when
// SafeNumber::truncated rejects the product, and the seek is then not sent.
std::optional<qlonglong> microseconds(double seconds)
{
    const auto value = SafeNumber::truncated(seconds * 1'000'000.0);
    if (!value)
        return std::nullopt;
    return static_cast<qlonglong>(*value);
}

} // namespace

MprisScriptHost::MprisScriptHost(QDBusConnection connection, int timeoutMs,
                                 MprisPlayerCache::Clock clock)
    : m_bus(connection, timeoutMs), m_cache(std::move(clock))
{
    // Made without a parent, since Qt moves only parentless objects to another thread. It is
    // deleted there through deleteLater once the thread finishes.
    m_watcher = new MprisPlayerWatcher(connection, m_cache, timeoutMs);
    m_watcher->moveToThread(&m_watcherThread);
    QObject::connect(&m_watcherThread, &QThread::finished, m_watcher, &QObject::deleteLater);
    m_watcherThread.setObjectName(QStringLiteral("mpris-watcher"));
    // Every change the watcher writes into the cache, told after the write.
    const auto tell = [this](Change change) {
        QMutexLocker lock(&m_handlerMutex);
        if (m_playersChanged)
            m_playersChanged(change);
    };
    // The direct connection runs the handler on the watcher's thread, right after the cache write;
    // hence the lock in tell.
    QObject::connect(m_watcher, &MprisPlayerWatcher::playerUpdated, m_watcher,
                     [tell](const QString &) { tell(Change::any); }, Qt::DirectConnection);
    QObject::connect(m_watcher, &MprisPlayerWatcher::positionUpdated, m_watcher,
                     [tell](const QString &) { tell(Change::position); }, Qt::DirectConnection);
    m_watcherThread.start();
    // Queued, so start runs on the watcher's thread once its event loop is running.
    QMetaObject::invokeMethod(m_watcher, &MprisPlayerWatcher::start, Qt::QueuedConnection);
}

MprisScriptHost::~MprisScriptHost()
{
    // Waiting for the thread keeps the watcher from touching m_cache after this object's members
    // start to go.
    m_watcherThread.quit();
    m_watcherThread.wait();
}

bool MprisScriptHost::mayHavePlayers()
{
    return m_cache.size() > 0;
}

// The watcher's thread may be calling the handler, so swapping it takes the same lock that tell
// holds.
void MprisScriptHost::setPlayersChangedHandler(std::function<void(Change)> handler)
{
    QMutexLocker lock(&m_handlerMutex);
    m_playersChanged = std::move(handler);
}

bool MprisScriptHost::isBrowser(const QString &bundleID) const
{
    for (const BrowserApp &browser : MediaApps::browsers()) {
        if (browser.bundleID == bundleID)
            return true;
    }
    return false;
}

auto MprisScriptHost::playersOf(const QString &bundleID) const -> QList<Player>
{
    QList<Player> out;
    // Players come in the cache's order, and each is matched by the bundle ID derived from its bus
    // name and identity.
    for (Player &player : m_cache.players()) {
        if (MprisPlayerNames::bundleIDFor(player.busName, player.identity) == bundleID)
            out.append(std::move(player));
    }
    return out;
}

void MprisScriptHost::askQuietPlayersNow()
{
    QMetaObject::invokeMethod(m_watcher, &MprisPlayerWatcher::askQuietPlayers, Qt::QueuedConnection);
}

bool MprisScriptHost::isRunning(const QString &bundleID)
{
    return !playersOf(bundleID).isEmpty();
}

auto MprisScriptHost::spotifyPlayer() const -> std::optional<Player>
{
    const QList<Player> players = playersOf(MediaApps::spotify().bundleID);
    if (players.isEmpty())
        return std::nullopt;
    return players.first();
}

auto MprisScriptHost::musicPlayer() const -> std::optional<Player>
{
    // Of the paused ones, the one that played last: the player the user just paused stays on
    // the card (and takes the next Play), not an older one that sorts before it.
    std::optional<Player> paused;
    for (const Player &player : playersOf(MediaApps::music().bundleID)) {
        // A player that plays a track wins at once. Otherwise the paused one with the highest
        // playedOrder wins: of A at 3 and B at 5, B.
        if (player.state.isPlaying() && player.state.hasTrack())
            return player;
        if (player.state.hasTrack() && (!paused || player.playedOrder > paused->playedOrder))
            paused = player;
    }
    return paused;
}

auto MprisScriptHost::mediaPlayerOf(const QString &bundleID) const -> std::optional<Player>
{
    for (const Player &player : playersOf(bundleID)) {
        if (!player.state.hasTrack())
            continue;
        // Browsers publish any page that plays; when the address is known, only the media
        // sites count, as they would among tabs.
        if (!player.state.url.isEmpty() && !MediaSites::isMediaTab(player.state.url))
            continue;
        return player;
    }
    return std::nullopt;
}

auto MprisScriptHost::playerFor(const QString &bundleID) const -> std::optional<Player>
{
    // Only Spotify, the music player and browsers have players here; any other bundle gets none.
    if (bundleID == MediaApps::spotify().bundleID)
        return spotifyPlayer();
    if (bundleID == MediaApps::music().bundleID)
        return musicPlayer();
    if (isBrowser(bundleID))
        return mediaPlayerOf(bundleID);
    return std::nullopt;
}

std::optional<QString> MprisScriptHost::run(const MediaScript &script)
{
    const MediaIntent &intent = script.intent;
    // A bundle that is neither player nor browser gets nullopt; a served bundle with no player
    // gets an empty text.
    const bool isPlayer = intent.bundleID == MediaApps::spotify().bundleID
        || intent.bundleID == MediaApps::music().bundleID;
    if (!isPlayer && !isBrowser(intent.bundleID))
        return std::nullopt;
    const auto player = playerFor(intent.bundleID);
    // Done on every run, commands included, so a later isPlayerArtworkFile knows this cover.
    if (player)
        rememberArtwork(player->state);
    if (intent.action == Action::read) {
        {
            // Its artwork address and its track are asked for after the reply: they must be
            // this track's, not those of a track the player moved on to in between.
            QMutexLocker lock(&m_mutex);
            if (intent.bundleID == MediaApps::music().bundleID)
                m_musicReplyArtUrl = player ? player->state.artUrl : QString();
            const QString track = player ? player->state.trackKey() : QString();
            // The bus name goes before the track key, so the same track on two players differs.
            // With no track the stored text stays empty.
            m_replyTracks.insert(intent.bundleID, track.isEmpty() ? track : player->busName + u'\n' + track);
        }
        if (!player)
            return QString();
        // The music player, Spotify and browser pages each answer in their own reply form.
        return isPlayer ? (intent.bundleID == MediaApps::music().bundleID ? player->state.musicReply()
                                                                          : player->state.playerReply())
                        : player->state.pageReply();
    }
    const bool done = player && command(*player, intent);
    if (isPlayer)
        return QString();  // a player command's reply means nothing
    // A tab command answers "ok" only when it was sent.
    return done ? QStringLiteral("ok") : QString();
}

std::optional<QByteArray> MprisScriptHost::runForData(const MediaScript &script)
{
    // Music's artwork script: the music player's own cover, when it names a local file.
    if (script.intent.bundleID != MediaApps::music().bundleID || script.intent.action != Action::artwork)
        return std::nullopt;
    const auto player = musicPlayer();
    if (!player)
        return std::nullopt;
    const QUrl url(player->state.artUrl);
    if (!url.isLocalFile())
        return std::nullopt;
    // Only the music player's cover is read here, and only when its address names a local file.
    return ArtworkData::readRegularFile(url.toLocalFile());
}

QString MprisScriptHost::playerLabel(const QString &bundleID)
{
    if (bundleID != MediaApps::music().bundleID)
        return QString();
    const auto player = musicPlayer();
    // The music player's identity is trimmed and cut to the label length; with no such player the
    // label is empty.
    return player ? player->identity.trimmed().left(MprisPlayerState::kMaxLabelLength) : QString();
}

QString MprisScriptHost::remoteArtworkAddress(const QString &bundleID)
{
    if (bundleID != MediaApps::music().bundleID)
        return QString();
    QString address;
    {
        QMutexLocker lock(&m_mutex);
        address = m_musicReplyArtUrl;
    }
    // A local file stays with the artwork script, which reads it.
    const QString scheme = QUrl(address).scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QString();
    return address;
}

QString MprisScriptHost::trackIdentity(const QString &bundleID)
{
    QMutexLocker lock(&m_mutex);
    return m_replyTracks.value(bundleID);
}

bool MprisScriptHost::command(const Player &player, const MediaIntent &intent) const
{
    const MprisPlayerState &state = player.state;
    switch (intent.action) {
    case Action::playPause:
        return m_bus.callPlayer(player.busName, QStringLiteral("PlayPause"));
    case Action::next:
        // A player that has not said it cannot go next is still sent Next; the same holds for
        // Previous.
        return state.canGoNext != false && m_bus.callPlayer(player.busName, QStringLiteral("Next"));
    case Action::previous:
        return state.canGoPrevious != false
            && m_bus.callPlayer(player.busName, QStringLiteral("Previous"));
    case Action::volume: {
        // Players take 0...100 in their scripts, tabs 0...1; MPRIS takes 0...1.
        const bool percent = !isBrowser(intent.bundleID);
        // A player's 50 becomes 0.5, while a tab's 0.5 stays 0.5; a value that is not finite is
        // never sent.
        const double volume = percent ? intent.argument / 100.0 : intent.argument;
        if (!std::isfinite(volume))
            return false;
        return m_bus.setPlayerProperty(player.busName, QStringLiteral("Volume"), volume);
    }
    case Action::seek: {
        const auto target = microseconds(intent.argument);
        if (!target)
            return false;
        // SetPosition jumps to an absolute place in the named track.
        if (state.trackId) {
            return m_bus.callPlayer(player.busName, QStringLiteral("SetPosition"),
                                    {QVariant::fromValue(*state.trackId), *target});
        }
        // Without a usable track id only a relative seek is possible.
        if (!state.positionSeconds)
            return false;
        // Target 30 s at position 12.5 s gives a relative seek of 17'500'000 µs.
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
    // A file already remembered is neither added again nor moved, so eviction follows first sight.
    if (m_artworkFiles.contains(url))
        return;
    if (m_artworkFiles.size() >= kRememberedArtworkFiles)
        m_artworkFiles.removeFirst();
    m_artworkFiles.append(url);
}

bool MprisScriptHost::isPlayerArtworkFile(const QUrl &url)
{
    // Only local files are ever remembered, so any other address is refused at once.
    if (!url.isLocalFile())
        return false;
    QMutexLocker lock(&m_mutex);
    return m_artworkFiles.contains(url);
}
