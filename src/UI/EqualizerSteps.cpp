/*
 * Provides a Qt Quick item that recomputes its bar heights on each StepClock tick and asks for a
 * repaint only when a rounded height changes. Tint changes and size changes also call update.
 * updatePaintNode builds either one EqualizerRasterNode for the software renderer or a plain root
 * with nine rectangle children. Both kinds are fed from equalizerFills, and the children are
 * created and walked in the same order as the fills. Starting and stopping are left to the clock.
 */
#include "UI/EqualizerSteps.h"

#include "UI/ControlMetrics.h"
#include "UI/EqualizerFills.h"
#include "UI/EqualizerRasterNode.h"

#include <QQuickWindow>
#include <QSGRectangleNode>
#include <QSGRendererInterface>

#include <cmath>

namespace {

// The bars' sizes and curve: constants, read on every step, so one instance serves them all.
const ControlMetrics &barMetrics()
{
    // Built once, on first use; function-local static initialisation is thread-safe.
    static const ControlMetrics metrics;
    return metrics;
}

} // namespace

EqualizerSteps::EqualizerSteps(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    const ControlMetrics &metrics = barMetrics();
    // The implicit width is three bars plus the two gaps between them.
    setImplicitWidth(3 * metrics.equalizerBarWidth() + 2 * metrics.equalizerSpacing());
    setImplicitHeight(metrics.equalizerHeight());
    m_clock.setStepMs(metrics.equalizerStepMs());
    // This seeds the resting heights, so the first paint before any tick shows still bars.
    m_heights = heightsAt(0);
    connect(&m_clock, &StepClock::elapsedMsChanged, this, &EqualizerSteps::step);
    connect(&m_clock, &StepClock::runningChanged, this, &EqualizerSteps::runningChanged);
}

std::array<int, 3> EqualizerSteps::heightsAt(double elapsedMs)
{
    const ControlMetrics &metrics = barMetrics();
    const int stepMs = metrics.equalizerStepMs();
    // This snaps time to the clock's step. With a 100 ms step, 149 reads as 100 and 150 reads as
    // 200. A non-finite time reads as 0.
    const double stepped = std::isfinite(elapsedMs) ? std::round(elapsedMs / stepMs) * stepMs : 0;
    std::array<int, 3> heights{};
    for (int bar = 0; bar < 3; ++bar)
        heights[bar] = int(std::lround(metrics.equalizerBarHeightAt(bar, stepped)));
    return heights;
}

void EqualizerSteps::setTint(const QColor &tint)
{
    if (m_tint == tint)
        return;
    m_tint = tint;
    update();
    emit tintChanged();
}

void EqualizerSteps::setRunning(bool running)
{
    m_clock.setRunning(running);
}

void EqualizerSteps::step()
{
    const std::array<int, 3> next = heightsAt(m_clock.elapsedMs());
    // A tick that rounds to the same heights schedules no paint.
    if (next == m_heights)
        return;
    m_heights = next;
    update();
}

void EqualizerSteps::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Height feeds the centring in equalizerFills, so a resize must redraw even when the heights
    // stay the same.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode *EqualizerSteps::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    QQuickWindow *shown = window();
    // Without a window there is no renderer to ask, so the existing node is kept.
    if (!shown)
        return oldNode;
    const auto fills = equalizerFills(m_heights, height());
    // A window keeps its renderer, so the node it was given first is the kind it keeps.
    if (shown->rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
        // This cast depends on the window keeping its renderer, so an existing node here is always
        // a raster node.
        auto *bars = static_cast<EqualizerRasterNode *>(oldNode);
        if (!bars)
            bars = new EqualizerRasterNode(shown);
        bars->setBars(fills, m_tint, QRectF(0, 0, width(), height()));
        return bars;
    }

    QSGNode *root = oldNode;
    if (!root) {
        root = new QSGNode;
        // Each child is owned by the root and is freed with it. The loop creates exactly
        // kEqualizerFillCount children, which the walk below depends on.
        for (int i = 0; i < kEqualizerFillCount; ++i) {
            QSGRectangleNode *fill = shown->createRectangleNode();
            fill->setFlag(QSGNode::OwnedByParent);
            root->appendChildNode(fill);
        }
    }
    // Only what changed is set, so a step marks just the bars that moved.
    QSGNode *node = root->firstChild();
    // The walk steps through the children in the same order as the fills.
    for (const EqualizerFill &fill : fills) {
        auto *rectangle = static_cast<QSGRectangleNode *>(node);
        const QColor color = equalizerFillColor(fill, m_tint);
        if (rectangle->rect() != fill.rect)
            rectangle->setRect(fill.rect);
        if (rectangle->color() != color)
            rectangle->setColor(color);
        node = node->nextSibling();
    }
    return root;
}
