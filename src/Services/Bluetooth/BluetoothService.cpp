/*
 * Turns connection events from a BluetoothConnectionSource into toasts on the event bus. start
 * schedules registration for connections. Each connection posts a toast and registers a one-time
 * disconnection handler for that device's key, and that handler posts the disconnect toast. stop
 * only drops the connection registration, so disconnection handlers already registered still fire.
 */
#include "Services/Bluetooth/BluetoothService.h"

#include "Core/EventBus.h"
#include "Services/Bluetooth/Linux/BluezConnectionSource.h"

#include <QDBusConnection>
#include <array>

namespace {

struct SymbolRule {
    const char *contains;
    const char *symbol;
};

// First match wins, so the longer AirPods names come before the plain one.
constexpr std::array<SymbolRule, 5> kSymbolRules{{
    {"airpods pro", "airpods.pro"},
    {"airpods max", "airpods.max"},
    {"airpods", "airpods"},
    {"keyboard", "keyboard"},
    {"mouse", "magicmouse"},
}};

} // namespace

BluetoothService &BluetoothService::shared()
{
    // Both objects are created on the first call and never deleted, so they outlive every caller;
    // the source listens on the system bus.
    static BluezConnectionSource *source = new BluezConnectionSource(QDBusConnection::systemBus());
    static BluetoothService *service =
        new BluetoothService(*source, EventBus::shared(), Scheduler::system());
    return *service;
}

BluetoothService::BluetoothService(BluetoothConnectionSource &source, EventBus &bus,
                                   Scheduler &scheduler)
    : m_source(source), m_bus(bus), m_registration(scheduler)
{
}

QString BluetoothService::symbol(const std::optional<QString> &name)
{
    const QString lower = name.value_or(QString()).toLower();
    // Matching is a case-insensitive substring test, so "My AirPods Pro" lowercases to "my airpods
    // pro" and hits the first rule, giving airpods.pro.
    for (const auto &rule : kSymbolRules) {
        if (lower.contains(QLatin1String(rule.contains)))
            return QString::fromLatin1(rule.symbol);
    }
    return QStringLiteral("wave.3.right.circle");
}

QString BluetoothService::displayName(const std::optional<QString> &name)
{
    if (!name || name->isEmpty())
        return QStringLiteral("Bluetooth Device");
    return *name;
}

void BluetoothService::start()
{
    // A second start while already listening schedules nothing more.
    if (m_listening)
        return;
    m_listening = true;
    // Registered one main-loop turn later; a stop before then registers nothing.
    m_registration.schedule(0, [this] {
        // Checked again on the later turn, because stop may have run in between or the source may
        // already be registered.
        if (m_listening && !m_source.isRegisteredForConnections())
            m_source.registerForConnections([this](const BluetoothPeer &p) { deviceConnected(p); });
    });
}

void BluetoothService::stop()
{
    m_listening = false;
    // Disconnection handlers already registered stay in place, so devices seen earlier are still
    // announced when they go.
    if (m_source.isRegisteredForConnections())
        m_source.unregisterConnections();
}

void BluetoothService::deviceConnected(const BluetoothPeer &peer)
{
    // A connection toast gets duration 2.5 and normal priority, against 2.0 and low priority for a
    // disconnection.
    m_bus.post(IslandEvent::toast(TransientNotification::make(
        symbol(peer.name), displayName(peer.name) + QStringLiteral(" connected"), std::nullopt, 2.5,
        ActivityPriority::normal)));
    // Registering per key means a reconnect replaces the previous handler for that device rather
    // than adding a second one.
    m_source.registerForDisconnection(peer.key,
                                      [this](const BluetoothPeer &p) { deviceDisconnected(p); });
}

void BluetoothService::deviceDisconnected(const BluetoothPeer &peer)
{
    m_bus.post(IslandEvent::toast(TransientNotification::make(
        QStringLiteral("bluetooth.slash"), displayName(peer.name) + QStringLiteral(" disconnected"),
        std::nullopt, 2.0, ActivityPriority::low)));
}
