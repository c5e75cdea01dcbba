#pragma once

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <memory>

// A soft rounded rectangle: a glow or a shadow behind something of that shape, or a blurred
// shape of its own. The sharp shape lies `blur` inside the item's edges, so the item is as large
// as the shape plus the blur on every side and the fade never leaves it:
// `anchors.fill: target; anchors.margins: -blur`.
//
// Drawn as one image (see SoftShape), which every Qt Quick renderer shows, the software one too.
// It is made again only when the item's size or look changes; moving the item costs nothing.
class SoftGlow : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY lookChanged)
    // The radius of the shape's corners (a capsule: half its width).
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY lookChanged)
    // How far the edge spreads on either side of the shape's outline.
    Q_PROPERTY(double blur READ blur WRITE setBlur NOTIFY lookChanged)

public:
    explicit SoftGlow(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    double blur() const { return m_blur; }
    void setBlur(double blur);

    // The image the item last drew and where it lies in the item, for a view that must draw
    // it again over something else (IslandSurround). Written as the scene is synchronised, so
    // a node that holds it reads this frame's image when the frame is rendered. A null image
    // while nothing is drawn.
    struct Picture {
        QImage image;
        QRectF rect;
    };
    std::shared_ptr<const Picture> picture() const { return m_picture; }

Q_SIGNALS:
    void lookChanged();

protected:
    // For shapes whose top corners stay square (the island's).
    SoftGlow(bool squareTop, QQuickItem *parent);

    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    bool m_squareTop = false;
    QColor m_color = Qt::transparent;
    double m_radius = 0;
    double m_blur = 0;
    std::shared_ptr<Picture> m_picture = std::make_shared<Picture>();
};
