#pragma once

#include "App/MenuItem.h"

#include <QList>
#include <functional>

// The application menu and the Edit menu. Linux has no global menu bar to put them in, so
// they stand as plain models, and install() makes the application menu's shortcuts work in
// every window of ours. The Edit shortcuts are the text fields' own and are left to them.
class MainMenu {
public:
    using Dispatch = std::function<void(const QString &actionId)>;

    // Action ids: "about", "openSettings", "hide", "quit".
    static QList<MenuItem> appMenu(const QString &name);
    // Action ids: "undo", "redo", "cut", "copy", "paste", "selectAll".
    static QList<MenuItem> editMenu();

    // Routes the application menu's shortcuts to dispatch. Once per process; a later call
    // replaces the dispatch.
    static void install(Dispatch dispatch);
};
