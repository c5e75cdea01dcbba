#pragma once

#include "Core/ElementBackground.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The look values every view of the island shares: colours, the springs things move with, the
// background of cards and tiles, the accent taken from artwork and the rows' entrance.
// The static functions are the rules; QML reads them through the singleton.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor islandColor READ islandColorValue CONSTANT)
    Q_PROPERTY(QColor secondaryText READ secondaryTextValue CONSTANT)
    // { response, dampingFraction }, for IslandSpringAnimation.
    Q_PROPERTY(QVariantMap microSpring READ microSpringValue CONSTANT)
    Q_PROPERTY(QVariantMap carouselSpring READ carouselSpringValue CONSTANT)
    Q_PROPERTY(QVariantMap cascadeSpring READ cascadeSpringValue CONSTANT)
    // The island style the element background follows; the root view binds it to the setting.
    Q_PROPERTY(QString islandStyle READ islandStyle WRITE setIslandStyle NOTIFY islandStyleChanged)
    // { isGradient, color, top, bottom }: a plain colour, or a gradient from top to bottom.
    Q_PROPERTY(QVariantMap elementBackground READ elementBackgroundValue NOTIFY islandStyleChanged)
    Q_PROPERTY(double cascadeOffset READ cascadeOffset CONSTANT)

public:
    struct Spring {
        double response = 0;         // seconds
        double dampingFraction = 1;  // 1 is critical damping
        bool operator==(const Spring &) const = default;
    };

    // What Qt Quick's SpringAnimation needs to move like a spring of a given response and
    // damping fraction (mass 1).
    struct SpringMotion {
        double spring = 0;
        double damping = 0;
        bool operator==(const SpringMotion &) const = default;
    };

    using Background = ElementBackground;

    // The fixed step at which SpringAnimation integrates, in seconds.
    static constexpr double springStepSeconds = 0.016;

    explicit Theme(QObject *parent = nullptr);

    static QColor islandColor() { return Qt::black; }
    static QColor secondaryText() { return QColor::fromRgbF(1, 1, 1, 0.6f); }

    // The island's own springs (IslandSpring::micro, IslandSpring::carousel).
    static Spring microSpring();
    static Spring carouselSpring();
    static Spring cascadeSpring() { return {0.5, 0.78}; }

    // The one spring helper: every spring the island runs goes through it. A response that is
    // not a positive finite number gives no spring at all (spring 0: the value jumps).
    static SpringMotion springMotion(double response, double dampingFraction);

    static Background elementBackground(const QString &islandStyle);

    // The average colour of the image, made vivid and bright enough to read on black.
    // No image, or an empty one, gives white.
    static QColor accent(const std::optional<QImage> &image);

    // Seconds after which the entrance of the element at index starts.
    static double cascadeDelay(int index);
    static double cascadeOffset() { return 10; }

    QString islandStyle() const { return m_islandStyle; }
    void setIslandStyle(const QString &style);

    Q_INVOKABLE double springStiffness(double response, double dampingFraction) const;
    Q_INVOKABLE double springDamping(double response, double dampingFraction) const;
    Q_INVOKABLE double cascadeDelayMs(int index) const { return cascadeDelay(index) * 1000; }

Q_SIGNALS:
    void islandStyleChanged();

private:
    QColor islandColorValue() const { return islandColor(); }
    QColor secondaryTextValue() const { return secondaryText(); }
    QVariantMap microSpringValue() const { return toMap(microSpring()); }
    QVariantMap carouselSpringValue() const { return toMap(carouselSpring()); }
    QVariantMap cascadeSpringValue() const { return toMap(cascadeSpring()); }
    QVariantMap elementBackgroundValue() const;
    static QVariantMap toMap(const Spring &spring);

    QString m_islandStyle = QStringLiteral("black");
};
