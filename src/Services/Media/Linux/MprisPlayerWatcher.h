#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <functional>
#include <optional>

class MprisPlayerCache;

// Keeps an MprisPlayerCache up to date from the bus: players coming and going
// (NameOwnerChanged), their property changes (PropertiesChanged) and jumps (Seeked). Every call
// is asynchronous with a short timeout, so nothing here ever waits. Lives on one thread (its own
// in production).
//
// A player is asked for its properties when it appears, and takes one of the cache's places
// only once it has answered: names that never answer wait outside, asked again after growing
// waits, and leave the places to players that answer. Its identity is asked then, and its
// position when its state, rate or track changes (one asking at a time per player).
//
// A player is followed through match rules for its own unique name. While it plays, its track
// is followed on its signals alone once it has announced a change of track (a signal that
// replaced one track by another); until then, or once an asking finds its track changed
// without a signal, it is asked once a second. While paused or stopped it is followed on its
// signals once it has announced a change of its track or state; one that never has is asked
// after growing waits (from a few seconds to a minute), and at once when it sends any signal
// or when the island is opened (askQuietPlayers). The clock is set only while such a player
// is there. A player whose answer timed out or was oversized is asked again only after a
// growing wait, and from then on only for the single properties a reading needs, leaving out
// those whose own answer was oversized. One whose signals come at a rate no player needs, or
// bring more text a second than any reading needs, is not listened to for a while (its match
// rules are removed, so the bus stops sending them) and is asked on the clock meanwhile, as a
// player that does not announce.
class MprisPlayerWatcher : public QObject {
    Q_OBJECT
public:
    // A player that has not announced a change of track is asked this often while it plays.
    static constexpr qint64 kPlayingRefreshMs = 1000;
    // A paused or stopped player that never announced is asked after waits that grow from the
    // first, doubling to the longest.
    static constexpr qint64 kQuietRefreshMs = 3000;
    static constexpr qint64 kLongestQuietRefreshMs = 60'000;
    // The growing wait after a time-out or an oversized answer: from the first, doubling to the
    // longest.
    static constexpr qint64 kFirstBackOffMs = 2000;
    static constexpr qint64 kLongestBackOffMs = 120'000;
    // Signals a player may send in one second before it is not listened to, and for how long
    // then (doubling each time, to the longest).
    static constexpr int kMaxSignalsPerSecond = 200;
    // Characters of text a player may signal in one second before it is not listened to, as
    // above: a single oversized signal is past it.
    static constexpr qsizetype kMaxSignalTextPerSecond = qsizetype(1) << 20;
    static constexpr qint64 kFirstMuteMs = 10'000;
    static constexpr qint64 kLongestMuteMs = 300'000;
    // Players asked for their first answer at once; names waiting beyond the cache's places.
    static constexpr int kMaxFirstAskings = 16;
    static constexpr int kMaxWaiting = 1024;

    MprisPlayerWatcher(QDBusConnection connection, MprisPlayerCache &cache, int timeoutMs,
                       QObject *parent = nullptr);

    // Subscribes to the bus's name changes and asks the bus for the players already there.
    void start();
    // Asks at once the paused or stopped players that never announced (the island was opened:
    // what they show is brought up to date); their waits start again from the first.
    void askQuietPlayers();

Q_SIGNALS:
    // The cache changed for this player (for tests and anyone who wants to react at once).
    void playerUpdated(const QString &busName);
    // Only the player's position changed (a jump, or a position it signalled).
    void positionUpdated(const QString &busName);

private Q_SLOTS:
    // Every signal is taken as the message and its arguments checked here: QtDBus ends the
    // program on one whose arguments cannot be made into a typed slot's.
    void onNameOwnerChanged(const QDBusMessage &message);
    void onPropertiesChanged(const QDBusMessage &message);
    void onSeeked(const QDBusMessage &message);

private:
    using Reply = std::function<void(const QDBusMessage &)>;

