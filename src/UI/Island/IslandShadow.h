#pragma once

#include "UI/SoftGlow.h"

#include <QPolygonF>
#include <QtQml/qqmlregistration.h>

// The island's shadow: the island's outline (square top corners, rounded bottom ones) in the
// shadow colour, its edge blurred. As any SoftGlow, the item is larger than the island by the
// blur on every side; `radius` is that of the island's two bottom corners.
class IslandShadow : public SoftGlow {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit IslandShadow(QQuickItem *parent = nullptr);

    // The island's outline of size grown outward by offset (shrunk when negative): the
    // same number of points for every offset, clockwise from the top-left corner, so outlines
    // of different offsets pair point by point.
    static QPolygonF outline(const QSizeF &size, double radius, double offset);
};
