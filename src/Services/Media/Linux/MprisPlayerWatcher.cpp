#include "Services/Media/Linux/MprisPlayerWatcher.h"

#include "Services/Media/Linux/MprisBus.h"
#include "Services/Media/Linux/MprisPlayerCache.h"
#include "Services/Media/Linux/MprisValues.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QTimer>
#include <utility>

namespace {

const QString &kPath = MprisBus::kPlayerPath;
const QString &kProperties = MprisBus::kPropertiesInterface;
const QString &kBusService = MprisBus::kBusService;
const QString &kBusPath = MprisBus::kBusPath;

QVariant firstArgument(const QDBusMessage &reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return QVariant();
    QVariant value = reply.arguments().first();
    if (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

MprisPlayerWatcher::MprisPlayerWatcher(QDBusConnection connection, MprisPlayerCache &cache,
                                       int timeoutMs, QObject *parent)
    : QObject(parent), m_connection(std::move(connection)), m_cache(cache), m_timeoutMs(timeoutMs)
{
}

void MprisPlayerWatcher::start()
{
    if (!m_connection.isConnected())
        return;
    m_connection.connect(kBusService, kBusPath, kBusService, QStringLiteral("NameOwnerChanged"), this,
                         SLOT(onNameOwnerChanged(QDBusMessage)));
    // Any sender: signals come from unique names, matched to players below.
    m_connection.connect(QString(), kPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                         SLOT(onPropertiesChanged(QDBusMessage)));
    m_connection.connect(QString(), kPath, MprisBus::kPlayerInterface, QStringLiteral("Seeked"), this,
                         SLOT(onSeeked(QDBusMessage)));

    call(kBusService, kBusPath, kBusService, QStringLiteral("ListNames"), {}, [this](const QDBusMessage &reply) {
        for (const QString &name : MprisValues::strings(firstArgument(reply))) {
            if (!name.startsWith(MprisBus::kNamePrefix) || m_owners.contains(name))
                continue;
            call(kBusService, kBusPath, kBusService, QStringLiteral("GetNameOwner"), {name},
                 [this, name](const QDBusMessage &owner) {
                     const auto unique = MprisValues::string(firstArgument(owner));
                     if (unique && !unique->isEmpty() && !m_owners.contains(name))
                         track(name, *unique);
                 });
        }
    });
}

void MprisPlayerWatcher::call(const QString &service, const QString &path, const QString &interface,
                              const QString &method, const QVariantList &arguments, Reply onReply)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    auto *pending = new QDBusPendingCallWatcher(m_connection.asyncCall(message, m_timeoutMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [pending, onReply = std::move(onReply)] {
                pending->deleteLater();
                onReply(pending->reply());
            });
}

void MprisPlayerWatcher::track(const QString &busName, const QString &owner)
{
    // Two hundred players must not mean two hundred of everything: past the bound a new
    // player waits (by name only) until one that is followed goes.
    if (m_owners.size() >= MprisPlayerCache::kMaxPlayers) {
        if (m_waiting.size() < kMaxWaiting)
            m_waiting.insert(busName, owner);
        return;
    }
    m_waiting.remove(busName);
    m_owners.insert(busName, owner);
    fetchProperties(busName, owner);
    fetchIdentity(busName, owner);
}

void MprisPlayerWatcher::forget(const QString &busName)
{
    m_waiting.remove(busName);
    m_refreshing.remove(busName);
    m_positionAskings.remove(busName);
    if (!m_owners.remove(busName))
        return;
    m_cache.remove(busName);
    Q_EMIT playerUpdated(busName);
    if (!m_waiting.isEmpty()) {
        const auto next = m_waiting.constBegin();
        const QString name = next.key();
        const QString owner = next.value();
        m_waiting.erase(next);
        track(name, owner);
    }
}

bool MprisPlayerWatcher::stillOwnedBy(const QString &busName, const QString &owner) const
{
    return m_owners.value(busName) == owner;
}

QStringList MprisPlayerWatcher::namesOwnedBy(const QString &uniqueName) const
{
    QStringList names;
    for (auto it = m_owners.cbegin(); it != m_owners.cend(); ++it) {
        if (it.value() == uniqueName)
            names.append(it.key());
    }
    return names;
}

void MprisPlayerWatcher::fetchProperties(const QString &busName, const QString &owner)
{
    call(busName, kPath, kProperties, QStringLiteral("GetAll"), {MprisBus::kPlayerInterface},
         [this, busName, owner](const QDBusMessage &reply) {
             if (!stillOwnedBy(busName, owner) || reply.type() != QDBusMessage::ReplyMessage)
                 return;
             if (m_cache.setProperties(busName, MprisValues::map(firstArgument(reply))))
                 Q_EMIT playerUpdated(busName);
         });
}

void MprisPlayerWatcher::refresh()
{
    for (auto it = m_owners.cbegin(); it != m_owners.cend(); ++it)
        refreshPlayer(it.key(), it.value());
}

void MprisPlayerWatcher::refreshPlayer(const QString &busName, const QString &owner)
{
    // One asking out at a time; one asked for meanwhile follows its answer.
    if (const auto out = m_refreshing.find(busName); out != m_refreshing.end()) {
        *out = true;
        return;
    }
    m_refreshing.insert(busName, false);
    call(busName, kPath, kProperties, QStringLiteral("GetAll"), {MprisBus::kPlayerInterface},
         [this, busName, owner](const QDBusMessage &reply) {
             if (!stillOwnedBy(busName, owner))
                 return;
             const bool again = m_refreshing.take(busName);
             if (reply.type() == QDBusMessage::ReplyMessage
                 && m_cache.refreshProperties(busName, MprisValues::map(firstArgument(reply))))
                 Q_EMIT playerUpdated(busName);
             if (again)
                 refreshPlayer(busName, owner);
         });
}

void MprisPlayerWatcher::fetchIdentity(const QString &busName, const QString &owner)
{
    call(busName, kPath, kProperties, QStringLiteral("Get"),
         {MprisBus::kRootInterface, QStringLiteral("Identity")},
         [this, busName, owner](const QDBusMessage &reply) {
             if (!stillOwnedBy(busName, owner))
                 return;
             m_cache.setIdentity(busName, MprisValues::string(firstArgument(reply)).value_or(QString()));
             Q_EMIT playerUpdated(busName);
         });
}

void MprisPlayerWatcher::askPosition(const QString &busName, const QString &owner)
{
    // A player that changes state a thousand times a second is asked a few times, not a
    // thousand: one asking is out at a time, and the last change's comes after it.
    PositionAsking &asking = m_positionAskings[busName];
    if (asking.out) {
        asking.again = true;
        return;
    }
    asking.out = true;
    fetchPosition(busName, owner);
}

void MprisPlayerWatcher::fetchPosition(const QString &busName, const QString &owner)
{
    call(busName, kPath, kProperties, QStringLiteral("Get"),
         {MprisBus::kPlayerInterface, QStringLiteral("Position")},
         [this, busName, owner](const QDBusMessage &reply) {
             if (!stillOwnedBy(busName, owner))
                 return;
             PositionAsking &asking = m_positionAskings[busName];
             if (std::exchange(asking.again, false)) {
                 QTimer::singleShot(kPositionAskGapMs, this, [this, busName, owner] {
                     if (stillOwnedBy(busName, owner))
                         fetchPosition(busName, owner);
                 });
             } else {
                 asking.out = false;
             }
             if (reply.type() != QDBusMessage::ReplyMessage)
                 return;
             const auto microseconds = MprisValues::number(firstArgument(reply));
             m_cache.setPosition(busName, microseconds ? std::optional<double>(*microseconds / 1e6)
                                                       : std::nullopt);
             // Part of the change that asked for it.
             Q_EMIT playerUpdated(busName);
         });
}

void MprisPlayerWatcher::onNameOwnerChanged(const QDBusMessage &message)
{
    if (message.signature() != QLatin1String("sss"))
        return;
    const QVariantList args = message.arguments();
    const QString name = args.at(0).toString();
    const QString oldOwner = args.at(1).toString();
    const QString newOwner = args.at(2).toString();
    if (!name.startsWith(MprisBus::kNamePrefix))
        return;
    // A new owner is a new player: what the old one said, its identity included, goes.
    if (!oldOwner.isEmpty() || m_owners.contains(name))
        forget(name);
    if (!newOwner.isEmpty())
        track(name, newOwner);
}

void MprisPlayerWatcher::onPropertiesChanged(const QDBusMessage &message)
{
    const QVariantList args = message.arguments();
    if (args.size() < 2)
        return;
    const QString interface = MprisValues::string(args.at(0)).value_or(QString());
    const QVariantMap changed = MprisValues::map(args.at(1));
    const QStringList invalidated = args.size() > 2 ? MprisValues::strings(args.at(2)) : QStringList();
    if (changed.isEmpty() && invalidated.isEmpty())
        return;
    const bool positionOnly = invalidated.isEmpty() && changed.size() == 1
        && changed.contains(QStringLiteral("Position"));
    for (const QString &busName : namesOwnedBy(message.service())) {
        if (interface == MprisBus::kRootInterface) {
            if (changed.contains(QStringLiteral("Identity")))
                m_cache.setIdentity(busName, MprisValues::string(changed.value(QStringLiteral("Identity"))).value_or(QString()));
        } else if (interface == MprisBus::kPlayerInterface) {
            m_cache.applyChanges(busName, changed, invalidated);
            // The position moves with the state, the rate and the track, and is not signalled.
            if (!changed.contains(QStringLiteral("Position"))
                && (changed.contains(QStringLiteral("PlaybackStatus")) || changed.contains(QStringLiteral("Rate"))
                    || changed.contains(QStringLiteral("Metadata"))))
                askPosition(busName, message.service());
            if (positionOnly) {
                Q_EMIT positionUpdated(busName);
                continue;
            }
        } else {
            continue;
        }
        Q_EMIT playerUpdated(busName);
    }
}

void MprisPlayerWatcher::onSeeked(const QDBusMessage &message)
{
    const QVariantList args = message.arguments();
    if (args.isEmpty())
        return;
    const auto microseconds = MprisValues::number(args.first());
    for (const QString &busName : namesOwnedBy(message.service())) {
        m_cache.setPosition(busName, microseconds ? std::optional<double>(*microseconds / 1e6) : std::nullopt);
        Q_EMIT positionUpdated(busName);
    }
}
