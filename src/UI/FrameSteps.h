#pragma once

// How often a decorative loop needs a frame, and what of its motion can be seen. A loop's curve
// and timing stay its own; these only decide when it is sampled (StepClock) and to what its
// values are rounded, so that a step that would draw the same picture draws nothing.
namespace FrameSteps {

// The finest step of a position or length drawn, in points: half a pixel on a plain screen,
// one on a doubled one.
inline constexpr double kGrain = 0.5;
// The finest step of an opacity that shows on the island's small, faint shapes.
inline constexpr double kOpacityGrain = 0.05;
// No loop is sampled faster than a 60 Hz frame nor slower than four times a second.
inline constexpr int kShortestStepMs = 17;
inline constexpr int kLongestStepMs = 250;

// The longest step at which a motion covering travel points in durationMs moves, on average,
// at most grain points a step; within [kShortestStepMs, kLongestStepMs].
int stepMsFor(double travel, double durationMs, double grain = kGrain);

// value rounded to a multiple of grain (value itself for no grain; 0 for no number).
double snapped(double value, double grain = kGrain);

// The share of a motion's travel that one grain is, as a count of steps: a value in 0..1
// moving travel points is worth drawing only on this many levels (at least 1).
int levelsFor(double travel, double grain = kGrain);

} // namespace FrameSteps
