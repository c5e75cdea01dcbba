#pragma once

#include "Services/Media/Linux/MprisPlayerState.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

// What every MPRIS player last said, kept from its signals so that reading it costs no D-Bus
// call. Thread-safe: the watcher writes it, poll and command workers read it. Only what a
// reading uses is kept (MprisPropertyFilter), read out of a player's answer before the lock
// is taken, so a reader never waits while a large answer is read or compared.
//
// Players do not signal their position as it moves; like other MPRIS clients, the cache keeps
// the last known position with the time it was learned and the playback rate, and moves it on
// while the player plays.
class MprisPlayerCache {
public:
    using Clock = std::function<qint64()>;  // monotonic milliseconds

    // Players beyond this many are not kept: two hundred players must not stall anything.
    static constexpr int kMaxPlayers = 32;

    struct Player {
        QString busName;
        QString identity;  // the player's own name ("VLC media player"); may be empty
        MprisPlayerState state;  // position extrapolated to now
        bool complete = false;  // its whole property set has arrived
        // When the player was last seen playing, as an order among the players: the higher,
        // the more recently it played (it is playing, or stopped or paused later than the
        // others); 0 when it has not played since it was first seen.
        quint64 playedOrder = 0;
    };

    explicit MprisPlayerCache(Clock clock = {});

    // A player's whole property set (GetAll); false when the cache is full.
    bool setProperties(const QString &busName, const QVariantMap &properties);
    // A player's whole property set asked again, for what it changed without a signal; true
    // when it differs from the kept one, which it then replaces. Its position alone is no
    // change and is not taken: some players answer 0 whatever plays, so the position stays
    // the one learned with the last change and moved on from there.
    bool refreshProperties(const QString &busName, const QVariantMap &properties);
    // Some of a player's properties asked again (a player whose whole set is too large is
    // asked a property at a time): as refreshProperties, with the others kept as they are.
    bool refreshSome(const QString &busName, const QVariantMap &properties);
    // PropertiesChanged: changed values replace the kept ones, invalidated ones are dropped.
    void applyChanges(const QString &busName, const QVariantMap &changed,
                      const QStringList &invalidated);
    void setIdentity(const QString &busName, const QString &identity);
    // A position learned now (a Get of Position, or Seeked), in seconds.
    void setPosition(const QString &busName, std::optional<double> seconds);
    void remove(const QString &busName);
    void clear();

    // What tells the player's track from the next one; none while it has no track.
    std::optional<QString> track(const QString &busName) const;
    bool contains(const QString &busName) const;
    int size() const;
    // Sorted by bus name.
    QList<Player> players() const;
    std::optional<Player> player(const QString &busName) const;

private:
    struct Entry {
        QString identity;
        QVariantMap properties;
        std::optional<double> position;  // seconds, at positionAtMs
        qint64 positionAtMs = 0;
        bool complete = false;
        quint64 playedOrder = 0;
    };

    Player snapshot(const QString &busName, const Entry &entry, qint64 now) const;
    // The position the player has now, by its state, its rate and the time passed.
    std::optional<double> positionNow(const Entry &entry, qint64 now) const;
    // Moves the anchor to now, before the state the extrapolation depends on changes.
    void reanchor(Entry &entry, qint64 now) const;
    Entry *entryFor(const QString &busName);
    // Called with the lock held, after a write: a player that played before it or plays after
    // it is the one that played last.
    void notePlaying(Entry &entry, bool playedBefore);
    // Replaces the entry's properties by fresh ones (the position aside) when they differ.
    bool refresh(const QString &busName, QVariantMap fresh, bool merge);

    Clock m_clock;
    mutable QMutex m_mutex;
    QHash<QString, Entry> m_entries;
    quint64 m_lastPlayedOrder = 0;
};
