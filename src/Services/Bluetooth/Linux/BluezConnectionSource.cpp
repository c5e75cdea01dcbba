/*
 * Follows BlueZ over D-Bus and reports devices whose Connected property changes. While any
 * connection or disconnection handler exists, it subscribes to PropertiesChanged for the device
 * interface and to the object manager's InterfacesAdded and InterfacesRemoved, and it seeds a
 * per-path property cache from GetManagedObjects. Each signal is merged into that cache through
 * apply, which compares the old and new Connected values to call connected or disconnected. A
 * generation counter makes a seed reply that arrives after the watch was dropped ignore itself.
 */
#include "Services/Bluetooth/Linux/BluezConnectionSource.h"

#include "Services/Bluetooth/Linux/BluezDeviceProperties.h"
#include "Services/Devices/DbusValues.h"

#include <QDBusPendingCallWatcher>

namespace {

constexpr int kCallTimeoutMs = 3000;
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kObjectManager = QStringLiteral("org.freedesktop.DBus.ObjectManager");
const QString &kService = BluezDeviceProperties::kService;
const QString &kDevice = BluezDeviceProperties::kDeviceInterface;

} // namespace

BluezConnectionSource::BluezConnectionSource(const QDBusConnection &bus) : m_bus(bus) {}

BluezConnectionSource::~BluezConnectionSource()
{
    // Clearing both handlers before updateWatch makes it remove the D-Bus matches, so none are
    // left pointing at this object once it is destroyed.
    m_onConnected = nullptr;
    m_onDisconnected.clear();
    updateWatch();
}

void BluezConnectionSource::registerForConnections(Handler onConnected)
{
    m_onConnected = std::move(onConnected);
    updateWatch();
}

void BluezConnectionSource::unregisterConnections()
{
    m_onConnected = nullptr;
    updateWatch();
}

void BluezConnectionSource::registerForDisconnection(const QString &key, Handler onDisconnected)
{
    // insert replaces any earlier handler for the same key, so only the latest registration for a
    // device fires.
    m_onDisconnected.insert(key, std::move(onDisconnected));
    updateWatch();
}

void BluezConnectionSource::updateWatch()
{
    // Watching is wanted only with a connected bus and at least one handler; the early return
    // keeps each connect paired with exactly one disconnect.
    const bool wanted = m_bus.isConnected() && (m_onConnected || !m_onDisconnected.isEmpty());
    if (wanted == m_watching)
        return;
    m_watching = wanted;
    const QString changed = QStringLiteral("PropertiesChanged");
    const QStringList deviceOnly{kDevice};
    if (wanted) {
        // PropertiesChanged is matched on every path, but the argument filter admits only signals
        // whose first argument is the device interface.
        m_bus.connect(kService, QString(), kProperties, changed, deviceOnly, QString(), this,
                      SLOT(onPropertiesChanged(QDBusMessage)));
        m_bus.connect(kService, QStringLiteral("/"), kObjectManager, QStringLiteral("InterfacesAdded"),
                      this, SLOT(onInterfacesAdded(QDBusMessage)));
        m_bus.connect(kService, QStringLiteral("/"), kObjectManager, QStringLiteral("InterfacesRemoved"),
                      this, SLOT(onInterfacesRemoved(QDBusMessage)));
        // The seed is requested after subscribing, so no change falls between the snapshot and the
        // signals; entries that signals already cached take precedence over the snapshot.
        seed();
    } else {
        // Raising the generation makes a seed reply that is still in flight discard itself.
        ++m_generation;
        if (m_bus.isConnected()) {
            m_bus.disconnect(kService, QString(), kProperties, changed, deviceOnly, QString(), this,
                             SLOT(onPropertiesChanged(QDBusMessage)));
            m_bus.disconnect(kService, QStringLiteral("/"), kObjectManager,
                             QStringLiteral("InterfacesAdded"), this, SLOT(onInterfacesAdded(QDBusMessage)));
            m_bus.disconnect(kService, QStringLiteral("/"), kObjectManager,
                             QStringLiteral("InterfacesRemoved"), this,
                             SLOT(onInterfacesRemoved(QDBusMessage)));
        }
        // The cache is dropped with the watch, so a later watch starts again from a fresh seed.
        m_devices.clear();
        m_seeded = false;
    }
}

