/*
 * Decides how often a loop is sampled and how finely its values are rounded, treating bad input as
 * the most cautious case. stepMsFor gives 1600 × 0.5 / 2.8 ≈ 285 ms, clamped to 250. levelsFor
 * gives travel 10 at grain 0.5 as 20 levels, capped at 1000.
 */
#include "UI/FrameSteps.h"

#include <algorithm>
#include <cmath>

namespace FrameSteps {

int stepMsFor(double travel, double durationMs, double grain)
{
    if (!std::isfinite(travel) || !std::isfinite(durationMs) || !std::isfinite(grain)
        || travel <= 0 || durationMs <= 0 || grain <= 0)
        return kLongestStepMs;
    const double step = durationMs * grain / travel;
    return static_cast<int>(std::clamp(std::floor(step), double(kShortestStepMs), double(kLongestStepMs)));
}

double snapped(double value, double grain)
{
    if (!std::isfinite(value))
        return 0;
    if (!std::isfinite(grain) || grain <= 0)
        return value;
    return std::round(value / grain) * grain;
}

int levelsFor(double travel, double grain)
{
    if (!std::isfinite(travel) || !std::isfinite(grain) || grain <= 0 || travel <= grain)
        return 1;
    return static_cast<int>(std::min(std::ceil(travel / grain), 1000.0));
}

} // namespace FrameSteps
