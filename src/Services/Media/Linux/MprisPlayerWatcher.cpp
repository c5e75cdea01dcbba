/*
 * Follows the MPRIS players on a D-Bus connection and keeps an MprisPlayerCache current for them.
 * NameOwnerChanged and an initial ListNames feed appeared and forget. New names wait in a queue
 * and are asked GetAll a few at a time, and a name whose answer is stored becomes followed.
 * Followed players are listened to per unique sender for PropertiesChanged and Seeked. A
 * single-shot timer, armed by setClock and served by onClock, asks again the players whose signals
 * are not relied on, with growing waits for quiet or failing ones. A sender that signals too much
 * is muted for a growing while. Every reply handler first checks that the name still has the owner
 * it was asked under.
 */
#include "Services/Media/Linux/MprisPlayerWatcher.h"

#include "Services/Media/Linux/MprisBus.h"
#include "Services/Media/Linux/MprisPlayerCache.h"
#include "Services/Media/Linux/MprisPropertyFilter.h"
#include "Services/Media/Linux/MprisValues.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace {

const QString &kWatchedPath = MprisBus::kPlayerPath;
const QString &kWatchedProperties = MprisBus::kPropertiesInterface;
const QString &kWatchedBusService = MprisBus::kBusService;
const QString &kWatchedBusPath = MprisBus::kBusPath;

