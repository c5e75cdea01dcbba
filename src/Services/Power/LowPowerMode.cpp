/*
 * Tracks whether power-profiles-daemon's ActiveProfile is "power-saver". The constructor
 * subscribes to the daemon's PropertiesChanged signal and to owner changes of its name, then reads
 * the profile once. Every one of these paths ends in setProfile, which emits enabledChanged only
 * when the flag flips. A failed read and a vanished daemon both read as off.
 */
#include "Services/Power/LowPowerMode.h"

#include "Services/Devices/DbusValues.h"

#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>

namespace {
constexpr int kCallTimeoutMs = 3000;
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
}

LowPowerMode &LowPowerMode::shared()
{
    // Built once, on the system bus, on first use.
    static LowPowerMode *mode = new LowPowerMode(QDBusConnection::systemBus());
    return *mode;
}

LowPowerMode::LowPowerMode(const QDBusConnection &bus, QObject *parent)
    : QObject(parent), m_bus(bus)
{
    // Without a bus nothing is subscribed and the mode stays off.
    if (!m_bus.isConnected())
        return;
    m_bus.connect(kService, kPath, kPropertiesInterface, QStringLiteral("PropertiesChanged"), this,
                  SLOT(onPropertiesChanged(QDBusMessage)));
    // The daemon may start or go away while we run; its mode follows.
    auto *watcher = new QDBusServiceWatcher(kService, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &LowPowerMode::onOwnerChanged);
    fetch();
}

void LowPowerMode::fetch()
{
    QDBusMessage msg =
        QDBusMessage::createMethodCall(kService, kPath, kPropertiesInterface, QStringLiteral("Get"));
    msg.setArguments({kInterface, QStringLiteral("ActiveProfile")});
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(msg, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusMessage reply = w->reply();
        // A failed or empty reply counts as no profile, which setProfile reads as off.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            setProfile({});
            return;
        }
        setProfile(DbusValues::plain(reply.arguments().first()));
    });
}

void LowPowerMode::onPropertiesChanged(const QDBusMessage &message)
{
    const QVariantList args = message.arguments();
    // Only the daemon's own interface matters, and only when ActiveProfile is among the changed
    // values.
    if (args.size() < 2 || DbusValues::text(DbusValues::plain(args.at(0))) != kInterface)
        return;
    const auto changed = DbusValues::map(DbusValues::plain(args.at(1)));
    if (changed && changed->contains(QStringLiteral("ActiveProfile")))
        setProfile(changed->value(QStringLiteral("ActiveProfile")));
}

void LowPowerMode::onOwnerChanged(const QString &, const QString &, const QString &newOwner)
{
    // An empty new owner means the daemon left the bus; a new owner gets a fresh read, since its
    // profile may differ.
    if (newOwner.isEmpty())
        setProfile({});
    else
        fetch();
}

void LowPowerMode::setProfile(const QVariant &profile)
{
    // Anything but the exact text "power-saver" means off, including an empty value.
    const bool enabled = DbusValues::text(profile) == QStringLiteral("power-saver");
    // Emitting only on a flip keeps repeated reads of the same profile silent.
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    Q_EMIT enabledChanged();
}
