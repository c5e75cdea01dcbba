/*
 * Turns fixed design numbers into the sizes QML draws, and animates the equaliser.
 * equalizerBarHeightAt delays each bar, folds the elapsed time into a rise-and-fall triangle and
 * eases it. It then scales the bar's span above rest by the reach picked for that rise.
 */
#include "UI/ControlMetrics.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

double finiteOrZero(double v)
{
    return std::isfinite(v) ? v : 0;
}

} // namespace

double ControlMetrics::artworkCornerRadius(double side) const
{
    return side * 0.25;
}

double ControlMetrics::artworkNoteSize(double side) const
{
    return side * 0.5;
}

double ControlMetrics::equalizerBarHeight(int index) const
{
    static constexpr std::array<double, 3> kHeights{14, 8, 11};
    // Any index outside 0 to 2 draws at the resting height.
    if (index < 0 || index >= int(kHeights.size()))
        return equalizerRestHeight();
    return kHeights[std::size_t(index)];
}

double ControlMetrics::equalizerBarDelayMs(int index) const
{
    return std::max(index, 0) * 130.0;
}

double ControlMetrics::equalizerRiseReach(int index, double rise) const
{
    static constexpr std::array<double, 5> kFirst{1.0, 0.6, 0.85, 0.7, 0.95};
    static constexpr std::array<double, 3> kSecond{1.0, 0.55, 0.8};
    static constexpr std::array<double, 4> kThird{1.0, 0.7, 0.9, 0.6};
    // A non-finite or negative rise counts as the first; for example, rise 7 on bar 0 picks 7 mod
    // 5 = 2, a reach of 0.85.
    const double number = std::isfinite(rise) ? std::max(std::floor(rise), 0.0) : 0.0;
    const auto pick = [number](const auto &reaches) {
        return reaches[std::size_t(std::fmod(number, double(reaches.size())))];
    };
    switch (index) {
    case 0: return pick(kFirst);
    case 1: return pick(kSecond);
    case 2: return pick(kThird);
    default: return 1.0;
    }
}

double ControlMetrics::equalizerBarHeightAt(int index, double elapsedMs) const
{
    const double rest = equalizerRestHeight();
    const double t = elapsedMs - equalizerBarDelayMs(index);
    if (!std::isfinite(t) || t <= 0)
        return rest;
    const double swing = equalizerSwingMs();
    // Bar 0 at 600 ms: t = 600, p = 1.5, u = 0.5, eased = 0.5, rise 0 with reach 1, so the height
    // is 4 + 10 × 0.5 = 9 points.
    const double p = std::fmod(t, 2 * swing) / swing;  // 0..2: up, then down
    const double u = p <= 1 ? p : 2 - p;
    const double eased = u < 0.5 ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
    const double reach = equalizerRiseReach(index, std::floor(t / (2 * swing)));
    return rest + (equalizerBarHeight(index) - rest) * reach * eased;
}

double ControlMetrics::controlButtonSide(double symbolSize) const
{
    return symbolSize + 12;
}

double ControlMetrics::controlButtonScale(bool pressed, bool hovering) const
{
    if (pressed)
        return 0.8;
    return hovering ? 1.18 : 1.0;
}

double ControlMetrics::controlButtonGlowOpacity(bool hovering) const
{
    return hovering ? 0.4 : 0;
}

double ControlMetrics::sliderFillWidth(double width, double value) const
{
    // A negative width or value would give a negative fill, which is clamped to 0.
    return std::max(0.0, finiteOrZero(width * finiteOrZero(value)));
}

double ControlMetrics::sliderThumbDiameter(bool dragging) const
{
    return dragging ? 13 : 9;
}

double ControlMetrics::sliderThumbX(double width, double value, bool dragging) const
{
    // Not clamped: width 100 at value 0.5, not dragging, gives 50 − 4.5 = 45.5, and at value 0 the
    // thumb starts 4.5 left of the track.
    return finiteOrZero(width * finiteOrZero(value)) - sliderThumbDiameter(dragging) / 2;
}
