/*
 * Holds the island's single tooltip. show() hands it to an owner and records the text and the
 * owner's scene rectangle. It also watches that owner for being hidden or destroyed. hide() and
 * both watches end in clear(), which drops the connections and the state.
 */
#include "UI/Island/IslandToolTips.h"

void IslandToolTips::show(QQuickItem *owner, const QString &text)
{
    if (!owner || text.isEmpty() || !owner->isVisible()) {
        hide(owner);
        return;
    }
    const QRectF rect = owner->mapRectToScene(owner->boundingRect());
    // A repeat request with the same owner, text and scene rectangle emits nothing.
    if (owner == m_owner && text == m_text && rect == m_ownerRect)
        return;
    if (owner != m_owner) {
        disconnect(m_visibility);
        disconnect(m_destroyed);
        m_owner = owner;
        m_visibility = connect(owner, &QQuickItem::visibleChanged, this, [this] {
            if (m_owner && !m_owner->isVisible())
                clear();
        });
        m_destroyed = connect(owner, &QObject::destroyed, this, &IslandToolTips::clear);
    }
    m_text = text;
    m_ownerRect = rect;
    Q_EMIT changed();
}

void IslandToolTips::hide(QQuickItem *owner)
{
    if (owner && owner == m_owner)
        clear();
}

void IslandToolTips::clear()
{
    disconnect(m_visibility);
    disconnect(m_destroyed);
    // changed() fires only when something was held, so clearing twice signals once.
    const bool wasShown = !m_text.isEmpty() || m_owner;
    m_owner = nullptr;
    m_text.clear();
    m_ownerRect = {};
    if (wasShown)
        Q_EMIT changed();
}
