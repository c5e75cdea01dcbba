#include "UI/EqualizerSteps.h"

#include "UI/ControlMetrics.h"

#include <QQuickWindow>
#include <QSGRectangleNode>

#include <cmath>

namespace {

// Each bar is three rectangles: its 1-point rounding drawn with plain fills. The four corner
// points are what a radius of 1 leaves of them (about 79 % covered), the rest is solid. It
// looks the same at this size and costs a fraction of a rounded outline drawn on every step.
constexpr int kFillsPerBar = 3;
constexpr double kCornerCoverage = 0.79;

// The bars' sizes and curve: constants, read on every step, so one instance serves them all.
const ControlMetrics &barMetrics()
{
    static const ControlMetrics metrics;
    return metrics;
}

} // namespace

EqualizerSteps::EqualizerSteps(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    const ControlMetrics &metrics = barMetrics();
    setImplicitWidth(3 * metrics.equalizerBarWidth() + 2 * metrics.equalizerSpacing());
    setImplicitHeight(metrics.equalizerHeight());
    m_clock.setStepMs(metrics.equalizerStepMs());
    m_heights = heightsAt(0);
    connect(&m_clock, &StepClock::elapsedMsChanged, this, &EqualizerSteps::step);
    connect(&m_clock, &StepClock::runningChanged, this, &EqualizerSteps::runningChanged);
}

std::array<int, 3> EqualizerSteps::heightsAt(double elapsedMs)
{
    const ControlMetrics &metrics = barMetrics();
    const int stepMs = metrics.equalizerStepMs();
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
    if (next == m_heights)
        return;
    m_heights = next;
    update();
}

void EqualizerSteps::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode *EqualizerSteps::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    QQuickWindow *shown = window();
    if (!shown)
        return oldNode;
    QSGNode *root = oldNode;
    if (!root) {
        root = new QSGNode;
        for (int i = 0; i < 3 * kFillsPerBar; ++i) {
            QSGRectangleNode *fill = shown->createRectangleNode();
            fill->setFlag(QSGNode::OwnedByParent);
            root->appendChildNode(fill);
        }
    }
    const ControlMetrics &metrics = barMetrics();
    const double barWidth = metrics.equalizerBarWidth();
    const double pitch = barWidth + metrics.equalizerSpacing();
    QColor corners = m_tint;
    corners.setAlphaF(float(m_tint.alphaF() * kCornerCoverage));

    // Only what changed is set, so a step marks just the bars that moved.
    const auto place = [](QSGNode *node, const QRectF &rect, const QColor &color) {
        auto *fill = static_cast<QSGRectangleNode *>(node);
        if (fill->rect() != rect)
            fill->setRect(rect);
        if (fill->color() != color)
            fill->setColor(color);
    };
    QSGNode *node = root->firstChild();
    for (int bar = 0; bar < 3; ++bar) {
        const double h = m_heights[bar];
        // Centred on whole points, as an anchored item is.
        const double top = std::round((height() - h) / 2);
        const double left = bar * pitch;
        place(node, QRectF(left, top, barWidth, h), corners);
        node = node->nextSibling();
        place(node, QRectF(left, top + 1, barWidth, std::max(0.0, h - 2)), m_tint);
        node = node->nextSibling();
        place(node, QRectF(left + 1, top, std::max(0.0, barWidth - 2), h), m_tint);
        node = node->nextSibling();
    }
    return root;
}
