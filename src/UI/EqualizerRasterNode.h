#pragma once

#include "UI/EqualizerFills.h"

#include <QColor>
#include <QSGRenderNode>

class QQuickWindow;

// The equaliser's bars painted straight into the raster renderer's frame. One node stands for
// the nine rectangle nodes the bars would otherwise be, each of which that renderer tracks,
// clips and blends on its own on every step. The fills are snapped to whole pixels as a graphics
// card draws rectangle nodes, without antialiasing: crisp bars 3 pixels wide where the layout
// puts the island between pixels, and a fraction of the cost of antialiased fills. Only for
// windows drawn by the raster renderer.
class EqualizerRasterNode : public QSGRenderNode {
public:
    explicit EqualizerRasterNode(QQuickWindow *window) : m_window(window) {}

    // What to draw: `fills` in the colour `tint`, within `frame` (the item's rectangle). Marks
    // the node for repainting only if something changed.
    void setBars(const std::array<EqualizerFill, kEqualizerFillCount> &fills, const QColor &tint,
                 const QRectF &frame);

    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return m_bounds; }
    void render(const RenderState *state) override;

private:
    QQuickWindow *m_window;
    std::array<EqualizerFill, kEqualizerFillCount> m_fills{};
    QColor m_tint;
    QRectF m_bounds;
};
