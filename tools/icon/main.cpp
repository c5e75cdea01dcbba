// Draws the application icon, the status item's notch glyph on a dark rounded tile, to a PNG.
// The PNG is kept in the sources (src/App/resources/); run this again after changing the
// glyph or the tile. Usage: vorel_make_icon <file.png> [size]

#include "App/NotchGlyph.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

namespace {

QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;

    // The tile, inset so the shadow round it has room.
    const QRectF tile(s * 0.08, s * 0.07, s * 0.84, s * 0.84);
    const double radius = tile.width() * 0.225;
    for (int i = 6; i > 0; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 9));
        p.drawRoundedRect(tile.adjusted(-i * s / 300, -i * s / 400 + s * 0.012, i * s / 300,
                                        i * s / 300 + s * 0.012),
                          radius + i, radius + i);
    }
    QLinearGradient body(tile.topLeft(), tile.bottomLeft());
    body.setColorAt(0, QColor(0x3A, 0x3A, 0x40));
    body.setColorAt(1, QColor(0x0B, 0x0B, 0x0E));
    p.setBrush(body);
    p.drawRoundedRect(tile, radius, radius);

    // A soft warm light from the top centre, where the island lives.
    QRadialGradient glow(QPointF(tile.center().x(), tile.top()), tile.width() * 0.7);
    glow.setColorAt(0, QColor(0xFF, 0x9F, 0x0A, 70));
    glow.setColorAt(1, QColor(0xFF, 0x9F, 0x0A, 0));
    p.setBrush(glow);
    p.drawRoundedRect(tile, radius, radius);

    // The rim: a faint light edge on top.
    QLinearGradient rim(tile.topLeft(), tile.bottomLeft());
    rim.setColorAt(0, QColor(255, 255, 255, 60));
    rim.setColorAt(0.5, QColor(255, 255, 255, 8));
    rim.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(rim), s / 256.0 * 2));
    p.drawRoundedRect(tile.adjusted(s / 256, s / 256, -s / 256, -s / 256), radius, radius);

    // The glyph, light on the dark tile.
    const double glyph = tile.width() * 0.56;
    QPainterPath path = NotchGlyph::path(glyph, QSizeF(s, s));
    path.translate(0, tile.center().y() - s / 2);
    QLinearGradient face(QPointF(0, s / 2 - glyph / 2), QPointF(0, s / 2 + glyph / 2));
    face.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    face.setColorAt(1, QColor(0xD4, 0xD8, 0xE0));
    p.setPen(Qt::NoPen);
    p.fillPath(path, face);
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() < 2) {
        err << "usage: vorel_make_icon <file.png> [size]" << Qt::endl;
        return 2;
    }
    bool ok = false;
    const int size = args.size() > 2 ? args.at(2).toInt(&ok) : 256;
    if ((args.size() > 2 && !ok) || size < 16 || size > 2048) {
        err << "size must be 16 to 2048" << Qt::endl;
        return 2;
    }
    if (!drawIcon(size).save(args.at(1))) {
        err << "could not write " << args.at(1) << Qt::endl;
        return 1;
    }
    return 0;
}
