#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Colour rules of the application's own windows (settings, welcome tour, feedback), which take
// the desktop's palette as it comes: a dark scheme may give a highlight close to its button
// colour, or a dark accent on a near-black window. Each rule keeps the desktop's colour
// where it reads and otherwise moves its lightness until it does.
class ShellColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Text against its background, as for body text.
    static constexpr double kTextContrast = 4.5;
    // A chosen segment's fill against the segments beside it.
    static constexpr double kSelectionContrast = 1.8;
    // How far a desktop's disabled colour must stand from its active one to read as disabled.
    static constexpr double kDisabledContrast = 1.25;
    // How much of the active colour shows through where the desktop gives no disabled one.
    static constexpr double kDisabledOpacity = 0.4;

    explicit ShellColors(QObject *parent = nullptr) : QObject(parent) {}

    // The contrast ratio of two opaque colours (1 to 21), by their relative luminance.
    static double contrast(const QColor &a, const QColor &b);
    // top painted over an opaque bottom.
    static QColor over(const QColor &top, const QColor &bottom);
    // colour itself when it stands at least `minimum` apart from background, else the same
    // hue made lighter or darker (whichever direction gets further) until it does; black or
    // white when no lightness of that hue does.
    static QColor distinctFrom(const QColor &colour, const QColor &background, double minimum);

    // Ink for text of the given colour on a background (its alpha composited over `under`).
    Q_INVOKABLE static QColor inkOn(const QColor &ink, const QColor &background, const QColor &under);
    // The chosen segment of a segmented picker: the desktop's highlight, set apart from the
    // button colour of the other segments.
    Q_INVOKABLE static QColor selectedSegmentFill(const QColor &highlight, const QColor &button);
    // Its title: the desktop's highlighted text, made to read on that fill.
    Q_INVOKABLE static QColor selectedSegmentText(const QColor &highlightedText, const QColor &fill);
    // A role's colour in the disabled group: the desktop's own where it differs from the active
    // colour, else the active colour faded toward the background it is drawn on.
    Q_INVOKABLE static QColor disabledColor(const QColor &disabled, const QColor &active,
                                            const QColor &background);
};
