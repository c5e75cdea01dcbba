/*
 * Draws the blurred rounded rectangle as one scene graph image. Each setter cleans and stores a
 * value, then asks for a repaint, as do size and pixel-density changes. updatePaintNode then
 * renders a SoftShape at the window's device pixel ratio, uploads it as a texture, places it, and
 * records the image and its rect in the shared Picture. Any case with nothing to draw deletes the
 * node, returns null and leaves the Picture empty.
 */
#include "UI/SoftGlow.h"

#include "UI/SoftShape.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The image node and the texture it shows, which the node outlives only until the next one
// replaces it.
struct GlowNode : QSGNode {
    // Appended as a child, so it belongs to this node's subtree and goes away with it.
    QSGImageNode *image = nullptr;
    // Kept here because the image node is never told to own its texture.
    std::unique_ptr<QSGTexture> texture;
};

// Negative, NaN and infinite values become 0, for example -3 to 0 and NaN to 0.
double sane(double v)
{
    return std::isfinite(v) ? std::max(v, 0.0) : 0.0;
}

} // namespace

// Delegates with squareTop false, so all four corners take the radius.
SoftGlow::SoftGlow(QQuickItem *parent) : SoftGlow(false, parent) {}

SoftGlow::SoftGlow(bool squareTop, QQuickItem *parent) : QQuickItem(parent), m_squareTop(squareTop)
{
    // Without this flag the item never gets updatePaintNode calls.
    setFlag(ItemHasContents, true);
}

void SoftGlow::setColor(const QColor &color)
{
    // Equal values return early, with no redraw and no signal.
    if (color == m_color)
        return;
    m_color = color;
    update();
    Q_EMIT lookChanged();
}

void SoftGlow::setRadius(double radius)
{
    // Cleaned before the comparison, so setting -5 while the radius is 0 changes nothing and emits
    // nothing.
    radius = sane(radius);
    if (radius == m_radius)
        return;
    m_radius = radius;
    update();
    Q_EMIT lookChanged();
}

void SoftGlow::setBlur(double blur)
{
    blur = sane(blur);
    if (blur == m_blur)
        return;
    m_blur = blur;
    update();
    Q_EMIT lookChanged();
}

void SoftGlow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only a change of size redraws; a move keeps the existing image.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void SoftGlow::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // The image is made in device pixels: a screen of another density needs it made again.
    if (change == ItemDevicePixelRatioHasChanged)
        update();
}

QSGNode *SoftGlow::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    const QRectF bounds = boundingRect();
    QQuickWindow *w = window();
    // With no window the scale falls back to 1, but the check below draws nothing anyway.
    const double scale = w ? w->effectiveDevicePixelRatio() : 1.0;
    // Sizes no image can have (not finite, or far beyond any screen) draw nothing.
    const double pixelWidth = std::ceil(bounds.width() * scale);
    const double pixelHeight = std::ceil(bounds.height() * scale);
    // Sizes are rounded up to whole device pixels: 100.2 logical pixels at scale 2 gives
    // ceil(200.4) = 201.
    const bool drawable = pixelWidth >= 1 && pixelWidth <= SoftShape::largestSide && pixelHeight >= 1
                          && pixelHeight <= SoftShape::largestSide;
    const QSize pixels = drawable ? QSize(int(pixelWidth), int(pixelHeight)) : QSize();
    // The shape is inset by the blur on every side: a 40×40 item with blur 10 has a 20×20 shape,
    // and with blur 20 the shape is empty and nothing draws.
    const QRectF shapeRect = bounds.adjusted(m_blur, m_blur, -m_blur, -m_blur);
    *m_picture = Picture{};
    if (!w || m_color.alpha() == 0 || m_blur <= 0 || !drawable || shapeRect.isEmpty()) {
        delete old;
        return nullptr;
    }
    // A square top gives the top corners radius 0 and leaves the radius to the bottom ones.
    const SoftShape shape{shapeRect, m_squareTop ? 0.0 : m_radius, m_radius, m_blur, m_color};
    const QImage image = shape.render(pixels, scale);
    if (image.isNull()) {
        delete old;
        return nullptr;
    }
    // old can only be a node made below, so it is a GlowNode.
    auto *node = static_cast<GlowNode *>(old);
    if (!node) {
        node = new GlowNode;
        node->image = w->createImageNode();
        node->image->setFiltering(QSGTexture::Linear);
        node->appendChildNode(node->image);
    }
    // Each render makes a fresh texture from the new image.
    std::unique_ptr<QSGTexture> texture(
        w->createTextureFromImage(image, QQuickWindow::TextureHasAlphaChannel));
    // The node points at the new texture before the owning pointer takes it over, which frees the
    // old one.
    node->image->setTexture(texture.get());
    node->texture = std::move(texture);
    // Whole device pixels: the image is shown pixel for pixel, never stretched.
    const QRectF shown(bounds.topLeft(), QSizeF(image.size()) / scale);
    // Because the size was rounded up, the image can be slightly larger than the item: 201 device
    // pixels at scale 2 cover 100.5 logical pixels.
    node->image->setRect(shown);
    node->image->setSourceRect(QRectF(QPointF(0, 0), image.size()));
    *m_picture = Picture{image, shown};
    return node;
}
