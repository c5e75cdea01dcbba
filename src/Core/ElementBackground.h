#pragma once

#include <QColor>
#include <QString>

// The fill behind the island's cards and tiles for an island style: a plain colour, or a
// gradient from top to bottom. The island's views and the appearance page's style cards show
// the same fills.
struct ElementBackground {
    bool isGradient = false;
    QColor color;   // plain colour; the top colour of a gradient
    QColor bottom;  // bottom colour of a gradient; equals color otherwise
    bool operator==(const ElementBackground &) const = default;

    // "graphite", "gradient"; any other style is the plain black one.
    static ElementBackground forStyle(const QString &islandStyle);
};
