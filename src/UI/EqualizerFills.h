#pragma once

#include <QColor>
#include <QRectF>

#include <array>

// The fills that draw the equaliser's three bars, back to front, in the item's coordinates.
// Each bar is three rectangles: its 1-point rounding drawn with plain fills. The first covers
// the whole bar at `kEqualizerCornerCoverage` of the tint (what a radius of 1 leaves of the four
// corner points, about 79 %), the other two are solid and cover all of it but those corners.
// It looks the same at this size and costs a fraction of a rounded outline drawn on every step.
struct EqualizerFill {
    QRectF rect;
    bool corner = false;  // drawn at kEqualizerCornerCoverage of the tint; else solid

    friend bool operator==(const EqualizerFill &, const EqualizerFill &) = default;
};

inline constexpr double kEqualizerCornerCoverage = 0.79;
inline constexpr int kEqualizerFillCount = 9;

// The fills for bars of `heights` whole points, each centred on whole points in a frame
// `frameHeight` high.
std::array<EqualizerFill, kEqualizerFillCount> equalizerFills(const std::array<int, 3> &heights,
                                                              double frameHeight);

// The colour a fill of the bars is drawn in, for bars tinted `tint`.
QColor equalizerFillColor(const EqualizerFill &fill, const QColor &tint);
