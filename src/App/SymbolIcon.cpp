/*
 * Renders a symbol's glyph from the icon font into one icon holding pixmaps at device pixel ratios
 * 1 and 2, so high-density screens get a sharp image.
 */
#include "App/SymbolIcon.h"

#include "UI/Symbols.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

QIcon SymbolIcon::make(const QString &symbol, int pixelSize, QColor color)
{
    const QString glyph = Symbols::glyph(symbol);
    // A size below 1 or above 256 returns a null icon instead of drawing a pixmap.
    if (glyph.isEmpty() || pixelSize <= 0 || pixelSize > 256 || !Symbols::loadFont())
        return {};
    if (!color.isValid())
        color = QGuiApplication::palette().color(QPalette::Text);

    QFont font(Symbols::fontFamily());
    font.setPixelSize(pixelSize);
    QIcon icon;
    for (int scale : {1, 2}) {
        QPixmap pixmap(pixelSize * scale, pixelSize * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setFont(font);
        painter.setPen(color);
        // The rectangle is in logical pixels: at scale 2 a 16-pixel icon fills a 32×32 pixmap.
        painter.drawText(QRectF(0, 0, pixelSize, pixelSize), Qt::AlignCenter, glyph);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
