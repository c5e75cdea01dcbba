#pragma once

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Whether the pointer is over this item, learnt from the pointer events its window receives
// rather than from the hover events Qt Quick hands out: it takes no hover itself, so the
// items under it (buttons, cards, tooltips) still get theirs, however it is stacked over them.
// It reads the pointer again whenever it moves, resizes, scales or is shown or hidden, and
// after each frame's animations while the pointer is in its window, so a layout change under a
// resting pointer counts as much as a motion, also one that carries the area's parents under
// the pointer or away from it.
class IslandHoverArea : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hovered READ hovered NOTIFY hoveredChanged)

public:
    explicit IslandHoverArea(QQuickItem *parent = nullptr);

    bool hovered() const { return m_hovered; }

Q_SIGNALS:
    void hoveredChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void watch(QQuickWindow *window);
    void pointerAt(QPointF scenePosition);
    bool pointerOver() const;
    void reevaluate();
    void reevaluateSoon();
    void afterFrameAnimations();

    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_frames;
    // The pointer's last place in the window's scene; meaningful while it is in the window.
    QPointF m_scenePosition;
    bool m_inWindow = false;
    bool m_hovered = false;
    bool m_reevaluationQueued = false;
};
