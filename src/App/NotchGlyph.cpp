#include "App/NotchGlyph.h"

#include "Core/SafeNumber.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

QPainterPath NotchGlyph::path(double square, QSizeF canvas)
{
    // Proportions of the 15-unit design: corner radius, and the arch's half-width and the
    // height of its centre above the square's bottom edge.
    const double unit = square / 15.0;
    const double radius = 2.0805 * unit;
    const double archRadius = 4.8045 * unit;
    const double archCentreRise = 7.5 * unit;

    const QRectF box((canvas.width() - square) / 2, (canvas.height() - square) / 2, square, square);
    QPainterPath outline;
    outline.addRoundedRect(box, radius, radius);

    // The opening: up from the bottom edge, over the top in a half circle, down again.
    const QPointF centre(box.center().x(), box.bottom() - archCentreRise);
    QPainterPath arch;
    arch.moveTo(centre.x() - archRadius, box.bottom());
    arch.lineTo(centre.x() - archRadius, centre.y());
    arch.arcTo(QRectF(centre.x() - archRadius, centre.y() - archRadius, 2 * archRadius,
                      2 * archRadius),
               180, -180);
    arch.lineTo(centre.x() + archRadius, box.bottom());
    arch.closeSubpath();

    outline.addPath(arch);
    outline.setFillRule(Qt::OddEvenFill);
    return outline;
}

QImage NotchGlyph::make(double square, QSizeF canvas, double scale, const QColor &color)
{
    const double s = std::isfinite(scale) && scale > 0 && scale <= 16 ? scale : 1.0;
    const QSize pixels(SafeNumber::clampedInt(std::ceil(canvas.width() * s), 1, 4096, 1),
                       SafeNumber::clampedInt(std::ceil(canvas.height() * s), 1, 4096, 1));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(s);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path(square, canvas), color);
    return image;
}

QImage NotchGlyph::makeRimmed(double square, QSizeF canvas, double scale, double rim)
{
    QImage image = make(square, canvas, scale, QColor(0xF2, 0xF2, 0xF2));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Stroked under the fill's edge: the outer half of the pen darkens the glyph's rim.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
    painter.strokePath(path(square, canvas), QPen(QColor(0x1C, 0x1C, 0x1E, 0xE0), 2 * rim));
    return image;
}

QIcon NotchGlyph::menuBar()
{
    // Kept for the life of the process: its pixmaps must not outlive the application object.
    static const QIcon *icon = new QIcon([] {
        QIcon i;
        for (double scale : {1.0, 2.0})
            i.addPixmap(QPixmap::fromImage(makeRimmed(15, QSizeF(18, 18), scale, 1.0)));
        i.setIsMask(true);
        return i;
    }());
    return *icon;
}
