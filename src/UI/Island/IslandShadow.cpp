#include "UI/Island/IslandShadow.h"

#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int arcSteps = 8;
constexpr int outlinePoints = 2 + 2 * (arcSteps + 1);

// Outlines at these offsets (in blur units, outward) carry these parts of the colour's alpha:
// the edge profile of a Gaussian blur whose standard deviation is a third of the blur radius,
// so the shadow fades out at the blur radius.
constexpr std::array<double, 5> offsets{-1.0 / 3, 0.0, 1.0 / 3, 2.0 / 3, 1.0};
constexpr std::array<double, 5> alphas{0.84, 0.5, 0.16, 0.023, 0.0};

} // namespace

IslandShadow::IslandShadow(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

void IslandShadow::setRadius(double radius)
{
    radius = std::isfinite(radius) ? std::max(radius, 0.0) : 0.0;
    if (radius == m_radius)
        return;
    m_radius = radius;
    update();
    Q_EMIT lookChanged();
}

void IslandShadow::setBlur(double blur)
{
    blur = std::isfinite(blur) ? std::max(blur, 0.0) : 0.0;
    if (blur == m_blur)
        return;
    m_blur = blur;
    update();
    Q_EMIT lookChanged();
}

void IslandShadow::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
    Q_EMIT lookChanged();
}

void IslandShadow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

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

QSGNode *IslandShadow::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    const QSizeF box = size();
    if (m_color.alpha() == 0 || m_blur <= 0 || box.isEmpty() || !std::isfinite(box.width())
        || !std::isfinite(box.height())) {
        delete old;
        return nullptr;
    }
    auto *node = static_cast<QSGGeometryNode *>(old);
    constexpr int rings = int(offsets.size());
    constexpr int vertexCount = 1 + rings * outlinePoints;
    constexpr int indexCount = 3 * outlinePoints + 6 * outlinePoints * (rings - 1);
    if (!node) {
        node = new QSGGeometryNode;
        auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(),
                                         vertexCount, indexCount,
                                         QSGGeometry::UnsignedShortType);
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        node->setGeometry(geometry);
        node->setFlag(QSGNode::OwnsGeometry);
        node->setMaterial(new QSGVertexColorMaterial);
        node->setFlag(QSGNode::OwnsMaterial);

        // The indices never change: a fan inside the innermost outline, then quads between
        // each outline and the next.
        quint16 *index = geometry->indexDataAsUShort();
        for (int i = 0; i < outlinePoints; ++i) {
            *index++ = 0;
            *index++ = quint16(1 + i);
            *index++ = quint16(1 + (i + 1) % outlinePoints);
        }
        for (int ring = 0; ring + 1 < rings; ++ring) {
            const int inner = 1 + ring * outlinePoints;
            const int outer = inner + outlinePoints;
            for (int i = 0; i < outlinePoints; ++i) {
                const int j = (i + 1) % outlinePoints;
                *index++ = quint16(inner + i);
                *index++ = quint16(outer + i);
                *index++ = quint16(outer + j);
                *index++ = quint16(inner + i);
                *index++ = quint16(outer + j);
                *index++ = quint16(inner + j);
            }
        }
    }

    // Premultiplied, as the material expects.
    auto colour = [this](double part) {
        const double a = m_color.alphaF() * part;
        return std::array<uchar, 4>{uchar(std::lround(m_color.redF() * a * 255)),
                                    uchar(std::lround(m_color.greenF() * a * 255)),
                                    uchar(std::lround(m_color.blueF() * a * 255)),
                                    uchar(std::lround(a * 255))};
    };
    QSGGeometry::ColoredPoint2D *v = node->geometry()->vertexDataAsColoredPoint2D();
    const auto centre = colour(1.0);
    v[0].set(float(box.width() / 2), float(box.height() / 2), centre[0], centre[1], centre[2],
             centre[3]);
    int k = 1;
    for (int ring = 0; ring < rings; ++ring) {
        const QPolygonF line = outline(box, m_radius, offsets[ring] * m_blur);
        const auto c = colour(alphas[ring]);
        for (const QPointF &p : line)
            v[k++].set(float(p.x()), float(p.y()), c[0], c[1], c[2], c[3]);
    }
    node->markDirty(QSGNode::DirtyGeometry | QSGNode::DirtyMaterial);
    return node;
}
