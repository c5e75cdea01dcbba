#include "UI/Island/IslandSurround.h"

#include "Core/NotchPanel.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <array>
#include <cmath>

namespace {

// One band of the window outside the outline. Each band is a node of its own so that a frame
// that repaints only inside the island (a playing equaliser) touches none of them: the raster
// renderer sends a drawn node's whole rectangle to the screen.
class SurroundBand : public QSGRenderNode {
public:
    explicit SurroundBand(QQuickWindow *window) : m_window(window) {}

    QRectF band;        // in the item's coordinates
    QRectF outline;     // the island's rectangle, in the item's coordinates
    double radius = 0;  // of its bottom corners
    std::shared_ptr<const SoftGlow::Picture> shadow;
    QPointF shadowOffset; // of the shadow item, in the item's coordinates
    QColor background;    // the window's, which every frame starts from

    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return band; }

    void render(const RenderState *state) override
    {
        auto *painter = static_cast<QPainter *>(
            m_window->rendererInterface()->getResource(m_window, QSGRendererInterface::PainterResource));
        const QRegion *repainted = state->clipRegion();
        // Only what this frame repaints; an empty region is nothing, not everything.
        if (!painter || !repainted || repainted->isEmpty())
            return;
        const QTransform toWindow = matrix()->toTransform();
        const double scale = std::sqrt(std::abs(toWindow.determinant()));
        const QRegion inside = NotchPanel::outlineRegion(toWindow.mapRect(outline), radius * scale);
        // The island's antialiased edge reaches a pixel past the whole pixels of its outline.
        QRegion kept = inside;
        for (const QPoint step : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, 1), QPoint(0, -1)})
            kept += inside.translated(step);
        const QRegion area = repainted->subtracted(kept).intersected(toWindow.mapRect(band).toAlignedRect());
        if (area.isEmpty())
            return;
        painter->save();
        painter->setTransform(QTransform());
        painter->setClipRegion(area);
        painter->setOpacity(1);
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        painter->fillRect(area.boundingRect(), background);
        if (shadow && !shadow->image.isNull()) {
            painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter->setTransform(toWindow);
            painter->drawImage(shadow->rect.translated(shadowOffset), shadow->image);
        }
        painter->restore();
    }

private:
    QQuickWindow *m_window;
};

struct SurroundNode : QSGNode {
    std::array<SurroundBand *, 5> bands{};
};

} // namespace

IslandSurround::IslandSurround(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

void IslandSurround::setShadow(SoftGlow *shadow)
{
    if (shadow == m_shadow)
        return;
    for (const QMetaObject::Connection &c : std::as_const(m_shadowWatch))
        disconnect(c);
    m_shadowWatch.clear();
    m_shadow = shadow;
    if (shadow) {
        // Where the shadow lies and whether it shows are read as the scene is synchronised.
        for (auto signal : {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::visibleChanged})
            m_shadowWatch.append(connect(shadow, signal, this, &QQuickItem::update));
        m_shadowWatch.append(connect(shadow, &SoftGlow::lookChanged, this, &QQuickItem::update));
    }
    update();
    Q_EMIT shadowChanged();
}

void IslandSurround::setRadius(double radius)
{
    if (!std::isfinite(radius))
        radius = 0;
    if (radius == m_radius)
        return;
    m_radius = radius;
    update();
    Q_EMIT radiusChanged();
}

void IslandSurround::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    update();
}

QSGNode *IslandSurround::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    QQuickWindow *w = window();
    // Other renderers draw every frame whole.
    if (!w || w->rendererInterface()->graphicsApi() != QSGRendererInterface::Software) {
        delete old;
        return nullptr;
    }
    auto *node = static_cast<SurroundNode *>(old);
    if (!node) {
        node = new SurroundNode;
        for (SurroundBand *&band : node->bands) {
            band = new SurroundBand(w);
            node->appendChildNode(band);
        }
    }
    const double width = this->width();
    const double height = this->height();
    const double r = std::clamp(m_radius, 0.0, std::max(0.0, std::min(width / 2, height)));
    const QRectF all = mapRectFromScene(QRectF(0, 0, w->width(), w->height()));
    const std::array<QRectF, 5> bands{
        QRectF(QPointF(all.left(), all.top()), QPointF(0, all.bottom())),
        QRectF(QPointF(width, all.top()), QPointF(all.right(), all.bottom())),
        QRectF(QPointF(0, height), QPointF(width, all.bottom())),
        QRectF(0, height - r, r, r),
        QRectF(width - r, height - r, r, r),
    };
    const bool shadowShown = m_shadow && m_shadow->isVisible();
    const QPointF shadowOffset = m_shadow ? mapFromItem(m_shadow, QPointF(0, 0)) : QPointF();
    for (std::size_t i = 0; i < bands.size(); ++i) {
        SurroundBand *band = node->bands[i];
        band->band = bands[i].isValid() ? bands[i] : QRectF();
        band->outline = QRectF(0, 0, width, height);
        band->radius = r;
        band->shadow = shadowShown ? m_shadow->picture() : nullptr;
        band->shadowOffset = shadowOffset;
        band->background = w->color();
        band->markDirty(QSGNode::DirtyMaterial);
    }
    return node;
}
