/*
 * Maps an island style name to its card fill: "graphite" is flat white at 11% alpha, "gradient"
 * fades from 15% to 4%, and any other name is flat white at 6%.
 */
#include "Core/ElementBackground.h"

ElementBackground ElementBackground::forStyle(const QString &islandStyle)
{
    if (islandStyle == QLatin1String("graphite")) {
        const QColor c = QColor::fromRgbF(1, 1, 1, 0.11f);
        return {false, c, c};
    }
    if (islandStyle == QLatin1String("gradient"))
        return {true, QColor::fromRgbF(1, 1, 1, 0.15f), QColor::fromRgbF(1, 1, 1, 0.04f)};
    const QColor c = QColor::fromRgbF(1, 1, 1, 0.06f);
    return {false, c, c};
}
