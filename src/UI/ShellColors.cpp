/*
 * Colour rules for text and controls by WCAG-style contrast: luminance linearises sRGB channels,
 * contrast gives a ratio from 1 to 21, and over composites a colour onto an opaque base.
 * distinctFrom is the core: it keeps a colour that already contrasts enough and otherwise walks
 * its lightness toward white or black, and the named helpers call it with their own minimum.
 */
#include "UI/ShellColors.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

double channel(double c)
{
    // Turns a gamma-encoded channel in 0...1 into linear light; below 0.04045 the curve is a
    // straight line.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

QColor withLightness(const QColor &colour, double lightness)
{
    const QColor hsl = colour.toHsl();
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), float(std::clamp(lightness, 0.0, 1.0)))
        .toRgb();
}

// The first lightness from the colour's own toward `target` (0 or 1) that stands `minimum`
// apart from the background; none when even the end does not.
std::optional<QColor> towards(const QColor &colour, const QColor &background, double minimum,
                              double target)
{
    const double from = colour.toHsl().lightnessF();
    constexpr int kSteps = 50;
    // Starts at i = 1 so the colour's own lightness is never retried: going from 0.4 toward 1, the
    // candidates are 0.412, 0.424 and so on up to 1.
    for (int i = 1; i <= kSteps; ++i) {
        const QColor candidate = withLightness(colour, from + (target - from) * i / kSteps);
        if (ShellColors::contrast(candidate, background) >= minimum)
            return candidate;
    }
    return std::nullopt;
}

} // namespace

double ShellColors::contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ShellColors::over(const QColor &top, const QColor &bottom)
{
    const QColor t = top.toRgb();
    // The result is opaque and ignores bottom's own alpha: white at alpha 0.5 over black gives
    // (0.5, 0.5, 0.5).
    const QColor b = bottom.toRgb();
    const double a = t.alphaF();
    return QColor::fromRgbF(float(t.redF() * a + b.redF() * (1 - a)),
                            float(t.greenF() * a + b.greenF() * (1 - a)),
                            float(t.blueF() * a + b.blueF() * (1 - a)));
}

QColor ShellColors::distinctFrom(const QColor &colour, const QColor &background, double minimum)
{
    const QColor opaque = over(colour, background);
    if (contrast(opaque, background) >= minimum)
        return opaque;
    // Away from the background first: lighter on a dark one, darker on a light one.
    const bool darkBackground = luminance(background) < 0.18;
    const double first = darkBackground ? 1.0 : 0.0;
    if (auto found = towards(opaque, background, minimum, first))
        return *found;
    if (auto found = towards(opaque, background, minimum, 1.0 - first))
        return *found;
    // When neither direction reaches the minimum, whichever of white and black contrasts more is
    // used.
    return contrast(Qt::white, background) >= contrast(Qt::black, background) ? QColor(Qt::white)
                                                                             : QColor(Qt::black);
}

QColor ShellColors::inkOn(const QColor &ink, const QColor &background, const QColor &under)
{
    return distinctFrom(ink, over(background, under), kTextContrast);
}

QColor ShellColors::selectedSegmentFill(const QColor &highlight, const QColor &button)
{
    return distinctFrom(highlight, button, kSelectionContrast);
}

QColor ShellColors::selectedSegmentText(const QColor &highlightedText, const QColor &fill)
{
    return distinctFrom(highlightedText, fill, kTextContrast);
}

QColor ShellColors::disabledColor(const QColor &disabled, const QColor &active,
                                  const QColor &background)
{
    // A disabled colour already far enough from the active one is kept as given; otherwise the
    // active colour at kDisabledOpacity is composited over the background.
    if (contrast(over(disabled, background), over(active, background)) >= kDisabledContrast)
        return disabled;
    QColor faded = over(active, background);
    faded.setAlphaF(float(kDisabledOpacity));
    return over(faded, background);
}
