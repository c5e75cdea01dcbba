/*
 * A BluetoothConnectionSource driven by hand. It stores the handlers the code under test
 * registers, and connect() and disconnect() call those handlers the way the system would.
 */
#pragma once

#include "Services/Bluetooth/BluetoothConnectionSource.h"

#include <QHash>

// Connection notifications the test fires by hand, with the registrations it can inspect.
class BluezConnectionSourceFake final : public BluetoothConnectionSource {
public:
    void registerForConnections(Handler h) override
    {
        onConnected = std::move(h);
        ++registrations;
    }
    void unregisterConnections() override { onConnected = nullptr; }
    bool isRegisteredForConnections() const override { return static_cast<bool>(onConnected); }
    void registerForDisconnection(const QString &key, Handler h) override
    {
        onDisconnected.insert(key, std::move(h));
    }

    void connect(const QString &key, std::optional<QString> name)
    {
        // A connection fired while nobody is registered is dropped.
        if (onConnected)
            onConnected({key, std::move(name)});
    }
    void disconnect(const QString &key, std::optional<QString> name)
    {
        // take() removes the handler, so each disconnection handler fires at most once; a second
        // disconnect of the same key does nothing.
        if (const Handler h = onDisconnected.take(key))
            h({key, std::move(name)});
    }

    Handler onConnected;
    QHash<QString, Handler> onDisconnected;
    // Counts every registerForConnections call; unregistering does not lower it.
    int registrations = 0;
};
