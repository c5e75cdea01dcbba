#include "UI/EqualizerRasterNode.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <cmath>

namespace {

bool isWhole(double value)
{
    return std::abs(value - std::round(value)) < 1e-6;
}

// Whether `toDevice` keeps the bars' whole-point sizes whole pixels: then each fill can be
// snapped to the pixel grid (edges rounded to the nearest pixel, as a graphics card fills a
// rectangle) and stays as wide as it is, 3 pixels a bar wherever the layout puts the bars.
// Otherwise (a fractional scale, a hover's zoom) the fills are antialiased.
bool keepsWholePixelSizes(const QTransform &toDevice)
{
    return toDevice.type() <= QTransform::TxScale && isWhole(toDevice.m11()) && isWhole(toDevice.m22());
}

} // namespace

void EqualizerRasterNode::setBars(const std::array<EqualizerFill, kEqualizerFillCount> &fills,
                                  const QColor &tint, const QRectF &frame)
{
    QRectF bounds = frame;
    for (const EqualizerFill &fill : fills)
        bounds |= fill.rect;
    if (fills == m_fills && tint == m_tint && bounds == m_bounds)
        return;
    m_fills = fills;
    m_tint = tint;
    m_bounds = bounds;
    markDirty(QSGNode::DirtyMaterial);
}

void EqualizerRasterNode::render(const RenderState *state)
{
    auto *painter = static_cast<QPainter *>(
        m_window->rendererInterface()->getResource(m_window, QSGRendererInterface::PainterResource));
    const QRegion *repainted = state->clipRegion();
    // Only what this frame repaints; an empty region is nothing, not everything.
    if (!painter || !repainted || repainted->isEmpty())
        return;
    // The renderer saves the painter's state before this and restores it after.
    painter->setClipRegion(*repainted, Qt::ReplaceClip);  // in the window's coordinates
    painter->setTransform(matrix()->toTransform());
    painter->setOpacity(inheritedOpacity());
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->setRenderHint(QPainter::Antialiasing, !keepsWholePixelSizes(painter->deviceTransform()));
    for (const EqualizerFill &fill : m_fills) {
        if (!fill.rect.isEmpty())
            painter->fillRect(fill.rect, equalizerFillColor(fill, m_tint));
    }
}
