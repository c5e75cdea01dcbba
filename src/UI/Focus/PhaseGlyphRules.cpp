/*
 * Turns a focus phase and the running flag into how its glyph moves, and samples each motion at a
 * given time for the views. The bob and the wisps fold their time into one cycle with fmod, ease
 * the share with a QEasingCurve and round the result with FrameSteps::snapped. A flip clamps its
 * time to one flip instead. The step functions pick a sampling period from the travel in points,
 * so that each sample moves about one grain.
 */
#include "UI/Focus/PhaseGlyphRules.h"

#include "UI/FrameSteps.h"

#include <QEasingCurve>

#include <algorithm>
#include <cmath>

namespace {

FocusPhase phaseOf(const QString &raw)
{
    return focusPhaseFromString(raw).value_or(FocusPhase::work);
}

} // namespace

PhaseGlyphRules::Motion PhaseGlyphRules::motion(FocusPhase phase, bool isRunning)
{
    // A stopped timer never moves, whatever the phase; only work turns, and every other phase
    // bobs.
    if (!isRunning)
        return Motion::still;
    return phase == FocusPhase::work ? Motion::turning : Motion::bobbing;
}

QString PhaseGlyphRules::toString(Motion motion)
{
    switch (motion) {
    case Motion::still: return QStringLiteral("still");
    case Motion::turning: return QStringLiteral("turning");
    case Motion::bobbing: return QStringLiteral("bobbing");
    }
    return QStringLiteral("still");
}

bool PhaseGlyphRules::showsSteam(FocusPhase phase, bool isRunning, double size)
{
    // A size that is not a number draws nothing worth steaming over.
    return isRunning && phase == FocusPhase::shortBreak && std::isfinite(size)
        && size >= kSteamMinimumSize;
}

QString PhaseGlyphRules::motionOf(const QString &phase, bool isRunning) const
{
    return toString(motion(phaseOf(phase), isRunning));
}

bool PhaseGlyphRules::showsSteamOf(const QString &phase, bool isRunning, double size) const
{
    return showsSteam(phaseOf(phase), isRunning, size);
}

double PhaseGlyphRules::turnProgressAt(double ms)
{
    if (!std::isfinite(ms) || ms <= 0)
        return 0;
    // Past kTurnDurationMs the flip stays finished: ms 425 gives t 0.5, which the symmetric
    // InOutQuad keeps at 0.5.
    const double t = std::min(ms / kTurnDurationMs, 1.0);
    return QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(t);
}

int PhaseGlyphRules::turnStepMs(double size)
{
    // The tip sweeps half a circle per flip. Size 20 travels π·10 ≈ 31.4 points, so a step is 850
    // × 2 / 31.4 ≈ 54 ms.
    const double tipTravel = M_PI * std::max(size, 0.0) / 2;
    return FrameSteps::stepMsFor(tipTravel, kTurnDurationMs, kTurnGrain);
}

double PhaseGlyphRules::bobOffsetAt(double ms, double size)
{
    const double reach = kBobFraction * size;
    const double way = kBobDurationMs;
    if (!std::isfinite(ms) || ms < 0)
        ms = 0;
    // Down, then up, then down again: the first half of each cycle goes up.
    const double into = std::fmod(ms, 2 * way);
    // t climbs over the first kBobDurationMs and falls over the second, so one cycle lasts 3200
    // ms.
    const double t = into < way ? into / way : 2 - into / way;
    const double eased = QEasingCurve(QEasingCurve::InOutSine).valueForProgress(t);
    // eased 0 gives +reach (below) and eased 1 gives −reach (above). Size 20 has a reach of 1.4,
    // which snaps to 1.5 at ms 0 and gives 0 at ms 800.
    return FrameSteps::snapped(reach - 2 * reach * eased);
}

double PhaseGlyphRules::wispRiseAt(double ms, double size)
{
    double eased = 0;
    if (std::isfinite(ms) && ms > 0) {
        // There is no way back: at each cycle's end a wisp jumps from high to low again.
        const double t = std::fmod(ms, kWispDurationMs) / kWispDurationMs;
        eased = QEasingCurve(QEasingCurve::OutQuad).valueForProgress(t);
    }
    const double low = kWispLow * size;
    const double high = kWispHigh * size;
    return FrameSteps::snapped(low + (high - low) * eased);
}

double PhaseGlyphRules::wispOpacityAt(double ms)
{
    double eased = 0;
    if (std::isfinite(ms) && ms > 0) {
        const double t = std::fmod(ms, kWispDurationMs) / kWispDurationMs;
        eased = QEasingCurve(QEasingCurve::OutQuad).valueForProgress(t);
    }
    // It shares wispRiseAt's phase, so a wisp fades as it rises: 0.85 at its start, near 0 at the
    // top.
    return FrameSteps::snapped(kWispOpacity * (1 - eased), FrameSteps::kOpacityGrain);
}

int PhaseGlyphRules::loopStepMs(double size, bool steams)
{
    const double bobTravel = 2 * kBobFraction * std::max(size, 0.0);
    int step = FrameSteps::stepMsFor(bobTravel, kBobDurationMs);
    if (steams) {
        // This is 0.528 of the size. For size 20 the bob's 2.8 points give 285 ms, clamped to 250,
        // and the steam's 10.56 points give 85 ms; the shorter step wins.
        const double rise = (kWispLow - kWispHigh) * std::max(size, 0.0);
        step = std::min(step, FrameSteps::stepMsFor(rise, kWispDurationMs));
    }
    return step;
}
