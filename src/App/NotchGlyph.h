#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QSizeF>

// The status item's glyph: a rounded square with an arch-shaped opening rising from its
// bottom edge, the notch seen from the front.
class NotchGlyph {
public:
    // The glyph's outline in canvas coordinates (y down), for a square centred in the canvas.
    static QPainterPath path(double square, QSizeF canvas);
    // The glyph filled with color, drawn at scale device pixels per unit on a clear canvas.
    static QImage make(double square, QSizeF canvas, double scale, const QColor &color);

    // 18 x 18, square 15, at one and two device pixels per unit, in the text colour of the
    // desktop's palette (the panel's own tint is not known to applications on Linux).
    static QIcon menuBar();
};
