#pragma once

#include "Platform/NetworkReachability.h"

#include <QDBusConnection>
#include <QDBusMessage>

// The network state as NetworkManager tells it on the system bus. Nothing here waits for the
// daemon: its state is asked for once, without blocking and with a short time-out, and then
// followed through its StateChanged signal. Until it answers (or when it never does, or is not
// there) the network reads as online and no change is announced.
class NetworkManagerReachability final : public NetworkReachability {
    Q_OBJECT
public:
    static inline const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/NetworkManager");
    static inline const QString kInterface = QStringLiteral("org.freedesktop.NetworkManager");
    static constexpr int kReadTimeoutMs = 3000;

    explicit NetworkManagerReachability(const QDBusConnection &bus, int readTimeoutMs = kReadTimeoutMs,
                                        QObject *parent = nullptr);
    // Over the system bus; made on first use.
    static NetworkManagerReachability &shared();

    bool isOnline() const override;

    // What one of NetworkManager's overall states (NMState) says.
    enum class Reading { unknown, offline, connected };
    static Reading readingOf(uint state);

private Q_SLOTS:
    // Takes the message, not a typed argument: QtDBus ends the program on a signal whose
    // argument cannot be made into the slot's type, and whoever holds the name may send any.
    void stateChanged(const QDBusMessage &message);

private:
    void apply(uint state);

    QDBusConnection m_bus;
    Reading m_reading = Reading::unknown;
    // Since the last connection the network went away: the next connection is a return.
    bool m_wentOffline = false;
    // A signal came before the first read's answer, which is then older than what we know.
    bool m_heardChange = false;
};
