#pragma once

#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

// Where the pointer rests over the island, for views inside it that react to hover.
// The island's own hover area lies over its content, and an item on top that takes hover
// keeps it from the items under it; so the island passes the pointer on here and a view
// asks whether the pointer is over itself (see ClipboardCard).
class IslandPointer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // True while the pointer is over the island.
    Q_PROPERTY(bool inside READ inside WRITE setInside NOTIFY changed)
    // The pointer's position in the island window's scene.
    Q_PROPERTY(QPointF scenePosition READ scenePosition WRITE setScenePosition NOTIFY changed)

public:
    explicit IslandPointer(QObject *parent = nullptr) : QObject(parent) {}

    bool inside() const { return m_inside; }
    void setInside(bool inside)
    {
        if (inside == m_inside)
            return;
        m_inside = inside;
        Q_EMIT changed();
    }

    QPointF scenePosition() const { return m_scenePosition; }
    void setScenePosition(QPointF position)
    {
        if (position == m_scenePosition)
            return;
        m_scenePosition = position;
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();

private:
    bool m_inside = false;
    QPointF m_scenePosition;
};
