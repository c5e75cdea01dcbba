#pragma once

#include <QColor>

// Contrast between colours as the WCAG defines it (relative luminance, ratios from 1 to 21),
// and the choices that keep text readable on colours the user picked elsewhere (a calendar's).
namespace ColorContrast {

// Text reads comfortably from this ratio on.
inline constexpr double kReadable = 4.5;

double relativeLuminance(const QColor &color);
double ratio(const QColor &a, const QColor &b);
// The opaque colour of top drawn at its own alpha (times opacity) over an opaque bottom.
QColor over(const QColor &top, const QColor &bottom, double opacity = 1);
// Black or white, whichever reads better on the opaque fill; one of them always reaches
// kReadable.
QColor inkOn(const QColor &fill);
// The colour itself when it reads at minRatio on the opaque background, else the nearest mix
// of it towards white (on a dark background) or black (on a light one) that does.
QColor readableOn(const QColor &color, const QColor &background, double minRatio = kReadable);

} // namespace ColorContrast
