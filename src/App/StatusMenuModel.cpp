/*
 * Builds the status item's menu as a flat list of MenuItem values from a State snapshot: a
 * disabled heading, then the hide toggle, the window, update, tour and feedback items, and quit,
 * split into groups by separators.
 */
#include "App/StatusMenuModel.h"

namespace {

MenuItem item(const QString &title, const char *action, const char *shortcut, const char *symbol,
              bool enabled = true, bool checked = false)
{
    MenuItem m;
    m.title = title;
    // An empty shortcut string such as "" gives an empty field, which is how items without a key
    // are built.
    m.actionId = QLatin1String(action);
    m.shortcut = QLatin1String(shortcut);
    m.symbol = QLatin1String(symbol);
    m.enabled = enabled;
    m.checked = checked;
    return m;
}

} // namespace

QList<MenuItem> StatusMenuModel::build(const State &state)
{
    MenuItem heading;
    // For version "1.2" the title reads "Vorel 1.2 — beta".
    heading.title = QStringLiteral("Vorel ") + state.version + QStringLiteral(" \u2014 beta");
    heading.enabled = false;

    return {
        heading,
        MenuItem::separatorItem(),
        item(QStringLiteral("Hide the island"), "toggleHidden", "Ctrl+H", "eye.slash", true,
             state.islandHidden),
        MenuItem::separatorItem(),
        item(QStringLiteral("Settings"), "openSettings", "Ctrl+,", "gearshape"),
        item(QStringLiteral("Check for updates\u2026"), "checkForUpdates", "", "arrow.down.circle",
             state.canCheckForUpdates),
        item(QStringLiteral("Welcome tour"), "showOnboarding", "", "sparkles"),
        item(QStringLiteral("Rate & send feedback"), "showFeedback", "", "star.bubble"),
        MenuItem::separatorItem(),
        item(QStringLiteral("Quit Vorel"), "quit", "Ctrl+Q", "power"),
    };
}
