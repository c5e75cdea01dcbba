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
    // A break's symbol drifts kBobFraction of its size below and above its place, each way
    // taking kBobDurationMs (bobOffsetAt).
    // The steam: wispCount wisps steamSpacing apart, lifted steamLift above the cup, each
    // starting wispStaggerMs after the one before.
    Q_PROPERTY(double steamSpacing READ steamSpacing CONSTANT)
    Q_PROPERTY(double steamLift READ steamLift CONSTANT)
    Q_PROPERTY(int wispCount READ wispCount CONSTANT)
    Q_PROPERTY(int wispStaggerMs READ wispStaggerMs CONSTANT)
    // One wisp: a capsule wispWidth × wispHeight blurred by wispBlur, rising from kWispLow to
    // kWispHigh (vertical offsets, down positive) while fading from kWispOpacity to nothing, over
    // kWispDurationMs, again and again (wispRiseAt, wispOpacityAt).
    Q_PROPERTY(double wispWidth READ wispWidth CONSTANT)
    Q_PROPERTY(double wispHeight READ wispHeight CONSTANT)
    Q_PROPERTY(double wispBlur READ wispBlur CONSTANT)

public:
    enum class Motion { still, turning, bobbing };

    static constexpr double kSteamMinimumSize = 12;
    static constexpr int kTurnIntervalMs = 2550;
    static constexpr int kTurnDurationMs = 850;
    static constexpr double kBobFraction = 0.07;
    static constexpr int kBobDurationMs = 1600;
    static constexpr double kWispLow = 0.118;
    static constexpr double kWispHigh = -0.41;
    static constexpr double kWispOpacity = 0.85;
    static constexpr int kWispDurationMs = 1800;

    explicit PhaseGlyphRules(QObject *parent = nullptr) : QObject(parent) {}

    static Motion motion(FocusPhase phase, bool isRunning);
    static QString toString(Motion motion);
    static bool showsSteam(FocusPhase phase, bool isRunning, double size);
    static double symbolOpacity(bool isRunning) { return isRunning ? 0.95 : 0.5; }

    // For the views, the phase by its raw value; anything else reads as work.
    Q_INVOKABLE QString motionOf(const QString &phase, bool isRunning) const;
    Q_INVOKABLE bool showsSteamOf(const QString &phase, bool isRunning, double size) const;
    Q_INVOKABLE double symbolOpacityOf(bool isRunning) const { return symbolOpacity(isRunning); }

    // The motions as their views draw them, ms after the loop came on screen (for a wisp, after
    // its own start), sampled every so many ms by a StepClock and rounded to what shows
    // (FrameSteps): the curves and timings are the loops' own.
    // The hourglass's share of one flip done, ms into the flip (ease in and out).
    static double turnProgressAt(double ms);
    // A flip's sampling: its tip, half the glyph from the centre, moves at most
    // kTurnGrain points a step.
    static int turnStepMs(double size);
    static constexpr double kTurnGrain = 2.0;
    // The bob's vertical offset (down positive): from 7 % below to 7 % above and back.
    static double bobOffsetAt(double ms, double size);
    // A wisp's vertical offset and opacity, ms after its own start (before it: at rest low).
    static double wispRiseAt(double ms, double size);
    static double wispOpacityAt(double ms);
    // How often a running break glyph samples its bob and, when it steams, its steam.
    static int loopStepMs(double size, bool steams);

    Q_INVOKABLE double turnProgressAtMs(double ms) const { return turnProgressAt(ms); }
    Q_INVOKABLE int turnStepMsOf(double size) const { return turnStepMs(size); }
    Q_INVOKABLE double bobOffsetAtMs(double ms, double size) const { return bobOffsetAt(ms, size); }
    Q_INVOKABLE double wispRiseAtMs(double ms, double size) const { return wispRiseAt(ms, size); }
    Q_INVOKABLE double wispOpacityAtMs(double ms) const { return wispOpacityAt(ms); }
    Q_INVOKABLE int loopStepMsOf(double size, bool steams) const { return loopStepMs(size, steams); }

    int turnIntervalMs() const { return kTurnIntervalMs; }
    int turnDurationMs() const { return kTurnDurationMs; }
    double steamSpacing() const { return 0.147; }
    double steamLift() const { return 0.88; }
    int wispCount() const { return 3; }
    int wispStaggerMs() const { return 550; }
    double wispWidth() const { return 0.106; }
    double wispHeight() const { return 0.294; }
    double wispBlur() const { return 0.065; }
};
