#pragma once

#include "UI/SoftGlow.h"

#include <QtQml/qqmlregistration.h>

// The island's shadow: the island's outline (square top corners, rounded bottom ones) in the
// shadow colour, its edge blurred. As any SoftGlow, the item is larger than the island by the
// blur on every side; `radius` is that of the island's two bottom corners.
class IslandShadow : public SoftGlow {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit IslandShadow(QQuickItem *parent = nullptr);
};