    struct Player {
        QString owner;           // its unique name
        bool followed = false;   // answered: holds a place in the cache
        bool firstAsking = false;  // its first asking is out
        bool announced = false;       // announced a change of its track or state
        bool announcesTrack = false;  // announced a change of track, found by no asking since
        bool playing = false;
        bool asking = false;     // an asking of its properties is out
        qint64 dueMs = 0;        // when it is asked next, if it is asked on the clock
        qint64 askedMs = -1;     // when it was last asked
        int quietAskings = 0;    // askings in a row on the growing waits of a quiet player
        int failures = 0;        // time-outs or oversized answers in a row
        bool byParts = false;    // asked for single properties, its whole answer being too large
        QStringList oversizedParts;  // properties whose own answer was oversized: not asked
        bool positionOut = false;    // a position asked, not answered yet
        bool positionAgain = false;  // wanted again since
    };
    // What is known of one unique name, whichever well-known names it owns.
    struct Sender {
        int names = 0;  // well-known names being asked or followed through it
        bool listening = false;  // its match rules are on the bus
        qint64 windowStartMs = 0;
        int signalsInWindow = 0;
        qsizetype textInWindow = 0;
        qint64 mutedUntilMs = 0;  // not listened to until then
        int mutes = 0;
    };

    void call(const QString &service, const QString &path, const QString &interface,
              const QString &method, const QVariantList &arguments, Reply onReply);
    qint64 nowMs() const { return m_clock.elapsed(); }
    void appeared(const QString &busName, const QString &owner);
    void forget(const QString &busName);
    // Starts the first askings of waiting names while there is room.
    void askWaiting();
    void askFirst(const QString &busName);
    void follow(const QString &busName, const QDBusMessage &reply);
    void askProperties(const QString &busName);
    // The properties a reading needs, each asked alone, taken in together.
    void askParts(const QString &busName);
    void fetchIdentity(const QString &busName, const QString &owner);
    void askPosition(const QString &busName);
    void fetchPosition(const QString &busName, const QString &owner);
    // Takes a properties answer in; false when it timed out or was oversized (the player then
    // waits longer before it is asked again).
    bool takeAnswer(const QString &busName, const QDBusMessage &reply, bool whole);
    // After an answer: notes a track found changed without a signal and sets when it is asked
    // next.
    void answered(const QString &busName, bool changed, const std::optional<QString> &trackBefore);
    void backOff(Player &player);
    // A signal from a quiet player: it is asked at once (at most once a second).
    bool wake(Player &player);
    bool isOnClock(const Player &player) const;
    bool isMuted(const QString &owner) const;
    void noteStatus(const QString &busName);
    void addSender(const QString &owner);
    void dropSender(const QString &owner);
    void listen(const QString &owner, bool on);
    // Counts a signal from owner; false when it is not listened to now.
    bool countSignal(const QString &owner);
    // Counts the text a signal from owner brought; false when it is past the bound (owner is
    // then not listened to for a while).
    bool countSignalText(const QString &owner, qsizetype text);
    void mute(const QString &owner);
    void onClock();
    void setClock();
    bool stillOwnedBy(const QString &busName, const QString &owner) const;
    QStringList followedNamesOf(const QString &uniqueName) const;

    QDBusConnection m_connection;
    MprisPlayerCache &m_cache;
    int m_timeoutMs;
    QElapsedTimer m_clock;
    QTimer m_refreshClock;
    // A position asked again while the last asking was out waits this long after its answer.
    static constexpr int kPositionAskGapMs = 100;

    QHash<QString, Player> m_players;  // by well-known MPRIS name
    QHash<QString, Sender> m_senders;  // by unique name
    int m_followed = 0;
    int m_firstAskings = 0;
    // Names not followed yet, in the order they are to be asked (each when its dueMs comes).
    QStringList m_waiting;
};
