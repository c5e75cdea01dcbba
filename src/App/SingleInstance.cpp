#include "App/SingleInstance.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

QString SingleInstance::serviceName() { return QStringLiteral("org.vorel.Vorel"); }

QString SingleInstance::objectPath() { return QStringLiteral("/org/vorel/Vorel"); }

SingleInstance::Outcome SingleInstance::claim(QDBusConnection bus, QObject *adaptor,
                                              const QString &action, int timeoutMs)
{
    if (!bus.isConnected() || !bus.interface())
        return Outcome::noBus;

    // The object is in place before the name is owned, so a call that arrives the moment the
    // name is ours (a launcher activating us) finds it.
    const bool exported = adaptor
        && bus.registerObject(objectPath(), adaptor, QDBusConnection::ExportAllSlots);
    // Owning the name is one atomic step on the bus: of two launches at the same moment,
    // exactly one wins.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus.interface()->registerService(
        serviceName(), QDBusConnectionInterface::DontQueueService,
        QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered)
        return Outcome::primary;
    if (!reply.isValid() && !bus.interface()->isServiceRegistered(serviceName()).value()) {
        // The bus refused the name without anyone holding it: nobody to hand over to.
        return Outcome::noBus;
    }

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
    return answer.type() == QDBusMessage::ReplyMessage ? Outcome::forwarded : Outcome::unreachable;
}
