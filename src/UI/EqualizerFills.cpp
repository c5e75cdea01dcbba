/*
 * Turns three bar heights into the nine fills drawn on each step and gives each fill its colour.
 * Both the rectangle-node path and the raster-node path draw from these fills.
 */
#include "UI/EqualizerFills.h"

#include "UI/ControlMetrics.h"

#include <algorithm>
#include <cmath>

std::array<EqualizerFill, kEqualizerFillCount> equalizerFills(const std::array<int, 3> &heights,
                                                              double frameHeight)
{
    static const ControlMetrics metrics;
    const double barWidth = metrics.equalizerBarWidth();
    const double pitch = barWidth + metrics.equalizerSpacing();
    std::array<EqualizerFill, kEqualizerFillCount> fills;
    for (int bar = 0; bar < 3; ++bar) {
        const double h = heights[bar];
        // Centred on whole points, as an anchored item is.
        const double top = std::round((frameHeight - h) / 2);
        const double left = bar * pitch;
        // The corner fill comes first so that the two solid fills paint over it everywhere but the
        // four corner points. max(0, ...) keeps a bar shorter than 2 points from getting a
        // negative size.
        fills[3 * bar] = {QRectF(left, top, barWidth, h), true};
        fills[3 * bar + 1] = {QRectF(left, top + 1, barWidth, std::max(0.0, h - 2)), false};
        fills[3 * bar + 2] = {QRectF(left + 1, top, std::max(0.0, barWidth - 2), h), false};
    }
    return fills;
}

QColor equalizerFillColor(const EqualizerFill &fill, const QColor &tint)
{
    if (!fill.corner)
        return tint;
    QColor corners = tint;
    // This multiplies the tint's own alpha: an opaque tint gives 0.79, and a tint at 0.5 gives
    // 0.395.
    corners.setAlphaF(float(tint.alphaF() * kEqualizerCornerCoverage));
    return corners;
}
