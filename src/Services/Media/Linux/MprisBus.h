#pragma once

#include <QDBusConnection>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

// The few calls the media code makes to MPRIS players, each with an explicit short timeout
// (never the bus's 25 s default). Blocking: use from worker threads, or where the wait is
// bounded on purpose. QDBusConnection is thread-safe, so one MprisBus serves every thread.
class MprisBus {
public:
    static constexpr int kDefaultTimeoutMs = 500;
    static inline const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
    static inline const QString kRootInterface = QStringLiteral("org.mpris.MediaPlayer2");
    static inline const QString kNamePrefix = QStringLiteral("org.mpris.MediaPlayer2.");
    static inline const QString kPlayerPath = QStringLiteral("/org/mpris/MediaPlayer2");
    static inline const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
    // The bus daemon itself, which names the players and tells when they come and go.
    static inline const QString kBusService = QStringLiteral("org.freedesktop.DBus");
    static inline const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");

    explicit MprisBus(QDBusConnection connection, int timeoutMs = kDefaultTimeoutMs);

    // The bus names of every MPRIS player, sorted.
    QStringList playerNames() const;

    // Every property of the player interface; none when the player did not answer properly.
    std::optional<QVariantMap> playerProperties(const QString &busName) const;
    // One property (unwrapped from its variant); none on any error.
    std::optional<QVariant> property(const QString &busName, const QString &interface,
                                     const QString &name) const;
    bool setPlayerProperty(const QString &busName, const QString &name, const QVariant &value) const;
    // A method of the player interface; true when the player answered without an error.
    bool callPlayer(const QString &busName, const QString &method,
                    const QVariantList &arguments = {}) const;

private:
    std::optional<QList<QVariant>> call(const QString &service, const QString &path,
                                        const QString &interface, const QString &method,
                                        const QVariantList &arguments) const;

    QDBusConnection m_connection;
    int m_timeoutMs;
};
