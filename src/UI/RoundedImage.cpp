/*
 * Paints an image cropped to fill the item, clipped to a rounded rectangle, with an optional
 * stroke inside the edge. Each setter ignores an unchanged value and otherwise signals and
 * schedules a repaint; paint takes its source rectangle from cropRect.
 */
#include "UI/RoundedImage.h"

#include "Activities/IslandImage.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

RoundedImage::RoundedImage(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void RoundedImage::setImage(const QImage &image)
{
    if (image == m_image)
        return;
    m_image = image;
    Q_EMIT imageChanged();
    update();
}

QVariant RoundedImage::imageValue() const
{
    // A null image reads back as an empty QVariant, not as a wrapped empty image.
    return m_image.isNull() ? QVariant() : IslandImage::wrap(m_image);
}

void RoundedImage::setImageValue(const QVariant &value)
{
    setImage(IslandImage::from(value));
}

void RoundedImage::setRadius(double radius)
{
    if (radius == m_radius)
        return;
    m_radius = radius;
    Q_EMIT lookChanged();
    update();
}

void RoundedImage::setStrokeColor(const QColor &color)
{
    if (color == m_strokeColor)
        return;
    m_strokeColor = color;
    Q_EMIT lookChanged();
    update();
}

void RoundedImage::setStrokeWidth(double width)
{
    if (width == m_strokeWidth)
        return;
    m_strokeWidth = width;
    Q_EMIT lookChanged();
    update();
}

QRectF RoundedImage::cropRect(const QSizeF &imageSize, const QSizeF &target)
{
    if (imageSize.isEmpty() || target.isEmpty())
        return {};
    // The larger scale covers the target in both directions, so one side overflows: a 200×100
    // image into 50×50 has scale 0.5, a visible area of 100×100 and crop (50, 0, 100, 100).
    const double scale = std::max(target.width() / imageSize.width(),
                                  target.height() / imageSize.height());
    const QSizeF visible(target.width() / scale, target.height() / scale);
    return {(imageSize.width() - visible.width()) / 2, (imageSize.height() - visible.height()) / 2,
            visible.width(), visible.height()};
}

void RoundedImage::paint(QPainter *painter)
{
    const QRectF bounds(0, 0, width(), height());
    if (bounds.isEmpty())
        return;
    // The radius is held between 0 and half the height; a non-finite one draws square corners.
    const double r = std::isfinite(m_radius) ? std::clamp(m_radius, 0.0, bounds.height() / 2) : 0;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath shape;
    shape.addRoundedRect(bounds, r, r);
    if (!m_image.isNull()) {
        painter->save();
        painter->setClipPath(shape);
        painter->drawImage(bounds, m_image, cropRect(m_image.size(), bounds.size()));
        painter->restore();
    }
    if (m_strokeWidth > 0 && m_strokeColor.alpha() > 0) {
        // Stroked inside the edge: the pen runs half its width in from the border.
        const double inset = m_strokeWidth / 2;
        const QRectF inner = bounds.adjusted(inset, inset, -inset, -inset);
        // The inner corner radius shrinks by the inset so the stroke follows the clipped outline,
        // and it never goes below 0.
        const double ir = std::max(r - inset, 0.0);
        painter->setPen(QPen(m_strokeColor, m_strokeWidth));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(inner, ir, ir);
    }
}
