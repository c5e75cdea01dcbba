#pragma once

#include <QDBusContext>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

// The freedesktop org.freedesktop.Application interface of the running application. Activate
// and Open bring up the settings window (Vorel has no documents: Open's addresses are never
// read); ActivateAction runs one of ApplicationActions by name. A call from a connection of
// another user is refused, an unknown action is ignored, and no parameter is ever executed or
// used as a path.
class ApplicationBusAdaptor : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    // activate: what Activate and Open do; runAction: the status menu's action by its id.
    ApplicationBusAdaptor(std::function<void()> activate,
                          std::function<void(const QString &menuAction)> runAction,
                          QObject *parent = nullptr);

public Q_SLOTS:
    void Activate(const QVariantMap &platformData);
    void Open(const QStringList &uris, const QVariantMap &platformData);
    void ActivateAction(const QString &actionName, const QVariantList &parameter,
                        const QVariantMap &platformData);

private:
    bool callerIsUs();

    std::function<void()> m_activate;
    std::function<void(const QString &)> m_runAction;
};
