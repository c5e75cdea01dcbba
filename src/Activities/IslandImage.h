#pragma once

#include <QImage>
#include <QMetaType>
#include <QVariant>

// An image as the island hands it to QML, inside payload records and toast maps.
// QML treats a bare QImage as a scarce resource and releases it once the expression that read
// it has ended, so an image kept in a `var` property (a toast map handed to a view) would be
// gone by the time the view draws it. Wrapped, it lives as long as the map that holds it.
struct IslandImage {
    QImage image;

    bool operator==(const IslandImage &) const = default;

    // The image a QML value holds: an IslandImage or a QImage; a null image otherwise.
    static QImage from(const QVariant &value);
    static QVariant wrap(const QImage &image);
};

Q_DECLARE_METATYPE(IslandImage)

inline QImage IslandImage::from(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<IslandImage>())
        return value.value<IslandImage>().image;
    if (value.metaType() == QMetaType::fromType<QImage>())
        return value.value<QImage>();
    return {};
}

inline QVariant IslandImage::wrap(const QImage &image)
{
    return QVariant::fromValue(IslandImage{image});
}
