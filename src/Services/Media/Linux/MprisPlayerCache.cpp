/*
 * Keeps each MPRIS player's filtered properties under its bus name, shared between threads behind
 * one mutex; each writer filters its input before locking. setProperties takes a full answer,
 * refreshProperties and refreshSome a polled one (whole or partial), and applyChanges a change
 * signal. The position is stored as a reading plus the clock time it was taken, and is moved on at
 * read time while playing. A counter stamps players that were or are playing, ordering them by
 * recent play.
 */
#include "Services/Media/Linux/MprisPlayerCache.h"

#include "Services/Media/Linux/MprisPropertyFilter.h"
#include "Services/Media/Linux/MprisValues.h"

#include <QElapsedTimer>
#include <QMutexLocker>
#include <algorithm>
#include <cmath>

namespace {

const QString kPosition = QStringLiteral("Position");
const QString kStatus = QStringLiteral("PlaybackStatus");
const QString kRate = QStringLiteral("Rate");
const QString kMetadata = QStringLiteral("Metadata");

qint64 steadyMs()
{
    // Started on first use; the function-local static is initialized once even across threads, and
    // elapsed() counts monotonically from then.
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

double rateOf(const QVariantMap &properties)
{
    const auto rate = MprisValues::number(properties.value(kRate));
    // A rate that makes no sense reads as normal speed; a negative one would run backwards.
    return rate && *rate >= 0 && *rate <= 100 ? *rate : 1.0;
}

bool playing(const QVariantMap &properties)
{
    return MprisValues::string(properties.value(kStatus)) == QLatin1String("Playing");
}

// What tells one track from the next.
QString trackIdentity(const QVariantMap &properties)
{
    const QVariantMap metadata = MprisValues::map(properties.value(kMetadata));
    const auto id = MprisValues::objectPath(metadata.value(QStringLiteral("mpris:trackid")));
    // The track id's path and the title, joined by a newline. With neither present the result is
    // just a newline, which track reports as none.
    return (id ? id->path() : QString()) + u'\n'
        + MprisValues::string(metadata.value(QStringLiteral("xesam:title"))).value_or(QString());
}

} // namespace

MprisPlayerCache::MprisPlayerCache(Clock clock) : m_clock(clock ? std::move(clock) : steadyMs)
{
}

MprisPlayerCache::Entry *MprisPlayerCache::entryFor(const QString &busName)
{
    auto it = m_entries.find(busName);
    if (it != m_entries.end())
        return &*it;
    // At kMaxPlayers no entry is made and callers drop the update. The pointer is used only while
    // the mutex is held.
    if (m_entries.size() >= kMaxPlayers)
        return nullptr;
    return &*m_entries.insert(busName, Entry{});
}

bool MprisPlayerCache::setProperties(const QString &busName, const QVariantMap &properties)
{
    // Read out of the answer before the lock: readers never wait for a large one.
    QVariantMap kept = MprisPropertyFilter::kept(properties).properties;
    const qint64 now = m_clock();
    QMutexLocker lock(&m_mutex);
    Entry *entry = entryFor(busName);
    if (!entry)
        return false;
    // Whether it played is read before the properties are replaced, so a player that just stopped
    // still gets a new stamp.
    const bool playedBefore = playing(entry->properties);
    entry->properties = std::move(kept);
    notePlaying(*entry, playedBefore);
    entry->complete = true;
    entry->position = MprisPlayerState::fromProperties(entry->properties).positionSeconds;
    entry->positionAtMs = now;
    return true;
}

bool MprisPlayerCache::refreshProperties(const QString &busName, const QVariantMap &properties)
{
    return refresh(busName, MprisPropertyFilter::kept(properties).properties, false);
}

bool MprisPlayerCache::refreshSome(const QString &busName, const QVariantMap &properties)
{
    return refresh(busName, MprisPropertyFilter::kept(properties).properties, true);
}

bool MprisPlayerCache::refresh(const QString &busName, QVariantMap fresh, bool merge)
{
    const qint64 now = m_clock();
    QMutexLocker lock(&m_mutex);
    const bool known = m_entries.contains(busName);
    Entry *entry = entryFor(busName);
    if (!entry)
        return false;
    QVariantMap kept = entry->properties;
    // Merging overlays the fresh values on the kept ones, so a partial answer changes only what it
    // names. Position is then present only if the answer had one.
    if (merge) {
        // The position only when asked: the kept one is moved on, not taken as reported.
        QVariantMap whole = kept;
        whole.remove(kPosition);
        for (auto it = fresh.cbegin(); it != fresh.cend(); ++it)
            whole.insert(it.key(), it.value());
        fresh = std::move(whole);
    }
    // Position is compared apart, so a poll whose only change is the position is ignored. The kept
    // position then goes on being extrapolated instead of taking the polled value.
    const QVariant reportedRaw = fresh.take(kPosition);
    kept.remove(kPosition);
    // A new or incomplete entry is always filled, even when the answer equals what is kept.
    if (known && entry->complete && fresh == kept)
        return false;
    // Changed without a signal: the player's position is taken as it is with a signalled
    // change, from its answer.
    const QString trackBefore = trackIdentity(entry->properties);
    const bool playedBefore = playing(entry->properties);
    // The old position is moved on to now under the old status and rate, before these are
    // replaced, so time played up to this answer is counted.
    reanchor(*entry, now);
    if (reportedRaw.isValid())
        fresh.insert(kPosition, reportedRaw);
    entry->properties = std::move(fresh);
    notePlaying(*entry, playedBefore);
    entry->complete = true;
    const std::optional<double> reported = MprisPlayerState::fromProperties(entry->properties).positionSeconds;
    // With no reported position, a changed track starts at 0 and the same track keeps the
    // extrapolated position.
    if (reported || trackIdentity(entry->properties) != trackBefore)
        entry->position = reported.value_or(0.0);
    entry->positionAtMs = now;
    return true;
}

void MprisPlayerCache::applyChanges(const QString &busName, const QVariantMap &changed,
                                    const QStringList &invalidated)
{
    const QVariantMap kept = MprisPropertyFilter::kept(changed).properties;
    const qint64 now = m_clock();
    QMutexLocker lock(&m_mutex);
    Entry *entry = entryFor(busName);
    if (!entry)
        return;
    const QString trackBefore = trackIdentity(entry->properties);
    const bool playedBefore = playing(entry->properties);
    reanchor(*entry, now);
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        entry->properties.insert(it.key(), it.value());
    for (const QString &name : invalidated)
        entry->properties.remove(name);
    notePlaying(*entry, playedBefore);
    // A signalled Position sets the reading directly, unknown if it is unreadable. Without one,
    // only a different track resets it to 0; otherwise the reanchored position stands.
    if (changed.contains(kPosition)) {
        entry->position = MprisPlayerState::fromProperties(entry->properties).positionSeconds;
        entry->positionAtMs = now;
    } else if (changed.contains(kMetadata) && trackIdentity(entry->properties) != trackBefore) {
        // A new track starts at its beginning until the player says otherwise.
        entry->position = 0.0;
        entry->positionAtMs = now;
    }
}

void MprisPlayerCache::notePlaying(Entry &entry, bool playedBefore)
{
    // Example: A plays and is paused (stamp 5), then B plays (stamp 6), so B is the more recent. A
    // player that neither played nor plays keeps its stamp.
    if (playedBefore || playing(entry.properties))
        entry.playedOrder = ++m_lastPlayedOrder;
}

void MprisPlayerCache::setIdentity(const QString &busName, const QString &identity)
{
    QMutexLocker lock(&m_mutex);
    if (Entry *entry = entryFor(busName))
        entry->identity = identity;
}

void MprisPlayerCache::setPosition(const QString &busName, std::optional<double> seconds)
{
    const qint64 now = m_clock();
    QMutexLocker lock(&m_mutex);
    auto it = m_entries.find(busName);
    if (it == m_entries.end())
        return;
    // NaN, infinities, negatives and none all store an unknown position. An unknown bus name is
    // ignored, never added.
    it->position = seconds && std::isfinite(*seconds) && *seconds >= 0 ? seconds : std::nullopt;
    it->positionAtMs = now;
}

void MprisPlayerCache::remove(const QString &busName)
{
    QMutexLocker lock(&m_mutex);
    m_entries.remove(busName);
}

void MprisPlayerCache::clear()
{
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
}

std::optional<QString> MprisPlayerCache::track(const QString &busName) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_entries.constFind(busName);
    if (it == m_entries.constEnd())
        return std::nullopt;
    const QString track = trackIdentity(it->properties);
    return track == QLatin1String("\n") ? std::nullopt : std::optional<QString>(track);
}

