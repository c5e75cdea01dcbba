/*
 * Matches a window's key presses against menu items' shortcuts and hands the matching action id to
 * a dispatch function. The bindings are fixed when the filter is built, while the dispatch can be
 * set later and replaced.
 */
#include "App/MenuShortcutFilter.h"

#include <QKeyEvent>

MenuShortcutFilter::MenuShortcutFilter(const QList<MenuItem> &items, QObject *parent)
    : QObject(parent)
{
    for (const MenuItem &item : items) {
        // Separators and items lacking a shortcut or an action bind nothing; if two items share a
        // shortcut, actionFor returns the first.
        if (!item.separator && !item.shortcut.isEmpty() && !item.actionId.isEmpty())
            m_bindings.append({QKeySequence(item.shortcut, QKeySequence::PortableText),
                               item.actionId});
    }
}

void MenuShortcutFilter::setDispatch(std::function<void(const QString &)> dispatch)
{
    m_dispatch = std::move(dispatch);
}

QString MenuShortcutFilter::actionFor(QKeyCombination key) const
{
    const QKeySequence pressed(key);
    for (const auto &[sequence, action] : m_bindings) {
        if (sequence == pressed)
            return action;
    }
    return {};
}

bool MenuShortcutFilter::eventFilter(QObject *watched, QEvent *event)
{
    // A window hands its key events on to its items; acting only where the window receives
    // them makes each press count once.
    if (event->type() != QEvent::KeyPress || !watched->isWindowType())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // A held key dispatches once per press, not once per repeat.
    if (key->isAutoRepeat())
        return false;
    const QString action = actionFor(key->keyCombination());
    // With no dispatch set, even a matching key goes on to the window.
    if (action.isEmpty() || !m_dispatch)
        return false;
    m_dispatch(action);
    return true;
}
