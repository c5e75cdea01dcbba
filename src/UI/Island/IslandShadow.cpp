#include "UI/Island/IslandShadow.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int arcSteps = 8;
constexpr int outlinePoints = 2 + 2 * (arcSteps + 1);

} // namespace

IslandShadow::IslandShadow(QQuickItem *parent) : SoftGlow(true, parent) {}

QPolygonF IslandShadow::outline(const QSizeF &size, double radius, double offset)
{
    const double w = size.width();
    const double h = size.height();
    // A shrunk outline never turns inside out.
    const double d = std::max(offset, -std::min(w, h) / 2 + 0.5);
    const double r = std::clamp(radius, 0.0, std::max(0.0, std::min(w / 2, h)));
    const double rc = std::max(r + d, 0.0);
    QPolygonF points;
    points.reserve(outlinePoints);
    points << QPointF(-d, -d) << QPointF(w + d, -d);
    const double rightX = w + d - rc;
    const double leftX = -d + rc;
    const double centreY = h + d - rc;
    for (int i = 0; i <= arcSteps; ++i) {
        const double a = M_PI / 2 * i / arcSteps;
        points << QPointF(rightX + rc * std::cos(a), centreY + rc * std::sin(a));
    }
    for (int i = 0; i <= arcSteps; ++i) {
        const double a = M_PI / 2 + M_PI / 2 * i / arcSteps;
        points << QPointF(leftX + rc * std::cos(a), centreY + rc * std::sin(a));
    }
    return points;
}
