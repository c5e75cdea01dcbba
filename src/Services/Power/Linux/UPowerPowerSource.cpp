/*
 * Follows UPower over D-Bus. startWatching subscribes to PropertiesChanged on the daemon and its
 * display device, then fetches both objects with GetAll. Replies and signals fill two property
 * caches, and refresh() passes them through describe() into the cached description, calling
 * onChange only when that description differs. A generation counter, bumped by stopWatching, makes
 * replies from an earlier watch drop out. When the daemon is not on the bus, reportUnavailable
 * ends the watch and calls the unavailable handler.
 */
#include "Services/Power/Linux/UPowerPowerSource.h"

#include "Core/SafeNumber.h"
#include "Services/Devices/DbusValues.h"
#include "Services/Power/BatteryReading.h"

#include <QDBusError>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

// Each GetAll waits at most 3 seconds before its reply comes back as an error.
constexpr int kCallTimeoutMs = 3000;
constexpr qint64 kTypeBattery = 2;
// Device states that mean the battery sits on external power.
constexpr qint64 kStateCharging = 1;
constexpr qint64 kStateFullyCharged = 4;
constexpr qint64 kStatePendingCharge = 5;

const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// True for errors meaning nobody owns the UPower name or the bus itself is gone, as opposed to a
// call the daemon answered with an error.
bool daemonMissing(const QDBusError &error)
{
    switch (error.type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::Disconnected:
        return true;
    default:
        return error.name() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
    }
}

} // namespace

UPowerPowerSource::UPowerPowerSource(const QDBusConnection &bus) : m_bus(bus) {}

UPowerPowerSource::~UPowerPowerSource() { stopWatching(); }

std::optional<QVariantMap> UPowerPowerSource::describe(const QVariantMap &daemon,
                                                       const QVariantMap &device)
{
    using namespace DbusValues;
    // A missing IsPresent counts as absent.
    if (!boolean(device.value(QStringLiteral("IsPresent"))).value_or(false))
        return std::nullopt;
    if (integer(device.value(QStringLiteral("Type"))) != kTypeBattery)
        return std::nullopt;
    const auto pct = number(device.value(QStringLiteral("Percentage")));
    const auto whole = pct ? SafeNumber::rounded(*pct) : std::nullopt;
    // The whole percentage must lie in 0 to 100; a missing Percentage gives no description either.
    if (!whole || *whole < 0 || *whole > 100)
        return std::nullopt;

    bool onAC = false;
    // The daemon's OnBattery wins whenever it is known; only without it does the device state
    // decide, and any other state, or none, means battery power.
    if (const auto onBattery = boolean(daemon.value(QStringLiteral("OnBattery")))) {
        onAC = !*onBattery;
    } else {
        const qint64 state = integer(device.value(QStringLiteral("State"))).value_or(0);
        onAC = state == kStateCharging || state == kStateFullyCharged || state == kStatePendingCharge;
    }

    QVariantMap d;
    d.insert(BatteryReading::kCurrentCapacity, static_cast<qint64>(*whole));
    d.insert(BatteryReading::kPowerSourceState,
             onAC ? BatteryReading::kACPower : BatteryReading::kBatteryPower);
    // UPower counts seconds; the description counts whole minutes.
    if (const auto s = integer(device.value(QStringLiteral("TimeToFull"))))
        d.insert(BatteryReading::kTimeToFullCharge, *s / 60);
    // Integer division truncates, so 5430 seconds becomes 90 minutes; TimeToFull above is
    // converted the same way.
    if (const auto s = integer(device.value(QStringLiteral("TimeToEmpty"))))
        d.insert(BatteryReading::kTimeToEmpty, *s / 60);
    return d;
}

void UPowerPowerSource::startWatching(std::function<void()> onChange)
{
    // Ends any earlier watch first, which bumps the generation so its pending replies are ignored,
    // and clears the caches.
    stopWatching();
    m_onChange = std::move(onChange);
    // Set before the bus check so that reportUnavailable's stopWatching performs its cleanup and
    // the handler fires for this watch.
    m_watching = true;
    if (!m_bus.isConnected()) {
        reportUnavailable();
        return;
    }
    // Subscribed before the fetches, so a change made after a GetAll is answered still arrives as
    // a signal.
    m_bus.connect(kService, kPath, kPropertiesInterface, QStringLiteral("PropertiesChanged"), this,
                  SLOT(onPropertiesChanged(QDBusMessage)));
    m_bus.connect(kService, kDisplayDevicePath, kPropertiesInterface,
                  QStringLiteral("PropertiesChanged"), this, SLOT(onPropertiesChanged(QDBusMessage)));
    fetch(kPath, kInterface);
    fetch(kDisplayDevicePath, kDeviceInterface);
}

