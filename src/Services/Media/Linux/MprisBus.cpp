/*
 * Every request goes through call, which sends one blocking method call with the configured
 * timeout. It gives the reply's arguments, or none when disconnected, on an error reply or on a
 * timeout. The public methods build the bus-daemon, Properties or player call and read the first
 * reply argument.
 */
#include "Services/Media/Linux/MprisBus.h"

#include "Services/Media/Linux/MprisValues.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <algorithm>

MprisBus::MprisBus(QDBusConnection connection, int timeoutMs)
    : m_connection(std::move(connection)), m_timeoutMs(timeoutMs)
{
}

std::optional<QList<QVariant>> MprisBus::call(const QString &service, const QString &path,
                                              const QString &interface, const QString &method,
                                              const QVariantList &arguments) const
{
    if (!m_connection.isConnected())
        return std::nullopt;
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    // QDBus::Block waits without running an event loop, so nothing else is handled on this thread
    // meanwhile.
    const QDBusMessage reply = m_connection.call(message, QDBus::Block, m_timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return std::nullopt;
    return reply.arguments();
}

QStringList MprisBus::playerNames() const
{
    const auto reply = call(kBusService, kBusPath, kBusService, QStringLiteral("ListNames"), {});
    if (!reply || reply->isEmpty())
        return {};
    QStringList names;
    // ListNames returns every name on the bus, and only those under the MPRIS prefix are players.
    // Sorting makes the order, and so the first player, the same on every call.
    for (const QString &name : MprisValues::strings(reply->first())) {
        if (name.startsWith(kNamePrefix))
            names.append(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<QVariantMap> MprisBus::playerProperties(const QString &busName) const
{
    const auto reply = call(busName, kPlayerPath, kPropertiesInterface, QStringLiteral("GetAll"),
                            {kPlayerInterface});
    if (!reply || reply->isEmpty())
        return std::nullopt;
    return MprisValues::map(reply->first());
}

std::optional<QVariant> MprisBus::property(const QString &busName, const QString &interface,
                                           const QString &name) const
{
    const auto reply = call(busName, kPlayerPath, kPropertiesInterface, QStringLiteral("Get"),
                            {interface, name});
    if (!reply || reply->isEmpty())
        return std::nullopt;
    const QVariant &value = reply->first();
    // Get answers with a variant, which arrives wrapped in QDBusVariant; a reply not wrapped is
    // passed on as it is.
    if (value.userType() == qMetaTypeId<QDBusVariant>())
        return value.value<QDBusVariant>().variant();
    return value;
}

bool MprisBus::setPlayerProperty(const QString &busName, const QString &name,
                                 const QVariant &value) const
{
    // Set takes its value as a variant, hence the QDBusVariant wrapper. Only properties of the
    // player interface can be set through this method.
    return call(busName, kPlayerPath, kPropertiesInterface, QStringLiteral("Set"),
                {kPlayerInterface, name, QVariant::fromValue(QDBusVariant(value))})
        .has_value();
}

bool MprisBus::callPlayer(const QString &busName, const QString &method,
                          const QVariantList &arguments) const
{
    return call(busName, kPlayerPath, kPlayerInterface, method, arguments).has_value();
}