bool MprisPlayerCache::contains(const QString &busName) const
{
    QMutexLocker lock(&m_mutex);
    return m_entries.contains(busName);
}

int MprisPlayerCache::size() const
{
    QMutexLocker lock(&m_mutex);
    return static_cast<int>(m_entries.size());
}

auto MprisPlayerCache::players() const -> QList<Player>
{
    const qint64 now = m_clock();
    QMutexLocker lock(&m_mutex);
    // Sorted by bus name for a stable order, with every snapshot computed against the same now.
    QStringList names = m_entries.keys();
    std::sort(names.begin(), names.end());
    QList<Player> out;
    out.reserve(names.size());
    for (const QString &name : names)
        out.append(snapshot(name, m_entries.value(name), now));
    return out;
}

auto MprisPlayerCache::player(const QString &busName) const -> std::optional<Player>
{
    const qint64 now = m_clock();
    QMutexLocker lock(&m_mutex);
    const auto it = m_entries.constFind(busName);
    if (it == m_entries.constEnd())
        return std::nullopt;
    return snapshot(busName, *it, now);
}

auto MprisPlayerCache::snapshot(const QString &busName, const Entry &entry, qint64 now) const -> Player
{
    Player player{busName, entry.identity, MprisPlayerState::fromProperties(entry.properties),
                  entry.complete, entry.playedOrder};
    player.state.positionSeconds = positionNow(entry, now);
    return player;
}

std::optional<double> MprisPlayerCache::positionNow(const Entry &entry, qint64 now) const
{
    if (!entry.position)
        return std::nullopt;
    double position = *entry.position;
    const auto status = MprisValues::string(entry.properties.value(kStatus));
    if (status == QLatin1String("Playing"))
        position += double(std::max<qint64>(0, now - entry.positionAtMs)) / 1000.0 * rateOf(entry.properties);
    // Never past the end of a track whose length is known.
    const QVariantMap &metadata = entry.properties.value(kMetadata).toMap();
    // mpris:length is in microseconds: 200 000 000 caps the position at 200 s.
    if (const auto length = MprisValues::number(metadata.value(QStringLiteral("mpris:length")));
        length && *length >= 0)
        position = std::min(position, *length / 1'000'000.0);
    return std::isfinite(position) ? std::optional<double>(position) : std::nullopt;
}

void MprisPlayerCache::reanchor(Entry &entry, qint64 now) const
{
    // Folds the time since the last reading into the stored position, so later extrapolation
    // starts from now. Callers run it before the status or rate changes.
    entry.position = positionNow(entry, now);
    entry.positionAtMs = now;
}
