#pragma once

#include <QDBusConnection>

#include <functional>
#include <optional>

// Connecting to a bus has no deadline of its own: a daemon that takes the connection and then
// answers nothing (stopped, hung) holds the caller for as long as it stays so, and
// QDBusConnection::sessionBus() connects on its first use. This connects on a worker thread
// and waits for it a limited time.
namespace BusConnectDeadline {

// The connection (connected or not) when `connect` returns within timeoutMs; nothing when it
// does not. The worker is then left inside the bus library, and with it QtDBus's own thread,
// which every connection of the process goes through: no bus can be used any more, and the
// process can only end without waiting for them (std::_Exit).
std::optional<QDBusConnection> connect(const std::function<QDBusConnection()> &connect, int timeoutMs);

} // namespace BusConnectDeadline
