#include "UI/Focus/PhaseGlyphRules.h"

#include <cmath>

namespace {

FocusPhase phaseOf(const QString &raw)
{
    return focusPhaseFromString(raw).value_or(FocusPhase::work);
}

} // namespace

PhaseGlyphRules::Motion PhaseGlyphRules::motion(FocusPhase phase, bool isRunning)
{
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
