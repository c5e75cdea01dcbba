#include "UI/ColorContrast.h"

#include <algorithm>
#include <cmath>

namespace ColorContrast {

namespace {

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// In whole 8-bit steps, as the colour is drawn: a ratio worked out on finer values could fall
// short once rounded.
QColor mix(const QColor &from, const QColor &to, double t)
{
    const auto channel = [t](double a, double b) { return int(std::lround((a + (b - a) * t) * 255)); };
    return QColor(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                  channel(from.blueF(), to.blueF()));
}

} // namespace

double relativeLuminance(const QColor &color)
{
    const QColor c = color.toRgb();
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double ratio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor over(const QColor &top, const QColor &bottom, double opacity)
{
    const QColor t = top.toRgb();
    const QColor b = bottom.toRgb();
    const double alpha = std::clamp(t.alphaF() * opacity, 0.0, 1.0);
    return mix(b, QColor::fromRgbF(t.redF(), t.greenF(), t.blueF()), alpha);
}

QColor inkOn(const QColor &fill)
{
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    return ratio(white, fill) >= ratio(black, fill) ? white : black;
}

QColor readableOn(const QColor &color, const QColor &background, double minRatio)
{
    const QColor opaque = over(color, background);
    if (ratio(opaque, background) >= minRatio)
        return opaque;
    // Towards the end that stands further from the background; a binary search for the
    // smallest step that reads, so the calendar's hue stays as much as it can.
    const QColor target = inkOn(background);
    double low = 0;
    double high = 1;
    for (int i = 0; i < 20; ++i) {
        const double middle = (low + high) / 2;
        if (ratio(mix(opaque, target, middle), background) >= minRatio)
            high = middle;
        else
            low = middle;
    }
    return mix(opaque, target, high);
}

} // namespace ColorContrast