void BluezConnectionSource::seed()
{
    const QDBusMessage msg = QDBusMessage::createMethodCall(kService, QStringLiteral("/"), kObjectManager,
                                                           QStringLiteral("GetManagedObjects"));
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(msg, kCallTimeoutMs), this);
    const quint64 generation = m_generation;
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, generation](QDBusPendingCallWatcher *w) {
                w->deleteLater();
                // The reply belongs to an earlier watch, or watching has stopped since the call
                // was made.
                if (generation != m_generation || !m_watching)
                    return;
                m_seeded = true;
                const QDBusMessage reply = w->reply();
                if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
                    return;  // no BlueZ: nothing is connected, and signals may come later
                const QVariantMap objects = DbusValues::map(DbusValues::plain(reply.arguments().first()))
                                                .value_or(QVariantMap());
                for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
                    // Each object's interface map is searched for the device interface; objects
                    // without it, such as adapters, are skipped.
                    const auto device = DbusValues::map(DbusValues::map(it.value())
                                                            .value_or(QVariantMap())
                                                            .value(kDevice));
                    // Signals that arrived meanwhile are newer than this snapshot.
                    if (device && !m_devices.contains(it.key()))
                        m_devices.insert(it.key(), *device);
                }
            });
}

void BluezConnectionSource::onPropertiesChanged(const QDBusMessage &message)
{
    const QVariantList args = message.arguments();
    // Changes to other interfaces on the same object are ignored.
    if (args.size() < 2 || DbusValues::text(DbusValues::plain(args.at(0))) != kDevice)
        return;
    if (const auto changed = DbusValues::map(DbusValues::plain(args.at(1))))
        apply(message.path(), *changed);
}

void BluezConnectionSource::onInterfacesAdded(const QDBusMessage &message)
{
    const QVariantList args = message.arguments();
    if (args.size() < 2)
        return;
    const auto path = DbusValues::text(DbusValues::plain(args.at(0)));
    const auto interfaces = DbusValues::map(DbusValues::plain(args.at(1)));
    if (!path || !interfaces)
        return;
    if (const auto device = DbusValues::map(interfaces->value(kDevice)))
        apply(*path, *device);
}

void BluezConnectionSource::onInterfacesRemoved(const QDBusMessage &message)
{
    const QVariantList args = message.arguments();
    if (args.size() < 2)
        return;
    const auto path = DbusValues::text(DbusValues::plain(args.at(0)));
    const QVariantList removed = DbusValues::plain(args.at(1)).toList();
    if (!path || !removed.contains(QVariant(kDevice)))
        return;
    // A connected device that disappears is reported as disconnected before its cache entry is
    // removed.
    const bool wasConnected = BluezDeviceProperties::isConnected(m_devices.value(*path));
    if (wasConnected)
        disconnected(*path);
    m_devices.remove(*path);
}

void BluezConnectionSource::apply(const QString &path, const QVariantMap &changed)
{
    const bool known = m_devices.contains(path);
    // operator[] creates an empty entry for a new path, so the first signal about a device starts
    // its cache.
    QVariantMap &props = m_devices[path];
    const bool wasConnected = BluezDeviceProperties::isConnected(props);
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        props.insert(it.key(), it.value());
    // Only a change that carries Connected leads to a report; any other property change just
    // updates the cache.
    const auto now = DbusValues::boolean(changed.value(QStringLiteral("Connected")));
    if (!now)
        return;
    // A device cached as not connected that receives Connected true is reported as connected, and
    // a repeated true reports nothing. A device not yet in the cache that receives false is still
    // reported as disconnected, so a pending disconnection handler is not missed before the seed
    // arrives.
    if (*now && !wasConnected)
        connected(path);
    else if (!*now && (wasConnected || !known))
        disconnected(path);
}

BluetoothPeer BluezConnectionSource::peer(const QString &path) const
{
    // The key handed out is the device's D-Bus object path.
    return {path, BluezDeviceProperties::displayName(m_devices.value(path))};
}

void BluezConnectionSource::connected(const QString &path)
{
    if (m_onConnected) {
        const Handler handler = m_onConnected;  // the handler may register or unregister
        handler(peer(path));
    }
}

void BluezConnectionSource::disconnected(const QString &path)
{
    // take removes the handler before calling it, so each one runs at most once; updateWatch then
    // drops the subscriptions if no handler remains.
    const Handler handler = m_onDisconnected.take(path);
    if (handler)
        handler(peer(path));
    updateWatch();
}