void UPowerPowerSource::stopWatching()
{
    // A second stop does nothing, so the destructor and reportUnavailable may both call it safely
    // in sequence.
    if (!m_watching)
        return;
    m_watching = false;
    // Any fetch still in flight captured the old value and will drop its reply.
    ++m_generation;
    if (m_bus.isConnected()) {
        m_bus.disconnect(kService, kPath, kPropertiesInterface, QStringLiteral("PropertiesChanged"),
                         this, SLOT(onPropertiesChanged(QDBusMessage)));
        m_bus.disconnect(kService, kDisplayDevicePath, kPropertiesInterface,
                         QStringLiteral("PropertiesChanged"), this,
                         SLOT(onPropertiesChanged(QDBusMessage)));
    }
    // Cleared so the next watch waits for fresh answers from both objects before describing
    // anything.
    m_daemon.clear();
    m_device.clear();
    m_haveDaemon = m_haveDevice = false;
    m_description.reset();
    m_onChange = nullptr;
}

void UPowerPowerSource::fetch(const QString &path, const QString &interface)
{
    QDBusMessage msg =
        QDBusMessage::createMethodCall(kService, path, kPropertiesInterface, QStringLiteral("GetAll"));
    msg.setArguments({interface});
    // The watcher is parented to this object and schedules its own deletion once its reply has
    // been handled.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(msg, kCallTimeoutMs), this);
    const quint64 generation = m_generation;
    // The path alone decides which cache the reply fills.
    const bool isDevice = path == kDisplayDevicePath;
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, generation, isDevice](QDBusPendingCallWatcher *w) {
                w->deleteLater();
                // A reply from an earlier watch, or one arriving after stopping, must not refill
                // caches that stopWatching cleared.
                if (generation != m_generation || !m_watching)
                    return;
                const QDBusMessage reply = w->reply();
                if (reply.type() != QDBusMessage::ReplyMessage) {
                    if (daemonMissing(w->error())) {
                        reportUnavailable();
                        return;
                    }
                }
                // Any other failure is treated as an object with no properties: it still counts as
                // answered, and describe() then finds no battery.
                QVariantMap props;
                if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                    props = DbusValues::map(DbusValues::plain(reply.arguments().first())).value_or(QVariantMap());
                if (isDevice) {
                    m_device = props;
                    m_haveDevice = true;
                } else {
                    m_daemon = props;
                    m_haveDaemon = true;
                }
                refresh();
            });
}

void UPowerPowerSource::onPropertiesChanged(const QDBusMessage &message)
{
    if (!m_watching)
        return;
    const QVariantList args = message.arguments();
    // PropertiesChanged carries the interface name, the changed values and the invalidated names;
    // fewer than two arguments is not usable.
    if (args.size() < 2)
        return;
    const auto interface = DbusValues::text(DbusValues::plain(args.at(0)));
    const auto changed = DbusValues::map(DbusValues::plain(args.at(1)));
    if (!interface || !changed)
        return;
    const bool isDevice = message.path() == kDisplayDevicePath;
    // Changes to any other interface on the same path are ignored.
    if (*interface != (isDevice ? kDeviceInterface : kInterface))
        return;
    // Changed values are merged into the cache, so properties the signal leaves out keep their
    // last value.
    QVariantMap &target = isDevice ? m_device : m_daemon;
    for (auto it = changed->cbegin(); it != changed->cend(); ++it)
        target.insert(it.key(), it.value());
    // Invalidated properties come without values: read the object again.
    if (args.size() >= 3) {
        const QVariantList invalidated = DbusValues::plain(args.at(2)).toList();
        if (!invalidated.isEmpty())
            fetch(message.path(), *interface);
    }
    refresh();
}

void UPowerPowerSource::refresh()
{
    // Both objects must have answered once, or the first reading could miss OnBattery and
    // announce a charger change that never happened.
    if (!m_haveDaemon || !m_haveDevice)
        return;
    const auto next = describe(m_daemon, m_device);
    // An identical description, such as after a change to a property describe() does not read,
    // calls nobody.
    if (next == m_description)
        return;
    m_description = next;
    if (m_onChange)
        m_onChange();
}

void UPowerPowerSource::reportUnavailable()
{
    // Copied first so the handler keeps running even if it replaces itself through
    // setUnavailableHandler or starts a new watch; the watch is stopped before the handler is
    // called.
    auto handler = m_onUnavailable;
    stopWatching();
    if (handler)
        handler();
}
