#pragma once

#include <QColor>
#include <QImage>
#include <QVariant>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// An image that fills its whole item, keeping its aspect ratio and cropping the overflow
// (never letterboxed), with rounded corners and an optional hairline stroked inside the edge.
// Takes the QImage values the island's models carry, so no image provider is needed.
class RoundedImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // An IslandImage (as the models' maps carry images) or a QImage; anything else
    // (undefined, null, an empty image) shows no image.
    Q_PROPERTY(QVariant image READ imageValue WRITE setImageValue NOTIFY imageChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY lookChanged)
    Q_PROPERTY(QColor strokeColor READ strokeColor WRITE setStrokeColor NOTIFY lookChanged)
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY lookChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)

public:
    explicit RoundedImage(QQuickItem *parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    QVariant imageValue() const;
    void setImageValue(const QVariant &value);
    bool hasImage() const { return !m_image.isNull(); }
    double radius() const { return m_radius; }
    void setRadius(double radius);
    QColor strokeColor() const { return m_strokeColor; }
    void setStrokeColor(const QColor &color);
    double strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(double width);

    // The part of an image of imageSize that fills target: the largest centred rectangle of
    // the target's aspect ratio. Empty when either size is empty.
    static QRectF cropRect(const QSizeF &imageSize, const QSizeF &target);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void imageChanged();
    void lookChanged();

private:
    QImage m_image;
    double m_radius = 0;
    QColor m_strokeColor = Qt::transparent;
    double m_strokeWidth = 0;
};
