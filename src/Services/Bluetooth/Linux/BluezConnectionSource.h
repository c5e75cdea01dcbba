#pragma once

#include "Services/Bluetooth/BluetoothConnectionSource.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QObject>
#include <QVariantMap>

// Connections as BlueZ reports them: Device1's Connected property changing, and devices
// appearing or going away through the object manager. The D-Bus signals are watched only
// while someone is registered. The key of a peer is its object path.
class BluezConnectionSource final : public QObject, public BluetoothConnectionSource {
    Q_OBJECT
public:
    explicit BluezConnectionSource(const QDBusConnection &bus);
    ~BluezConnectionSource() override;

    void registerForConnections(Handler onConnected) override;
    void unregisterConnections() override;
    bool isRegisteredForConnections() const override { return static_cast<bool>(m_onConnected); }
    void registerForDisconnection(const QString &key, Handler onDisconnected) override;

    bool isWatching() const { return m_watching; }
    // The devices' initial states have been read since watching began.
    bool isSeeded() const { return m_seeded; }

private Q_SLOTS:
    void onPropertiesChanged(const QDBusMessage &message);
    void onInterfacesAdded(const QDBusMessage &message);
    void onInterfacesRemoved(const QDBusMessage &message);

private:
    void updateWatch();
    void seed();
    void apply(const QString &path, const QVariantMap &changed);
    void connected(const QString &path);
    void disconnected(const QString &path);
    BluetoothPeer peer(const QString &path) const;

    QDBusConnection m_bus;
    Handler m_onConnected;
    QHash<QString, Handler> m_onDisconnected;
    QHash<QString, QVariantMap> m_devices;  // object path -> Device1 properties
    bool m_watching = false;
    bool m_seeded = false;
    quint64 m_generation = 0;
};
