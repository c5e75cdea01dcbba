#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>

// A filled rectangle with rounded corners (one radius for the two top corners, one for the two
// bottom ones) whose edge is blurred: the full colour well inside the outline, half the colour's
// alpha on it and nothing beyond `blur` outside it, fading in between as a Gaussian blur of the
// sharp shape would (standard deviation blur / 3). Each pixel's alpha comes from its distance to
// the outline, so there is no offscreen pass, no shader and no banding at any blur, and every
// Qt Quick renderer shows the result as a plain image.
struct SoftShape {
    QRectF rect;             // the sharp shape, in logical pixels
    double topRadius = 0;    // of the two top corners
    double bottomRadius = 0; // of the two bottom corners
    double blur = 0;         // how far the edge spreads on either side of the outline
    QColor color = Qt::transparent;

    // The longest side, in device pixels, of an image render makes: far larger than any
    // screen, so a size beyond it comes from a fault, not a window.
    static constexpr int largestSide = 16384;

    // The part of the colour's alpha at a signed distance from the outline (negative inside):
    // 1 from `blur` inside, 0.5 on the outline, 0 from `blur` outside. A blur that is not a
    // positive number gives 0 everywhere.
    static double profile(double distance, double blur);

    // The signed distance of a point from the outline (negative inside). Radii are taken as
    // the shape can hold them: each no more than half its width and, when the top and bottom
    // ones together are taller than the shape, shrunk in proportion to fit its height.
    double distance(const QPointF &point) const;

    // The shape on a transparent image of pixelSize device pixels (premultiplied ARGB32), at
    // scale device pixels per logical pixel. Nothing is drawn for a shape that is empty, not
    // finite, transparent or not blurred; a size beyond largestSide gives a null image.
    QImage render(const QSize &pixelSize, double scale = 1.0) const;
};
