#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Sizes and looks of the island's small shared views: the artwork thumbnail, the equaliser
// bars, the control button and the slider.
class ControlMetrics : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double equalizerHeight READ equalizerHeight CONSTANT)
    Q_PROPERTY(double equalizerBarWidth READ equalizerBarWidth CONSTANT)
    Q_PROPERTY(double equalizerSpacing READ equalizerSpacing CONSTANT)
    Q_PROPERTY(double equalizerRestHeight READ equalizerRestHeight CONSTANT)
    Q_PROPERTY(double equalizerSwingMs READ equalizerSwingMs CONSTANT)
    Q_PROPERTY(int equalizerStepMs READ equalizerStepMs CONSTANT)
    Q_PROPERTY(double sliderHeight READ sliderHeight CONSTANT)
    Q_PROPERTY(double sliderTrackHeight READ sliderTrackHeight CONSTANT)
    Q_PROPERTY(double sliderHitMargin READ sliderHitMargin CONSTANT)

public:
    explicit ControlMetrics(QObject *parent = nullptr) : QObject(parent) {}

    // Artwork thumbnail of side s: corners of s / 4, a placeholder note of s / 2.
    Q_INVOKABLE double artworkCornerRadius(double side) const;
    Q_INVOKABLE double artworkNoteSize(double side) const;

    double equalizerHeight() const { return 14; }
    double equalizerBarWidth() const { return 3; }
    double equalizerSpacing() const { return 2; }
    double equalizerRestHeight() const { return 4; }
    double equalizerSwingMs() const { return 400; }
    // The bars move in steps, five a second: enough to read as bouncing, and the island
    // redraws that often instead of at the display's rate while a track plays, its one
    // picture in that state. A swing is two steps, so each bar shows its resting height in
    // every rise and fall and its full height in each rise that goes all the way, and the
    // bars' delays put each one's between height elsewhere. (At a step that does not divide
    // the swing a bar misses its ends in some swings.)
    int equalizerStepMs() const { return 200; }
    // Bar 0, 1, 2 at full height: 14, 8 and 11 points.
    Q_INVOKABLE double equalizerBarHeight(int index) const;
    // Each bar starts 0.13 s after the one before it.
    Q_INVOKABLE double equalizerBarDelayMs(int index) const;
    // How far towards its full height bar index goes in its rise-th rise and fall (0 for the
    // first), as a share of the way from rest: one of a short sequence of its own, which
    // starts with the full height and comes back to it once in each round. With two steps to
    // a swing one curve would draw the same four pictures every 0.8 s, which reads as a loop
    // ticking; the sequences' lengths (5, 3 and 4 rises) share no factor, so the three bars
    // together repeat their pictures only after sixty rises (48 s).
    Q_INVOKABLE double equalizerRiseReach(int index, double rise) const;
    // Bar index's height elapsedMs after the bars came on screen: from the resting height up
    // towards its full height (as far as that rise reaches) and back, eased in and out, each
    // way equalizerSwingMs long, after its delay; the resting height before that (and for a
    // non-finite time).
    Q_INVOKABLE double equalizerBarHeightAt(int index, double elapsedMs) const;

    // The clickable square around a symbol of the given point size.
    Q_INVOKABLE double controlButtonSide(double symbolSize) const;
    // Pressing wins over hovering.
    Q_INVOKABLE double controlButtonScale(bool pressed, bool hovering) const;
    Q_INVOKABLE double controlButtonGlowOpacity(bool hovering) const;

    double sliderHeight() const { return 14; }
    double sliderTrackHeight() const { return 3; }
    double sliderHitMargin() const { return 6; }
    // The slider draws any value it is given; one that is not a number draws as 0.
    Q_INVOKABLE double sliderFillWidth(double width, double value) const;
    Q_INVOKABLE double sliderThumbDiameter(bool dragging) const;
    // The thumb's left edge, so that its centre sits on the end of the fill.
    Q_INVOKABLE double sliderThumbX(double width, double value, bool dragging) const;
};
