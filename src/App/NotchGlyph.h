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

    // The glyph in a light fill inside a dark rim of rim units: it reads on a dark panel and
    // on a light one alike.
    static QImage makeRimmed(double square, QSizeF canvas, double scale, double rim);

    // 18 x 18, square 15, at one and two device pixels per unit. Linux applications are not
    // told the panel's colour, so the icon is rimmed to read on any panel, and marked as a
    // mask for the hosts that tint mask icons to their own colours.
    static QIcon menuBar();
};
