#include "UI/Island/IslandHoverArea.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QQuickWindow>

IslandHoverArea::IslandHoverArea(QQuickItem *parent) : QQuickItem(parent)
{
    setAcceptHoverEvents(false);
    setAcceptedMouseButtons(Qt::NoButton);
    connect(this, &QQuickItem::scaleChanged, this, &IslandHoverArea::reevaluateSoon);
    connect(this, &QQuickItem::visibleChanged, this, &IslandHoverArea::reevaluateSoon);
}

void IslandHoverArea::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        watch(value.window);
}

void IslandHoverArea::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    reevaluateSoon();
}

// A change of the area's own size comes from the island's state, which hover changes in
// turn: the pointer is read again one turn later, not inside the change.
void IslandHoverArea::reevaluateSoon()
{
    if (m_reevaluationQueued)
        return;
    m_reevaluationQueued = true;
    QMetaObject::invokeMethod(this, [this] {
        m_reevaluationQueued = false;
        reevaluate();
    }, Qt::QueuedConnection);
}

void IslandHoverArea::watch(QQuickWindow *window)
{
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    disconnect(m_frames);
    m_window = window;
    m_inWindow = false;
    if (m_window) {
        m_window->installEventFilter(this);
        m_frames = connect(m_window, &QQuickWindow::afterAnimating, this,
                           &IslandHoverArea::afterFrameAnimations);
    }
    reevaluate();
}

// Qt Quick's own hover can take an item that comes under a resting pointer as hovered and then
// never tell it the pointer is gone; what this area says is read from the pointer itself. A
// change found while the frame is being made is acted on one turn later.
void IslandHoverArea::afterFrameAnimations()
{
    if ((m_inWindow || m_hovered) && pointerOver() != m_hovered)
        reevaluateSoon();
}

bool IslandHoverArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        pointerAt(static_cast<QEnterEvent *>(event)->scenePosition());
        break;
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        pointerAt(static_cast<QMouseEvent *>(event)->scenePosition());
        break;
    case QEvent::Leave:
        m_inWindow = false;
        reevaluate();
        break;
    default:
        break;
    }
    return false;
}

void IslandHoverArea::pointerAt(QPointF scenePosition)
{
    m_inWindow = true;
    m_scenePosition = scenePosition;
    reevaluate();
}

bool IslandHoverArea::pointerOver() const
{
    return m_inWindow && m_window && isVisible() && contains(mapFromScene(m_scenePosition));
}

void IslandHoverArea::reevaluate()
{
    const bool over = pointerOver();
    if (over == m_hovered)
        return;
    m_hovered = over;
    Q_EMIT hoveredChanged();
}
