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

SingleInstance::Launch SingleInstance::launch(QDBusConnection bus, QObject *adaptor, const QString &lockPath,
                                              const QString &action, int timeoutMs)
{
    const Claim claim = SingleInstance::claim(bus, adaptor, action, timeoutMs);
    switch (claim.outcome) {
    case Outcome::forwarded:
        return {Verdict::handedOver, claim.outcome, {}, nullptr};
    case Outcome::unreachable:
        return {Verdict::end, claim.outcome, QStringLiteral("Vorel is already running but does not answer."), nullptr};
    case Outcome::primary:
    case Outcome::noBus:
    case Outcome::failed:
        break;
    }

    // Taken only by a launch that would run, and kept while it runs: whoever holds it is the island.
    auto lock = std::make_unique<InstanceLock>(lockPath);
    const QString busProblem = claim.outcome == Outcome::noBus
        ? QStringLiteral("there is no session bus")
        : QStringLiteral("the session bus does not grant its name (%1)").arg(claim.error);
    switch (lock->state()) {
    case InstanceLock::State::taken:
        // Should the bus grant the name late, a second launch finds the island there.
        if (claim.outcome == Outcome::failed && adaptor)
            bus.registerObject(objectPath(), adaptor, QDBusConnection::ExportAllSlots);
        return {Verdict::run, claim.outcome, {}, std::move(lock)};
    case InstanceLock::State::heldElsewhere:
        if (claim.outcome == Outcome::primary) {
            // An island that started without the bus: it answers nothing there.
            bus.unregisterObject(objectPath());
            bus.send(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                    QStringLiteral("/org/freedesktop/DBus"),
                                                    QStringLiteral("org.freedesktop.DBus"),
                                                    QStringLiteral("ReleaseName"))
                     << serviceName());
            return {Verdict::end, claim.outcome,
                    QStringLiteral("Vorel is already running without the session bus, so it cannot be asked to open."),
                    nullptr};
        }
        return {Verdict::end, claim.outcome,
                QStringLiteral("Vorel is already running, but %1, so it cannot be asked to open.").arg(busProblem),
                nullptr};
    case InstanceLock::State::unavailable:
        if (claim.outcome == Outcome::primary) {
            return {Verdict::run, claim.outcome,
                    QStringLiteral("Vorel cannot use its lock file (%1); it relies on the session bus alone.")
                        .arg(lock->error()),
                    std::move(lock)};
        }
        return {Verdict::end, claim.outcome,
                QStringLiteral("Vorel cannot tell whether it is already running: %1, and its lock file cannot be used (%2).")
                    .arg(busProblem, lock->error()),
                nullptr};
    }
    return {Verdict::end, claim.outcome, {}, nullptr};
}
