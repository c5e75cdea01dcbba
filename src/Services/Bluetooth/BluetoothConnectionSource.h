#pragma once

#include <QString>
#include <functional>
#include <optional>

// A Bluetooth device as a connection event names it. The key identifies the device to the
// source (never shown, never logged); the name is none when the device has none.
struct BluetoothPeer {
    QString key;
    std::optional<QString> name;
};

// Connect and disconnect notifications of the Bluetooth stack. Main thread only.
class BluetoothConnectionSource {
public:
    using Handler = std::function<void(const BluetoothPeer &)>;

    virtual ~BluetoothConnectionSource() = default;

    // Reports every device that connects, until unregisterConnections(). Registering again
    // replaces the handler.
    virtual void registerForConnections(Handler onConnected) = 0;
    virtual void unregisterConnections() = 0;
    virtual bool isRegisteredForConnections() const = 0;
    // Reports the next disconnection of that device once, whether or not connections are
    // still registered. A second registration for the same device replaces the first.
    virtual void registerForDisconnection(const QString &key, Handler onDisconnected) = 0;
};