// Get replies carry their value wrapped in a QDBusVariant, which is unwrapped here. Error replies
// and replies without arguments give an invalid QVariant, and the MprisValues readers then find
// nothing.
QVariant firstReplyArgument(const QDBusMessage &reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return QVariant();
    QVariant value = reply.arguments().first();
    if (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

// What a reading needs of a player asked a property at a time.
const QStringList &readingParts()
{
    // Position is not among these: it is asked on its own by askPosition when the state, the rate
    // or the track changes.
    static const QStringList parts{QStringLiteral("PlaybackStatus"), QStringLiteral("Metadata"),
                                   QStringLiteral("Rate"),           QStringLiteral("Volume"),
                                   QStringLiteral("CanGoNext"),      QStringLiteral("CanGoPrevious")};
    return parts;
}

// No answer in time: one may still come, and is then read whole wherever it is taken.
bool timedOut(const QDBusMessage &reply)
{
    // Any other error, such as a property the player lacks, is not a time-out. In askParts that
    // part is then simply left out, and in takeAnswer the player backs off without switching to
    // asking by parts.
    return reply.type() == QDBusMessage::ErrorMessage
        && (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply")
            || reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.Timeout"));
}

// Twice the wait for each time in a row, from first to longest.
qint64 growingWait(qint64 first, qint64 longest, int times)
{
    // For growingWait(500, 8000, 3) the wait goes 500, 1000, 2000 and gives 2000. A times of 0 or
    // 1 gives first. The doubling stops once longest is reached, so large counts give longest and
    // cannot overflow.
    qint64 wait = first;
    for (int i = 1; i < times && wait < longest; ++i)
        wait *= 2;
    return std::min(wait, longest);
}

} // namespace

// The refresh timer is single-shot and is re-armed by setClock after every change to what is due.
// A coarse timer is enough here because onClock counts anything due within 100 ms as due.
MprisPlayerWatcher::MprisPlayerWatcher(QDBusConnection connection, MprisPlayerCache &cache,
                                       int timeoutMs, QObject *parent)
    : QObject(parent), m_connection(std::move(connection)), m_cache(cache), m_timeoutMs(timeoutMs),
      m_refreshClock(this)
{
    m_clock.start();
    m_refreshClock.setSingleShot(true);
    m_refreshClock.setTimerType(Qt::CoarseTimer);
    connect(&m_refreshClock, &QTimer::timeout, this, &MprisPlayerWatcher::onClock);
}

void MprisPlayerWatcher::start()
{
    // Without a connection the watcher stays idle, and nothing here tries again later.
    if (!m_connection.isConnected())
        return;
    // The subscription comes before ListNames, so a player that appears while the list is on its
    // way is still announced by the signal; the contains checks below keep it from being added
    // twice.
    m_connection.connect(kWatchedBusService, kWatchedBusPath, kWatchedBusService, QStringLiteral("NameOwnerChanged"),
                         this, SLOT(onNameOwnerChanged(QDBusMessage)));
    call(kWatchedBusService, kWatchedBusPath, kWatchedBusService, QStringLiteral("ListNames"), {},
         [this](const QDBusMessage &reply) {
             for (const QString &name : MprisValues::strings(firstReplyArgument(reply))) {
                 if (!name.startsWith(MprisBus::kNamePrefix) || m_players.contains(name))
                     continue;
                 // The owner's unique name is needed because signals are filtered and matched by
                 // sender. The name is checked again because NameOwnerChanged may have added it
                 // while GetNameOwner was out.
                 call(kWatchedBusService, kWatchedBusPath, kWatchedBusService, QStringLiteral("GetNameOwner"), {name},
                      [this, name](const QDBusMessage &owner) {
                          const auto unique = MprisValues::string(firstReplyArgument(owner));
                          if (unique && !unique->isEmpty() && !m_players.contains(name))
                              appeared(name, *unique);
                      });
             }
         });
}

// Every call is asynchronous with m_timeoutMs. onReply runs for a reply, an error or a time-out
// alike. The pending watcher is a child of this object and is deleted once its reply has been
// handed on.
void MprisPlayerWatcher::call(const QString &service, const QString &path, const QString &interface,
                              const QString &method, const QVariantList &arguments, Reply onReply)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    auto *pending = new QDBusPendingCallWatcher(m_connection.asyncCall(message, m_timeoutMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [pending, onReply = std::move(onReply)] {
                pending->deleteLater();
                onReply(pending->reply());
            });
}

void MprisPlayerWatcher::appeared(const QString &busName, const QString &owner)
{
    // Two thousand names must not mean two thousand of everything: past the bound a name is
    // not remembered at all.
    if (m_players.size() >= MprisPlayerCache::kMaxPlayers + kMaxWaiting)
        return;
    // Due at once, so askWaiting below asks it now if there is room.
    Player player;
    player.owner = owner;
    player.dueMs = nowMs();
    m_players.insert(busName, player);
    m_waiting.append(busName);
    askWaiting();
}

void MprisPlayerWatcher::forget(const QString &busName)
{
    const auto it = m_players.find(busName);
    if (it == m_players.end())
        return;
    // A copy is taken because the entry is erased before its fields are used.
    const Player player = *it;
    m_players.erase(it);
    m_waiting.removeOne(busName);
    // An outstanding GetAll counts as a first asking; its reply later finds the name gone and does
    // nothing.
    if (player.firstAsking)
        --m_firstAskings;
    // addSender runs when a name is first asked, and is undone when that asking fails or finds no
    // place. So only a followed name or one still being asked holds a sender reference; a merely
    // waiting name holds none.
    if (player.followed || player.firstAsking)
        dropSender(player.owner);
    // Only followed names reach the cache, so only they have to be removed from it and announced
    // as gone.
    if (player.followed) {
        --m_followed;
        m_cache.remove(busName);
        Q_EMIT playerUpdated(busName);
    }
    // A freed place or a freed first asking may let a waiting name be asked now; the timer is then
    // recomputed.
    askWaiting();
    setClock();
}

// With kMaxPlayers at 32 and 30 players followed, at most two first askings can be out, even if
// kMaxFirstAskings is larger.
void MprisPlayerWatcher::askWaiting()
{
    // Only as many as there are places: a name that answers takes one.
    const int room = std::min(kMaxFirstAskings, MprisPlayerCache::kMaxPlayers - m_followed);
    const qint64 now = nowMs();
    for (qsizetype i = 0; i < m_waiting.size() && m_firstAskings < room; ++i) {
        // Names still inside a back-off are skipped here; setClock wakes the watcher when their
        // time comes.
        const Player &player = m_players[m_waiting.at(i)];
        if (!player.firstAsking && player.dueMs <= now)
            askFirst(m_waiting.at(i));
    }
}

void MprisPlayerWatcher::askFirst(const QString &busName)
{
    Player &player = m_players[busName];
    player.firstAsking = true;
    ++m_firstAskings;
    const QString owner = player.owner;
    // Listened to before it answers: a change it makes after its answer is not missed.
    addSender(owner);
    call(busName, kWatchedPath, kWatchedProperties, QStringLiteral("GetAll"), {MprisBus::kPlayerInterface},
         [this, busName, owner](const QDBusMessage &reply) {
             const auto it = m_players.find(busName);
             // The reply is stale if the name left, changed owner, or was forgotten and appeared
             // again while GetAll was out.
             if (it == m_players.end() || it->owner != owner || !it->firstAsking)
                 return;
             it->firstAsking = false;
             --m_firstAskings;
             // When the places filled up meanwhile, the answer is dropped and the name stays
             // queued without a back-off, to be asked again once a followed player leaves.
             if (reply.type() == QDBusMessage::ReplyMessage && m_followed < MprisPlayerCache::kMaxPlayers) {
                 follow(busName, reply);
             } else {
                 dropSender(owner);
                 if (reply.type() != QDBusMessage::ReplyMessage) {
                     // Not answering: it waits its turn again, after a growing wait.
                     backOff(*it);
                     m_waiting.removeOne(busName);
                     m_waiting.append(busName);
                 }
             }
             askWaiting();
             setClock();
         });
}

// takeAnswer stores the whole set with whole set to true and emits nothing itself, so a single
// playerUpdated is emitted here; Identity arrives later by its own Get and reply.
void MprisPlayerWatcher::follow(const QString &busName, const QDBusMessage &reply)
{
    Player &player = m_players[busName];
    player.followed = true;
    ++m_followed;
    m_waiting.removeOne(busName);
    takeAnswer(busName, reply, true);
    fetchIdentity(busName, player.owner);
    Q_EMIT playerUpdated(busName);
}

bool MprisPlayerWatcher::takeAnswer(const QString &busName, const QDBusMessage &reply, bool whole)
{
    Player &player = m_players[busName];
    // A failed asking backs off. A time-out also switches the player to asking one property at a
    // time, since its whole set may be too slow to send.
    if (reply.type() != QDBusMessage::ReplyMessage) {
        backOff(player);
        if (timedOut(reply))
            player.byParts = true;
        return false;
    }
    // The track before the answer lets answered tell whether the track changed without being
    // announced.
    const std::optional<QString> trackBefore = m_cache.track(busName);
    const MprisPropertyFilter::Kept kept = MprisPropertyFilter::kept(MprisValues::map(firstReplyArgument(reply)));
    // A first answer replaces everything, and setProperties gives false when the cache is full. A
    // later answer counts as changed only when it differs from what is kept, its position aside.
    const bool changed = whole ? m_cache.setProperties(busName, kept.properties)
                               : m_cache.refreshProperties(busName, kept.properties);
    noteStatus(busName);
    if (kept.oversized()) {
        // Never asked for the whole set again: an answer that comes after its time-out is
        // still read whole on the connection's thread.
        player.byParts = true;
        backOff(player);
    } else {
        // A first answer counts as no change here, so the quiet waits start from their shortest.
        answered(busName, changed && !whole, trackBefore);
    }
    if (changed && !whole)
        Q_EMIT playerUpdated(busName);
    // False for an error or an oversized answer, true otherwise.
    return !kept.oversized();
}

void MprisPlayerWatcher::answered(const QString &busName, bool changed,
                                  const std::optional<QString> &trackBefore)
{
    Player &player = m_players[busName];
    // Any answer ends the run of failures, so the next failure starts at the shortest back-off.
    player.failures = 0;
    // A new track it did not announce (or announced while not listened to): its signals are
    // not relied on for its tracks until it announces one again.
    if (changed && m_cache.track(busName) != trackBefore)
        player.announcesTrack = false;
    // A playing player is asked at the fixed playing interval whatever it says, because its
    // position and track move.
    if (player.playing) {
        player.quietAskings = 0;
        player.dueMs = nowMs() + kPlayingRefreshMs;
        return;
    }
    // A quiet player's wait doubles with each answer that changes nothing. A change resets the
    // count, which the increment below makes 1, so the next wait is kQuietRefreshMs again.
    if (changed)
        player.quietAskings = 0;
    player.dueMs = nowMs() + growingWait(kQuietRefreshMs, kLongestQuietRefreshMs, ++player.quietAskings);
}

void MprisPlayerWatcher::backOff(Player &player)
{
    ++player.failures;
    // The first failure waits kFirstBackOffMs, the second twice that, and so on up to
    // kLongestBackOffMs.
    player.dueMs = nowMs() + growingWait(kFirstBackOffMs, kLongestBackOffMs, player.failures);
}

void MprisPlayerWatcher::noteStatus(const QString &busName)
{
    const auto state = m_cache.player(busName);
    // A player missing from the cache counts as not playing.
    m_players[busName].playing = state && state->state.isPlaying();
}

bool MprisPlayerWatcher::isMuted(const QString &owner) const
{
    const auto it = m_senders.constFind(owner);
    return it != m_senders.constEnd() && it->mutedUntilMs > 0;
}

// Decides whether the timer must ask this player again. Never while it is not followed or while an
// asking is out. Always while its sender is muted. While it plays, until it has announced a track
// change. Otherwise, until it has announced its state or track.
bool MprisPlayerWatcher::isOnClock(const Player &player) const
{
    if (!player.followed || player.asking)
        return false;
    if (isMuted(player.owner))
        return true;
    return player.playing ? !player.announcesTrack : !player.announced;
}

// A signal from a followed player that is neither playing nor announced brings its next asking
// forward. That asking still comes no sooner than kPlayingRefreshMs after the last one. A negative
// askedMs, meaning no asking yet, makes it due now. The result is true only when dueMs moved
// earlier, so the caller knows to call setClock.
bool MprisPlayerWatcher::wake(Player &player)
{
    if (!player.followed || player.playing || player.announced)
        return false;
    player.quietAskings = 0;
    const qint64 now = nowMs();
    const qint64 at = player.askedMs < 0 ? now : std::max(now, player.askedMs + kPlayingRefreshMs);
    if (at >= player.dueMs)
        return false;
    player.dueMs = at;
    return true;
}

// Asks every followed player that is quiet and has not announced, and resets its quiet count; a
// player whose asking is already out only has its count reset.
void MprisPlayerWatcher::askQuietPlayers()
{
    QStringList quiet;
    for (auto it = m_players.begin(); it != m_players.end(); ++it) {
        if (!it->followed || it->playing || it->announced)
            continue;
        it->quietAskings = 0;
        if (!it->asking)
            quiet.append(it.key());
    }
    for (const QString &name : quiet)
        askProperties(name);
    setClock();
}

void MprisPlayerWatcher::askProperties(const QString &busName)
{
    Player &player = m_players[busName];
    // The flag keeps the player off the timer until the reply arrives, and askedMs lets wake space
    // the next asking from this one.
    player.asking = true;
    player.askedMs = nowMs();
    if (player.byParts) {
        askParts(busName);
        return;
    }
    const QString owner = player.owner;
    call(busName, kWatchedPath, kWatchedProperties, QStringLiteral("GetAll"), {MprisBus::kPlayerInterface},
         [this, busName, owner](const QDBusMessage &reply) {
             // stillOwnedBy also requires the name to be followed, so a reply for a forgotten
             // player is ignored.
             if (!stillOwnedBy(busName, owner))
                 return;
             m_players[busName].asking = false;
             takeAnswer(busName, reply, false);
             setClock();
         });
}

void MprisPlayerWatcher::askParts(const QString &busName)
{
    Player &player = m_players[busName];
    QStringList parts;
    for (const QString &part : readingParts()) {
        if (!player.oversizedParts.contains(part))
            parts.append(part);
    }
    // When every part is oversized there is nothing to ask: the player backs off, and a signal
    // that brings a part at a sane size removes it from oversizedParts.
    if (parts.isEmpty()) {
        player.asking = false;
        backOff(player);
        return;
    }
    // One Gathering is shared by the part callbacks; whichever reply arrives last commits
    // everything gathered, in a single refreshSome.
    struct Gathering {
        QVariantMap properties;
        qsizetype left = 0;
        bool failed = false;
        std::optional<QString> trackBefore;
    };
    auto gathering = std::make_shared<Gathering>();
    gathering->left = parts.size();
    gathering->trackBefore = m_cache.track(busName);
    const QString owner = player.owner;
    for (const QString &part : std::as_const(parts)) {
        call(busName, kWatchedPath, kWatchedProperties, QStringLiteral("Get"), {MprisBus::kPlayerInterface, part},
             [this, busName, owner, part, gathering](const QDBusMessage &reply) {
                 if (!stillOwnedBy(busName, owner))
                     return;
                 Player &player = m_players[busName];
                 if (reply.type() == QDBusMessage::ReplyMessage) {
                     const MprisPropertyFilter::Kept kept = MprisPropertyFilter::kept({{part, firstReplyArgument(reply)}});
                     if (kept.oversized())
                         player.oversizedParts.append(part);  // left out while it stays so
                     else if (kept.properties.contains(part))
                         gathering->properties.insert(part, kept.properties.value(part));
                 } else if (timedOut(reply)) {
                     gathering->failed = true;
                 }  // an error: a property it does not have
                 // Every reply, stale ones excepted, counts down, errors included, so the commit
                 // happens once all parts are back.
                 if (--gathering->left > 0)
                     return;
                 player.asking = false;
                 // Nothing gathered counts as no change.
                 const bool changed = !gathering->properties.isEmpty()
                     && m_cache.refreshSome(busName, gathering->properties);
                 noteStatus(busName);
                 // If any part timed out, the player backs off instead of counting as answered,
                 // though the parts that did arrive are still stored.
                 if (gathering->failed)
                     backOff(player);
                 else
                     answered(busName, changed, gathering->trackBefore);
                 if (changed)
                     Q_EMIT playerUpdated(busName);
                 setClock();
             });
    }
}

void MprisPlayerWatcher::onClock()
{
    const qint64 now = nowMs();
    // A tolerance, so that players due within a moment are asked together (and a coarse
    // timer that fires a little early finds them due).
    const qint64 until = now + 100;
    for (auto it = m_senders.begin(); it != m_senders.end(); ++it) {
        // A mute that ends within the tolerance ends now: listening starts again, and each of the
        // sender's players is asked at once.
        if (it->mutedUntilMs > 0 && it->mutedUntilMs <= until) {
            it->mutedUntilMs = 0;
            listen(it.key(), true);
            // What it changed meanwhile, at once.
            for (const QString &name : followedNamesOf(it.key())) {
                if (!m_players[name].asking)
                    askProperties(name);
            }
        }
    }
    QStringList due;
    // Names are gathered first and asked after the loop, which reads the whole hash.
    for (auto it = m_players.cbegin(); it != m_players.cend(); ++it) {
        if (isOnClock(*it) && it->dueMs <= until)
            due.append(it.key());
    }
    for (const QString &name : due)
        askProperties(name);
    // This also serves waiting names whose back-off has ended.
    askWaiting();
    setClock();
}

void MprisPlayerWatcher::setClock()
{
    std::optional<qint64> next;
    const auto consider = [&next](qint64 at) { next = next ? std::min(*next, at) : at; };
    // Names waiting for their turn count only while one could be asked: otherwise the end of
    // an asking or a player leaving asks the next.
    const bool canAsk = m_firstAskings < std::min(kMaxFirstAskings, MprisPlayerCache::kMaxPlayers - m_followed);
    // A followed player counts if it is on the timer, and a waiting name counts only while it
    // could be asked. A mute counts for the moment it ends.
    for (const Player &player : std::as_const(m_players)) {
        if (isOnClock(player))
            consider(player.dueMs);
        else if (canAsk && !player.followed && !player.firstAsking)
            consider(player.dueMs);
    }
    for (const Sender &sender : std::as_const(m_senders)) {
        if (sender.mutedUntilMs > 0)
            consider(sender.mutedUntilMs);
    }
    if (!next) {
        m_refreshClock.stop();
        return;
    }
    // A due time in the past fires at once. A wait is capped at kLongestMuteMs; a later due time
    // just fires early, and onClock then re-arms the timer.
    m_refreshClock.start(int(std::clamp<qint64>(*next - nowMs(), 0, kLongestMuteMs)));
}

void MprisPlayerWatcher::addSender(const QString &owner)
{
    // One unique sender may own several bus names, so it is counted by name. While it is muted, it
    // starts listening only when the mute ends in onClock.
    Sender &sender = m_senders[owner];
    ++sender.names;
    if (sender.mutedUntilMs == 0)
        listen(owner, true);
}

void MprisPlayerWatcher::dropSender(const QString &owner)
{
    const auto it = m_senders.find(owner);
    if (it == m_senders.end())
        return;
    // The last name gone drops the sender's rules and its whole state, including its mute count.
    if (--it->names > 0)
        return;
    listen(owner, false);
    m_senders.erase(it);
}

void MprisPlayerWatcher::listen(const QString &owner, bool on)
{
    const auto it = m_senders.find(owner);
    // Nothing happens for an unknown sender or one already in the wanted state, so the bus rules
    // are never added or removed twice.
    if (it == m_senders.end() || it->listening == on)
        return;
    it->listening = on;
    // Rules for this sender alone: the bus sends nothing of players not followed, and stops
    // sending a player's signals once its rules go.
    if (on) {
        m_connection.connect(owner, kWatchedPath, kWatchedProperties, QStringLiteral("PropertiesChanged"), this,
                             SLOT(onPropertiesChanged(QDBusMessage)));
        m_connection.connect(owner, kWatchedPath, MprisBus::kPlayerInterface, QStringLiteral("Seeked"), this,
                             SLOT(onSeeked(QDBusMessage)));
    } else {
        m_connection.disconnect(owner, kWatchedPath, kWatchedProperties, QStringLiteral("PropertiesChanged"), this,
                                SLOT(onPropertiesChanged(QDBusMessage)));
        m_connection.disconnect(owner, kWatchedPath, MprisBus::kPlayerInterface, QStringLiteral("Seeked"), this,
                                SLOT(onSeeked(QDBusMessage)));
    }
}

bool MprisPlayerWatcher::countSignal(const QString &owner)
{
    const auto it = m_senders.find(owner);
    // Signals the bus sent before the rules went are dropped too.
    if (it == m_senders.end() || !it->listening)
        return false;
    const qint64 now = nowMs();
    // Counting is in fixed windows: the first signal at least 1000 ms after a window's start opens
    // a new window and clears both counts.
    if (now - it->windowStartMs >= 1000) {
        it->windowStartMs = now;
        it->signalsInWindow = 0;
        it->textInWindow = 0;
    }
    if (++it->signalsInWindow <= kMaxSignalsPerSecond)
        return true;
    // No player needs this many: it is not listened to for a while, and asked on the clock.
    mute(owner);
    return false;
}

// Shares the window opened by countSignal, which every caller runs first.
bool MprisPlayerWatcher::countSignalText(const QString &owner, qsizetype text)
{
    const auto it = m_senders.find(owner);
    if (it == m_senders.end() || !it->listening)
        return false;
    it->textInWindow += text;
    if (it->textInWindow <= kMaxSignalTextPerSecond)
        return true;
    // No reading needs this much: as with too many signals, and the signal is dropped.
    mute(owner);
    return false;
}

void MprisPlayerWatcher::mute(const QString &owner)
{
    const auto it = m_senders.find(owner);
    if (it == m_senders.end())
        return;
    ++it->mutes;
    // Each mute lasts twice the one before, from kFirstMuteMs up to kLongestMuteMs. The count
    // resets only when the sender is erased in dropSender.
    it->mutedUntilMs = nowMs() + growingWait(kFirstMuteMs, kLongestMuteMs, it->mutes);
    listen(owner, false);
    setClock();
}

bool MprisPlayerWatcher::stillOwnedBy(const QString &busName, const QString &owner) const
{
    const auto it = m_players.constFind(busName);
    return it != m_players.constEnd() && it->followed && it->owner == owner;
}

// Signals name the unique sender, and one sender may own several followed names, so each of them
// is updated.
QStringList MprisPlayerWatcher::followedNamesOf(const QString &uniqueName) const
{
    QStringList names;
    for (auto it = m_players.cbegin(); it != m_players.cend(); ++it) {
        if (it->followed && it->owner == uniqueName)
            names.append(it.key());
    }
    return names;
}

void MprisPlayerWatcher::fetchIdentity(const QString &busName, const QString &owner)
{
    call(busName, kWatchedPath, kWatchedProperties, QStringLiteral("Get"),
         {MprisBus::kRootInterface, QStringLiteral("Identity")},
         [this, busName, owner](const QDBusMessage &reply) {
             if (!stillOwnedBy(busName, owner))
                 return;
             // A failed Get stores an empty identity.
             m_cache.setIdentity(busName, MprisValues::string(firstReplyArgument(reply)).value_or(QString()));
             Q_EMIT playerUpdated(busName);
         });
}

void MprisPlayerWatcher::askPosition(const QString &busName)
{
    // A player that changes state a thousand times a second is asked a few times, not a
    // thousand: one asking is out at a time, and the last change's comes after it.
    Player &player = m_players[busName];
    if (player.positionOut) {
        player.positionAgain = true;
        return;
    }
    player.positionOut = true;
    fetchPosition(busName, player.owner);
}

void MprisPlayerWatcher::fetchPosition(const QString &busName, const QString &owner)
{
    call(busName, kWatchedPath, kWatchedProperties, QStringLiteral("Get"),
         {MprisBus::kPlayerInterface, QStringLiteral("Position")},
         [this, busName, owner](const QDBusMessage &reply) {
             if (!stillOwnedBy(busName, owner))
                 return;
             Player &player = m_players[busName];
             // When another change came while this asking was out, the position is asked again
             // after kPositionAskGapMs. positionOut stays set meanwhile, so any further change
             // only marks positionAgain.
             if (std::exchange(player.positionAgain, false)) {
                 QTimer::singleShot(kPositionAskGapMs, this, [this, busName, owner] {
                     if (stillOwnedBy(busName, owner))
                         fetchPosition(busName, owner);
                 });
             } else {
                 player.positionOut = false;
             }
             // A failed Get leaves the kept position as it is, though the follow-up asking above
             // is still scheduled.
             if (reply.type() != QDBusMessage::ReplyMessage)
                 return;
             const auto microseconds = MprisValues::number(firstReplyArgument(reply));
             // Get gives microseconds; a value that is not a number stores no position.
             m_cache.setPosition(busName, microseconds ? std::optional<double>(*microseconds / 1e6)
                                                       : std::nullopt);
             // Part of the change that asked for it.
             Q_EMIT playerUpdated(busName);
         });
}

void MprisPlayerWatcher::onNameOwnerChanged(const QDBusMessage &message)
{
    // The signature is checked before the arguments are indexed, so a malformed signal cannot be
    // read out of range.
    if (message.signature() != QLatin1String("sss"))
        return;
    const QVariantList args = message.arguments();
    const QString name = args.at(0).toString();
    const QString oldOwner = args.at(1).toString();
    const QString newOwner = args.at(2).toString();
    if (!name.startsWith(MprisBus::kNamePrefix))
        return;
    // A new owner is a new player: what the old one said, its identity included, goes.
    if (!oldOwner.isEmpty() || m_players.contains(name))
        forget(name);
    if (!newOwner.isEmpty())
        appeared(name, newOwner);
}

void MprisPlayerWatcher::onPropertiesChanged(const QDBusMessage &message)
{
    // A signal is counted before its arguments are read, so a flood from one sender is cut off
    // cheaply.
    if (!countSignal(message.service()))
        return;
    const QVariantList args = message.arguments();
    if (args.size() < 2)
        return;
    const QString interface = MprisValues::string(args.at(0)).value_or(QString());
    const QVariantMap raw = MprisValues::map(args.at(1));
    const QStringList invalidated = args.size() > 2 ? MprisValues::strings(args.at(2)) : QStringList();
    if (raw.isEmpty() && invalidated.isEmpty())
        return;
    // Read once, for its size and for what a reading uses.
    const MprisPropertyFilter::Kept kept = MprisPropertyFilter::kept(raw);
    // The size counted is that of the filtered text, so property values a reading does not use do
    // not count against the sender.
    if (!countSignalText(message.service(), kept.textSize))
        return;
    // A signal carrying only Position emits positionUpdated instead of playerUpdated.
    const bool positionOnly = invalidated.isEmpty() && raw.size() == 1 && raw.contains(QStringLiteral("Position"));
    const bool status = raw.contains(QStringLiteral("PlaybackStatus"));
    const bool metadata = raw.contains(QStringLiteral("Metadata"));
    bool clockChanged = false;
    for (const QString &busName : followedNamesOf(message.service())) {
        Player &player = m_players[busName];
        // Waking comes first, so a signal from a quiet player brings its next asking forward even
        // when it changes nothing that is kept.
        clockChanged = wake(player) || clockChanged;
        if (interface == MprisBus::kRootInterface) {
            if (raw.contains(QStringLiteral("Identity")))
                m_cache.setIdentity(busName, MprisValues::string(raw.value(QStringLiteral("Identity"))).value_or(QString()));
        } else if (interface == MprisBus::kPlayerInterface) {
            // The track is compared only when Metadata came, since no other property can change
            // it.
            const std::optional<QString> trackBefore = metadata ? m_cache.track(busName) : std::nullopt;
            m_cache.applyChanges(busName, kept.properties, invalidated);
            // Announcing its track or state, the player needs no asking while paused; a new
            // track announced, none while it plays either.
            if ((status || metadata) && !player.announced) {
                player.announced = true;
                clockChanged = true;
            }
            if (trackBefore && m_cache.track(busName) != trackBefore && !player.announcesTrack) {
                player.announcesTrack = true;
                clockChanged = true;
            }
            // Signalled at a sane size: asked again with the rest.
            player.oversizedParts.removeIf([&raw](const QString &part) { return raw.contains(part); });
            if (status) {
                const bool wasPlaying = player.playing;
                noteStatus(busName);
                // A player that has just started playing is asked next at the playing interval,
                // counted from now.
                if (player.playing && !wasPlaying)
                    player.dueMs = nowMs() + kPlayingRefreshMs;  // it has just told its state
                clockChanged = true;
            }
            // The position moves with the state, the rate and the track, and is not signalled.
            if (!raw.contains(QStringLiteral("Position"))
                && (status || raw.contains(QStringLiteral("Rate")) || metadata))
                askPosition(busName);
            if (positionOnly) {
                Q_EMIT positionUpdated(busName);
                continue;
            }
        } else {
            // Properties of any other interface are ignored, and nothing is emitted for them.
            continue;
        }
        Q_EMIT playerUpdated(busName);
    }
    if (clockChanged)
        setClock();
}

void MprisPlayerWatcher::onSeeked(const QDBusMessage &message)
{
    if (!countSignal(message.service()))
        return;
    const QVariantList args = message.arguments();
    if (args.isEmpty())
        return;
    const auto microseconds = MprisValues::number(args.first());
    bool clockChanged = false;
    for (const QString &busName : followedNamesOf(message.service())) {
        clockChanged = wake(m_players[busName]) || clockChanged;
        // Seeked gives microseconds; a value that is not a number stores no position.
        m_cache.setPosition(busName, microseconds ? std::optional<double>(*microseconds / 1e6) : std::nullopt);
        Q_EMIT positionUpdated(busName);
    }
    if (clockChanged)
        setClock();
}
