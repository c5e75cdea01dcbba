#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>

class MprisPlayerCache;

// Keeps an MprisPlayerCache up to date from the bus's signals: players coming and going
// (NameOwnerChanged), their property changes (PropertiesChanged) and jumps (Seeked). A
// player's properties and identity are asked once when it appears, and its position when its
// state, rate or track changes (one asking at a time per player, however many changes come);
// refresh() asks every player's properties again, for players that change without a signal.
// Every call is asynchronous with a short timeout, so nothing here ever waits. Signals come
// from a player's unique name; the watcher knows which well-known names each one owns. Lives
// on one thread (its own in production).
class MprisPlayerWatcher : public QObject {
    Q_OBJECT
public:
    MprisPlayerWatcher(QDBusConnection connection, MprisPlayerCache &cache, int timeoutMs,
                       QObject *parent = nullptr);

    // Subscribes to the signals and asks the bus for the players already there.
    void start();
    // Asks each player followed for its properties again (a player whose last asking has not
    // been answered is asked once more after its answer); what differs from the cache is
    // written and told.
    void refresh();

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

    void call(const QString &service, const QString &path, const QString &interface,
              const QString &method, const QVariantList &arguments, Reply onReply);
    void track(const QString &busName, const QString &owner);
    void forget(const QString &busName);
    void fetchProperties(const QString &busName, const QString &owner);
    void fetchIdentity(const QString &busName, const QString &owner);
    void fetchPosition(const QString &busName, const QString &owner);
    void askPosition(const QString &busName, const QString &owner);
    void refreshPlayer(const QString &busName, const QString &owner);
    bool stillOwnedBy(const QString &busName, const QString &owner) const;
    QStringList namesOwnedBy(const QString &uniqueName) const;

    QDBusConnection m_connection;
    MprisPlayerCache &m_cache;
    int m_timeoutMs;
    static constexpr int kMaxWaiting = 1024;
    // A position asked again while the last asking was out waits this long after its answer.
    static constexpr int kPositionAskGapMs = 100;

    QHash<QString, QString> m_owners;   // well-known MPRIS name -> unique name, followed
    QHash<QString, QString> m_waiting;  // the same, for players past the bound
    // Players asked again and not answered yet: whether asked for once more since.
    QHash<QString, bool> m_refreshing;
    struct PositionAsking {
        bool out = false;    // asked, not answered yet
        bool again = false;  // wanted again since
    };
    QHash<QString, PositionAsking> m_positionAskings;
};
