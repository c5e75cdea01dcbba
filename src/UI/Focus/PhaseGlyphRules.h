#pragma once

#include "Activities/ActivityEnums.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// How a focus phase's symbol moves in the rings: still while the timer is stopped; while it
// runs, the hourglass of a work phase turns over and a break's symbol bobs, and a short break
// drawn at 12 points or more gets three wisps of steam above the cup. Lengths are fractions of
// the glyph's size, so one glyph serves the large ring and the compact one alike.
class PhaseGlyphRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The hourglass flips by half a turn every turnIntervalMs, each flip taking turnDurationMs.
    Q_PROPERTY(int turnIntervalMs READ turnIntervalMs CONSTANT)
    Q_PROPERTY(int turnDurationMs READ turnDurationMs CONSTANT)
    // A break's symbol drifts bobFraction of its size below and above its place, each way
    // taking bobDurationMs.
    Q_PROPERTY(double bobFraction READ bobFraction CONSTANT)
    Q_PROPERTY(int bobDurationMs READ bobDurationMs CONSTANT)
    // The steam: wispCount wisps steamSpacing apart, lifted steamLift above the cup, each
    // starting wispStaggerMs after the one before.
    Q_PROPERTY(double steamSpacing READ steamSpacing CONSTANT)
    Q_PROPERTY(double steamLift READ steamLift CONSTANT)
    Q_PROPERTY(int wispCount READ wispCount CONSTANT)
    Q_PROPERTY(int wispStaggerMs READ wispStaggerMs CONSTANT)
    // One wisp: a capsule wispWidth × wispHeight blurred by wispBlur, rising from wispLow to
    // wispHigh (vertical offsets, down positive) while fading from wispOpacity to nothing, over
    // wispDurationMs, again and again.
    Q_PROPERTY(double wispWidth READ wispWidth CONSTANT)
    Q_PROPERTY(double wispHeight READ wispHeight CONSTANT)
    Q_PROPERTY(double wispBlur READ wispBlur CONSTANT)
    Q_PROPERTY(double wispLow READ wispLow CONSTANT)
    Q_PROPERTY(double wispHigh READ wispHigh CONSTANT)
    Q_PROPERTY(double wispOpacity READ wispOpacity CONSTANT)
    Q_PROPERTY(int wispDurationMs READ wispDurationMs CONSTANT)

public:
    enum class Motion { still, turning, bobbing };

    static constexpr double kSteamMinimumSize = 12;

    explicit PhaseGlyphRules(QObject *parent = nullptr) : QObject(parent) {}

    static Motion motion(FocusPhase phase, bool isRunning);
    static QString toString(Motion motion);
    static bool showsSteam(FocusPhase phase, bool isRunning, double size);
    static double symbolOpacity(bool isRunning) { return isRunning ? 0.95 : 0.5; }

    // For the views, the phase by its raw value; anything else reads as work.
    Q_INVOKABLE QString motionOf(const QString &phase, bool isRunning) const;
    Q_INVOKABLE bool showsSteamOf(const QString &phase, bool isRunning, double size) const;
    Q_INVOKABLE double symbolOpacityOf(bool isRunning) const { return symbolOpacity(isRunning); }

    int turnIntervalMs() const { return 2550; }
    int turnDurationMs() const { return 850; }
    double bobFraction() const { return 0.07; }
    int bobDurationMs() const { return 1600; }
    double steamSpacing() const { return 0.147; }
    double steamLift() const { return 0.88; }
    int wispCount() const { return 3; }
    int wispStaggerMs() const { return 550; }
    double wispWidth() const { return 0.106; }
    double wispHeight() const { return 0.294; }
    double wispBlur() const { return 0.065; }
    double wispLow() const { return 0.118; }
    double wispHigh() const { return -0.41; }
    double wispOpacity() const { return 0.85; }
    int wispDurationMs() const { return 1800; }
};
