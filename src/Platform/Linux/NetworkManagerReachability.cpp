#include "Platform/Linux/NetworkManagerReachability.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace {

// NetworkManager's NMState values.
constexpr uint kStateAsleep = 10;
constexpr uint kStateConnecting = 40;
constexpr uint kStateConnectedLocal = 50;
constexpr uint kStateConnectedGlobal = 70;

} // namespace

NetworkManagerReachability::NetworkManagerReachability(const QDBusConnection &bus, int readTimeoutMs,
                                                       QObject *parent)
    : NetworkReachability(parent), m_bus(bus)
{
    if (!m_bus.isConnected())
        return;
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("StateChanged"), this,
                  SLOT(stateChanged(QDBusMessage)));
    QDBusMessage get = QDBusMessage::createMethodCall(kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get.setArguments({kInterface, QStringLiteral("State")});
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get, readTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusMessage reply = w->reply();
        if (m_heardChange || reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return;
        const QVariant value = reply.arguments().first().value<QDBusVariant>().variant();
        if (value.typeId() == QMetaType::UInt)
            apply(value.toUInt());
    });
}

NetworkManagerReachability &NetworkManagerReachability::shared()
{
    static auto *reachability = new NetworkManagerReachability(QDBusConnection::systemBus());
    return *reachability;
}

NetworkManagerReachability::Reading NetworkManagerReachability::readingOf(uint state)
{
    // Asleep, disconnected and disconnecting have no network; connecting has none yet.
    if (state >= kStateAsleep && state <= kStateConnecting)
        return Reading::offline;
    if (state >= kStateConnectedLocal && state <= kStateConnectedGlobal)
        return Reading::connected;
    return Reading::unknown;
}

bool NetworkManagerReachability::isOnline() const
{
    // Unknown is not offline: a daemon that cannot tell must not make a failure read as ours.
    return m_reading != Reading::offline;
}

void NetworkManagerReachability::stateChanged(const QDBusMessage &message)
{
    // NetworkManager sends one NMState; anything else is not its signal.
    if (message.signature() != QLatin1String("u"))
        return;
    m_heardChange = true;
    apply(message.arguments().constFirst().toUInt());
}

void NetworkManagerReachability::apply(uint state)
{
    m_reading = readingOf(state);
    if (m_reading == Reading::offline) {
        m_wentOffline = true;
    } else if (m_reading == Reading::connected && m_wentOffline) {
        // Only a return counts: a change between kinds of connection (site, global) is none.
        m_wentOffline = false;
        Q_EMIT cameOnline();
    }
}
