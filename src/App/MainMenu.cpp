/*
 * Builds the application menu and the Edit menu as plain lists of MenuItem values, and makes the
 * application menu's shortcuts work through one event filter on the application object. install
 * builds that filter from appMenu on its first call only; later calls just swap the dispatch on
 * the same filter.
 */
#include "App/MainMenu.h"

#include "App/MenuShortcutFilter.h"

#include <QCoreApplication>

namespace {

// An empty shortcut string gives an item with no shortcut, which the filter then binds to nothing.
MenuItem entry(const QString &title, const char *action, const char *shortcut)
{
    MenuItem m;
    m.title = title;
    m.actionId = QLatin1String(action);
    m.shortcut = QLatin1String(shortcut);
    return m;
}

} // namespace

QList<MenuItem> MainMenu::appMenu(const QString &name)
{
    return {
        entry(QStringLiteral("About ") + name, "about", ""),
        MenuItem::separatorItem(),
        entry(QStringLiteral("Settings"), "openSettings", "Ctrl+,"),
        MenuItem::separatorItem(),
        entry(QStringLiteral("Hide ") + name, "hide", "Ctrl+H"),
        entry(QStringLiteral("Quit ") + name, "quit", "Ctrl+Q"),
    };
}

QList<MenuItem> MainMenu::editMenu()
{
    return {
        entry(QStringLiteral("Undo"), "undo", "Ctrl+Z"),
        entry(QStringLiteral("Redo"), "redo", "Ctrl+Shift+Z"),
        MenuItem::separatorItem(),
        entry(QStringLiteral("Cut"), "cut", "Ctrl+X"),
        entry(QStringLiteral("Copy"), "copy", "Ctrl+C"),
        entry(QStringLiteral("Paste"), "paste", "Ctrl+V"),
        entry(QStringLiteral("Select All"), "selectAll", "Ctrl+A"),
    };
}

void MainMenu::install(Dispatch dispatch)
{
    // Parented to the application, so the application deletes it; the static pointer only lets a
    // later call reach it again.
    static MenuShortcutFilter *filter = nullptr;
    QCoreApplication *app = QCoreApplication::instance();
    // Without an application object nothing is installed and this dispatch is dropped.
    if (!app)
        return;
    if (!filter) {
        filter = new MenuShortcutFilter(
            appMenu(QCoreApplication::applicationName()), app);
        app->installEventFilter(filter);
    }
    filter->setDispatch(std::move(dispatch));
}
