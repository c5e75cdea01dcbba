#pragma once

#include <QColor>
#include <QPolygonF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The island's shadow, drawn as plain geometry: the island's outline and a few outlines grown
// and shrunk around it, with the shadow colour fading from full inside to nothing outside as
// a blur of that radius would. No offscreen pass and no shader effect: at rest it costs
// nothing, and a change of size only moves a few dozen vertices. The item has the island's
// size; the shadow spreads beyond it.
class IslandShadow : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The radius of the island's two bottom corners (the top ones are square).
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY lookChanged)
    // How far the shadow spreads on either side of the outline.
    Q_PROPERTY(double blur READ blur WRITE setBlur NOTIFY lookChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY lookChanged)

public:
    explicit IslandShadow(QQuickItem *parent = nullptr);

    double radius() const { return m_radius; }
    void setRadius(double radius);
    double blur() const { return m_blur; }
    void setBlur(double blur);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    // The island's outline of size grown outward by offset (shrunk when negative): the
    // same number of points for every offset, clockwise from the top-left corner, so outlines
    // of different offsets pair point by point.
    static QPolygonF outline(const QSizeF &size, double radius, double offset);

Q_SIGNALS:
    void lookChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    double m_radius = 0;
    double m_blur = 0;
    QColor m_color = Qt::transparent;
};
