#pragma once

#include <QList>
#include <QString>

// The status menu's actions as the desktop reaches them without a tray: the application's
// D-Bus actions (org.freedesktop.Application.ActivateAction) and the desktop entry's actions
// (a launcher's right-click menu) share these names.
namespace ApplicationActions {

struct Action {
    QString name;        // the action name on the bus and in the desktop entry
    QString menuAction;  // the status menu's action id it runs
    QString title;       // the status menu's own text
};

// settings, welcome-tour, feedback, toggle-island, quit.
const QList<Action> &all();

// The status menu action id for an application action name; empty for an unknown name.
QString menuActionFor(const QString &name);

} // namespace ApplicationActions
