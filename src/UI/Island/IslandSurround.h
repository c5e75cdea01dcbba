#pragma once

#include "UI/SoftGlow.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// What the island's window shows outside the island's outline, drawn again over the whole scene
// wherever a frame repaints: the window's background (transparent in the island's own window)
// and the island's shadow over it. The raster renderer repaints only
// what changed and the compositing manager shows the window's every pixel, so a view that drew
// beside the island once (a line of a card sliding out of the island's clip, which Qt Quick's
// shapes then draw unclipped) would stay on the desktop after the island narrows.
//
// The item fills the island (its rectangle is the outline's, with rounded bottom corners of
// `radius`) and lies above the island's content; it draws only under the raster renderer, whose
// frames are partial, and only where the frame is repainted anyway: a still island costs nothing.
class IslandSurround : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The island's shadow, drawn again where it lies outside the outline; null: no shadow.
    Q_PROPERTY(SoftGlow *shadow READ shadow WRITE setShadow NOTIFY shadowChanged)
    // The radius of the outline's two bottom corners.
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    explicit IslandSurround(QQuickItem *parent = nullptr);

    SoftGlow *shadow() const { return m_shadow; }
    void setShadow(SoftGlow *shadow);
    double radius() const { return m_radius; }
    void setRadius(double radius);

Q_SIGNALS:
    void shadowChanged();
    void radiusChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QPointer<SoftGlow> m_shadow;
    QList<QMetaObject::Connection> m_shadowWatch;
    double m_radius = 0;
};
