#include "UI/SoftShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// The profile is sampled 16 times a device pixel across the edge (2 × blur), up to 1024 times
// in all: finer than 8-bit alpha can show at any blur an island uses.
constexpr int stepsPerDevicePixel = 16;
constexpr int maxSteps = 1024;

// The shape in device pixels, radii already fitted to it.
struct Outline {
    double left, top, right, bottom;
    double topRadius, bottomRadius;

    static Outline of(const SoftShape &shape, double scale)
    {
        Outline o{shape.rect.left() * scale, shape.rect.top() * scale, shape.rect.right() * scale,
                  shape.rect.bottom() * scale, 0, 0};
        const double halfWidth = (o.right - o.left) / 2;
        const double height = o.bottom - o.top;
        auto fit = [&](double r) {
            return std::isfinite(r) ? std::clamp(r, 0.0, std::max(halfWidth, 0.0)) : 0.0;
        };
        o.topRadius = fit(shape.topRadius * scale);
        o.bottomRadius = fit(shape.bottomRadius * scale);
        // Corners taller together than the shape share its height in proportion: equal
        // radii make a capsule, a square top leaves the whole height to the bottom corners.
        const double together = o.topRadius + o.bottomRadius;
        if (together > height && together > 0) {
            const double share = std::max(height, 0.0) / together;
            o.topRadius *= share;
            o.bottomRadius *= share;
        }
        return o;
    }

    double distance(double x, double y) const
    {
        const double halfWidth = (right - left) / 2;
        const double ax = std::abs(x - (left + right) / 2);
        // Beside a corner's arc the distance is to the arc; elsewhere to the nearest edge.
        double r = 0;
        double qy = 0;
        if (y >= bottom - bottomRadius) {
            r = bottomRadius;
            qy = y - (bottom - bottomRadius);
        } else if (y <= top + topRadius) {
            r = topRadius;
            qy = (top + topRadius) - y;
        } else {
            return std::max(ax - halfWidth, std::max(y - bottom, top - y));
        }
        const double qx = ax - (halfWidth - r);
        return (qx > 0 ? std::hypot(qx, qy) : std::max(qx, qy)) - r;
    }
};

} // namespace

double SoftShape::profile(double distance, double blur)
{
    if (!(blur > 0) || !std::isfinite(blur) || std::isnan(distance))
        return 0;
    if (distance <= -blur)
        return 1;
    if (distance >= blur)
        return 0;
    // The Gaussian's tail beyond three deviations is cut off and the rest stretched to fill
    // [0, 1], so the fade ends exactly at the blur and is still 0.5 on the outline.
    const double sigma = blur / 3;
    const double tail = 0.5 * std::erfc(3 / std::sqrt(2.0));
    const double cdf = 0.5 * std::erfc(distance / (sigma * std::sqrt(2.0)));
    return std::clamp((cdf - tail) / (1 - 2 * tail), 0.0, 1.0);
}

double SoftShape::distance(const QPointF &point) const
{
    return Outline::of(*this, 1.0).distance(point.x(), point.y());
}

QImage SoftShape::render(const QSize &pixelSize, double scale) const
{
    if (pixelSize.isEmpty() || pixelSize.width() > largestSide || pixelSize.height() > largestSide)
        return {};
    QImage image(pixelSize, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(Qt::transparent);

    const double b = blur * scale;
    if (!(scale > 0) || !std::isfinite(scale) || !(b > 0) || !std::isfinite(b) || !color.isValid()
        || color.alpha() == 0 || !std::isfinite(rect.x()) || !std::isfinite(rect.y())
        || !std::isfinite(rect.width()) || !std::isfinite(rect.height()) || rect.width() <= 0
        || rect.height() <= 0)
        return image;
    const Outline outline = Outline::of(*this, scale);
    // A shape so vast its device pixels overflow has no edge to draw.
    if (!std::isfinite(outline.right - outline.left) || !std::isfinite(outline.bottom - outline.top))
        return image;

    // The pixel for each step of distance across the edge, from `blur` inside to `blur` outside.
    const int steps = std::clamp(int(std::ceil(2 * b * stepsPerDevicePixel)), 16, maxSteps);
    std::array<QRgb, maxSteps + 1> shade{};
    for (int i = 0; i <= steps; ++i) {
        const double d = -b + 2 * b * i / steps;
        const int alpha = int(std::lround(color.alpha() * profile(d, b)));
        shade[size_t(i)] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), alpha));
    }
    const double stepsPerPixel = steps / (2 * b);
    auto pixelAt = [&](double d) -> QRgb {
        if (d <= -b)
            return shade[0];
        if (d >= b)
            return 0;
        return shade[size_t(std::lround((d + b) * stepsPerPixel))];
    };

    const int width = image.width();
    const int height = image.height();
    // Clamped while still a double: a vast shape's edges lie far beyond what an int holds.
    auto clampTo = [](double v, int lo, int hi) { return int(std::clamp(v, double(lo), double(hi))); };
    const int x0 = clampTo(std::floor(outline.left - b), 0, width);
    const int x1 = clampTo(std::ceil(outline.right + b), 0, width);
    const int y0 = clampTo(std::floor(outline.top - b), 0, height);
    const int y1 = clampTo(std::ceil(outline.bottom + b), 0, height);
    if (x0 >= x1)
        return image;

    const double centreX = (outline.left + outline.right) / 2;
    const double straightHalf = (outline.right - outline.left) / 2
                                - std::max(outline.topRadius, outline.bottomRadius) - b;

    // Rows between the corners and farther than the blur from the top and bottom edges all
    // look alike: the first one made is copied to the others.
    const QRgb *plainRow = nullptr;
    for (int y = y0; y < y1; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const double py = y + 0.5;
        const bool plain = py > outline.top + outline.topRadius + b
                           && py < outline.bottom - outline.bottomRadius - b;
        if (plain && plainRow) {
            std::memcpy(line + x0, plainRow + x0, size_t(x1 - x0) * sizeof(QRgb));
            continue;
        }
        // Between the corners' columns the distance is that of the row's centre: one pixel
        // made, the rest filled.
        int spanStart = x1;
        int spanEnd = x1;
        if (straightHalf >= 0) {
            spanStart = clampTo(std::ceil(centreX - straightHalf - 0.5), x0, x1);
            spanEnd = clampTo(std::floor(centreX + straightHalf - 0.5) + 1, spanStart, x1);
            std::fill(line + spanStart, line + spanEnd, pixelAt(outline.distance(centreX, py)));
        }
        for (int x = x0; x < spanStart; ++x)
            line[x] = pixelAt(outline.distance(x + 0.5, py));
        for (int x = spanEnd; x < x1; ++x)
            line[x] = pixelAt(outline.distance(x + 0.5, py));
        if (plain)
            plainRow = line;
    }
    return image;
}
