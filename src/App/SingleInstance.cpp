#include "App/SingleInstance.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>

QString SingleInstance::serviceName() { return QStringLiteral("org.vorel.Vorel"); }

QString SingleInstance::objectPath() { return QStringLiteral("/org/vorel/Vorel"); }

SingleInstance::Claim SingleInstance::claim(QDBusConnection bus, QObject *adaptor,
                                            const QString &action, int timeoutMs)
{
    if (!bus.isConnected() || !bus.interface())
        return {Outcome::noBus, {}};

    // The object is in place before the name is owned, so a call that arrives the moment the
    // name is ours (a launcher activating us) finds it.
    const bool exported = adaptor
        && bus.registerObject(objectPath(), adaptor, QDBusConnection::ExportAllSlots);
    // Owning the name is one atomic step on the bus: of two launches at the same moment,
    // exactly one wins. Asked directly rather than through the bus interface object, whose
    // calls wait 25 s for an answer.
    QDBusMessage request = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("RequestName"));
    constexpr uint kDoNotQueue = 0x4;
    request << serviceName() << kDoNotQueue;
    const QDBusMessage reply = bus.call(request, QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) {
        if (exported)
            bus.unregisterObject(objectPath());
        const QDBusError error(reply);
        return {Outcome::failed, error.isValid() ? error.name() + QStringLiteral(": ") + error.message()
                                                 : QStringLiteral("an answer of the wrong shape")};
    }
    constexpr uint kPrimaryOwner = 1;
    constexpr uint kAlreadyOwner = 4;
    const uint code = reply.arguments().constFirst().toUInt();
    if (code == kPrimaryOwner || code == kAlreadyOwner)
        return {Outcome::primary, {}};

    // Another process owns the name.
    if (exported)
        bus.unregisterObject(objectPath());
    QDBusMessage activate = QDBusMessage::createMethodCall(
        serviceName(), objectPath(), QStringLiteral("org.freedesktop.Application"),
        action.isEmpty() ? QStringLiteral("Activate") : QStringLiteral("ActivateAction"));
    if (action.isEmpty())
        activate << QVariantMap();
    else
        activate << action << QVariant::fromValue(QVariantList()) << QVariantMap();
    // Events keep flowing while waiting, so a caller that also serves the name (a test) can answer.
    const QDBusMessage answer = bus.call(activate, QDBus::BlockWithGui, timeoutMs);
    return {answer.type() == QDBusMessage::ReplyMessage ? Outcome::forwarded : Outcome::unreachable, {}};
}
