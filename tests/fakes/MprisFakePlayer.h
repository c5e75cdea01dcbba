#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QHash>
#include <QMutex>
#include <QStringList>
#include <QThread>
#include <QVariantMap>

#include <memory>
#include <vector>

// A small MPRIS player of ours for tests: it owns a bus name on its own connection and
// answers property reads, property writes and the transport methods from values the test
// sets, whatever their D-Bus types, and signals each change (PropertiesChanged) as players
// do. Every call it receives is recorded.
//
// It answers on the thread it lives on: a test whose code under test blocks its main thread
// on calls to the player moves the player to a thread of its own and publishes it there.
class MprisFakePlayer final : public QDBusVirtualObject {
    Q_OBJECT
public:
    // busName: "org.mpris.MediaPlayer2.<name>".
    explicit MprisFakePlayer(QString busName, QString identity = QString());
    ~MprisFakePlayer() override;

    // "org.mpris.MediaPlayer2.<name>" published on thread, where it answers (a fatal error
    // when it cannot be); stop() takes it off the bus and deletes it there.
    static MprisFakePlayer *startOn(QThread &thread, const QString &name, const QString &identity = QString());
    static void stop(MprisFakePlayer *player);

    // Connects to the session bus and takes the bus name; false when that failed.
    bool publish();
    void unpublish();

    // A property of org.mpris.MediaPlayer2.Player, sent as whatever type the value has and
    // signalled (except Position, which MPRIS players do not signal, and while not signalling).
    void setPlayerProperty(const QString &name, const QVariant &value);
    // Off: changes are kept and answered but never signalled, as some players do.
    void setSignalling(bool signalling);
    // PropertiesChanged of the player interface (or another), as given.
    void emitPropertiesChanged(const QVariantMap &changed, const QString &interface = QString());
    // A jump to a position: stored and signalled (Seeked).
    void emitSeeked(qlonglong microseconds);
    void setIdentity(const QString &identity);
    // How many property reads (Get, GetAll) it answered or took.
    int getCount() const;
    // How many of those were GetAll of the player interface, or Get of this one property.
    int getAllCount() const;
    int getCountOf(const QString &property) const;
    QVariant playerProperty(const QString &name) const;
    // A conventional playing or paused track.
    void setTrack(const QString &title, const QStringList &artists, double lengthSeconds,
                  const QString &trackId, const QString &status = QStringLiteral("Playing"));
    // Receives calls but never answers them, as a hung player would.
    void setSilent(bool silent);

    // "PlayPause", "Next", "Previous", "SetPosition <path> <µs>", "Seek <µs>", "Volume <v>".
    QStringList calls() const;
    QString busName() const { return m_busName; }

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

private:
    QString m_busName;
    QString m_identity;
    QString m_connectionName;
    mutable QMutex m_mutex;
    QVariantMap m_properties;
    QStringList m_calls;
    bool m_silent = false;
    bool m_signalling = true;
    int m_gets = 0;
    int m_getAlls = 0;
    QHash<QString, int> m_getsOf;
};

// Fake players started on one thread, each stopped when the set drops it (clear() between tests).
class MprisFakePlayerSet {
public:
    explicit MprisFakePlayerSet(QThread &thread) : m_thread(thread) {}

    MprisFakePlayer *add(const QString &name, const QString &identity = QString())
    {
        auto *player = MprisFakePlayer::startOn(m_thread, name, identity);
        m_players.emplace_back(player, &MprisFakePlayer::stop);
        return player;
    }
    // Stops the first count players, in the order they were added.
    void dropFirst(std::size_t count) { m_players.erase(m_players.begin(), m_players.begin() + count); }
    void clear() { m_players.clear(); }

private:
    QThread &m_thread;
    std::vector<std::unique_ptr<MprisFakePlayer, void (*)(MprisFakePlayer *)>> m_players;
};
