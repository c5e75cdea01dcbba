#pragma once

#include "Services/Media/Linux/MprisBus.h"
#include "Services/Media/Linux/MprisPlayerCache.h"
#include "Services/Media/MediaScriptHost.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QThread>
#include <QUrl>

class MprisPlayerWatcher;

// Answers the now-playing scripts from the MPRIS players on the session bus: Spotify as
// itself; Chrome, Brave and Edge through their MPRIS instances and Firefox in the row of the
// platform's own browser; any other player stands for Music. What a player reports is written
// in the scripts' reply format, so the same parsers read it.
//
// Reads cost no D-Bus call: a watcher on a thread of its own keeps a cache of every player
// from the bus's signals. Commands call the player, with the bus's short timeout.
class MprisScriptHost final : public MediaScriptHost {
public:
    // clock: monotonic milliseconds for the position's extrapolation (a test may freeze it).
    explicit MprisScriptHost(QDBusConnection connection,
                             int timeoutMs = MprisBus::kDefaultTimeoutMs,
                             MprisPlayerCache::Clock clock = {});
    ~MprisScriptHost() override;

    bool isRunning(const QString &bundleID) override;
    std::optional<QString> run(const MediaScript &script) override;
    std::optional<QByteArray> runForData(const MediaScript &script) override;
    bool isPlayerArtworkFile(const QUrl &url) override;
    QString playerLabel(const QString &bundleID) override;
    // The music player's own mpris:artUrl when it is an http or https address.
    QString remoteArtworkAddress(const QString &bundleID) override;
    // The player's bus name, track id and address, as they were at the latest read reply.
    QString trackIdentity(const QString &bundleID) override;
    bool mayHavePlayers() override;
    void setPlayersChangedHandler(std::function<void(Change)> handler) override;
    // Reads cost no D-Bus call and the watcher tells of every change it writes; it asks the
    // players that do not announce their changes on its own clock.
    bool announcesChanges() const override { return true; }
    void askQuietPlayersNow() override;

    const MprisPlayerCache &cache() const { return m_cache; }
    MprisPlayerWatcher &watcher() const { return *m_watcher; }

private:
    using Player = MprisPlayerCache::Player;

    bool isBrowser(const QString &bundleID) const;
    QList<Player> playersOf(const QString &bundleID) const;
    std::optional<Player> spotifyPlayer() const;
    // The music player to show: the first that plays, else the paused one that played last
    // (the first when none has played since it was seen).
    std::optional<Player> musicPlayer() const;
    // The browser's first player with a track on a media page (or on a page it does not name).
    std::optional<Player> mediaPlayerOf(const QString &bundleID) const;
    std::optional<Player> playerFor(const QString &bundleID) const;
    bool command(const Player &player, const MediaIntent &intent) const;
    void rememberArtwork(const MprisPlayerState &state);

    MprisBus m_bus;
    MprisPlayerCache m_cache;
    QThread m_watcherThread;
    MprisPlayerWatcher *m_watcher = nullptr;
    QMutex m_mutex;
    QList<QUrl> m_artworkFiles;  // the latest local artwork files players named
    QString m_musicReplyArtUrl;  // the artwork address of the track in the latest Music reply
    QHash<QString, QString> m_replyTracks;  // by application: the track of its latest reply
    QMutex m_handlerMutex;
    std::function<void(Change)> m_playersChanged;
};
