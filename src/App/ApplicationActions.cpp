/*
 * A fixed table of the application's actions, searched by name to find the status-menu action each
 * one runs.
 */
#include "App/ApplicationActions.h"

namespace ApplicationActions {

const QList<Action> &all()
{
    // Built on the first call and kept, so callers get a reference that stays good for the
    // process's life.
    static const QList<Action> actions{
        {QStringLiteral("settings"), QStringLiteral("openSettings"), QStringLiteral("Settings")},
        {QStringLiteral("welcome-tour"), QStringLiteral("showOnboarding"), QStringLiteral("Welcome tour")},
        {QStringLiteral("feedback"), QStringLiteral("showFeedback"), QStringLiteral("Rate & send feedback")},
        {QStringLiteral("toggle-island"), QStringLiteral("toggleHidden"), QStringLiteral("Hide the island")},
        {QStringLiteral("quit"), QStringLiteral("quit"), QStringLiteral("Quit Vorel")},
    };
    return actions;
}

QString menuActionFor(const QString &name)
{
    // A linear search: "toggle-island" gives "toggleHidden", and a name not in the table gives an
    // empty string, which callers take as unknown.
    for (const Action &a : all()) {
        if (a.name == name)
            return a.menuAction;
    }
    return {};
}

} // namespace ApplicationActions
