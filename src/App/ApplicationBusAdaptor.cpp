#include "App/ApplicationBusAdaptor.h"

#include "App/ApplicationActions.h"
#include "Core/DebugTrace.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusReply>
#include <QTimer>

#include <unistd.h>

ApplicationBusAdaptor::ApplicationBusAdaptor(std::function<void()> activate,
                                             std::function<void(const QString &)> runAction,
                                             QObject *parent)
    : QObject(parent), m_activate(std::move(activate)), m_runAction(std::move(runAction))
{
}

bool ApplicationBusAdaptor::callerIsUs()
{
    if (!calledFromDBus())
        return true;
    // A session bus is the user's own, but a bus opened to other users (or a system bus)
    // must not let anyone else drive the application.
    QDBusConnectionInterface *bus = connection().interface();
    const QDBusReply<uint> uid = bus ? bus->serviceUid(message().service()) : QDBusReply<uint>();
    if (uid.isValid() && uid.value() == ::getuid())
        return true;
    sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Not the owner of this application"));
    return false;
}

void ApplicationBusAdaptor::Activate(const QVariantMap &)
{
    if (!callerIsUs())
        return;
    vorelDbg(QStringLiteral("application: activated"));
    // Reply first: the window comes up on the next turn, not inside the bus call.
    QTimer::singleShot(0, this, [this] {
        if (m_activate)
            m_activate();
    });
}

void ApplicationBusAdaptor::Open(const QStringList &, const QVariantMap &platformData)
{
    Activate(platformData);
}

void ApplicationBusAdaptor::ActivateAction(const QString &actionName, const QVariantList &,
                                           const QVariantMap &)
{
    if (!callerIsUs())
        return;
    const QString menuAction = ApplicationActions::menuActionFor(actionName);
    if (menuAction.isEmpty()) {
        sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("No such action"));
        return;
    }
    vorelDbg(QStringLiteral("application: action ") + actionName);
    QTimer::singleShot(0, this, [this, menuAction] {
        if (m_runAction)
            m_runAction(menuAction);
    });
}
