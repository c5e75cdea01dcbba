/*
 * Implements the focus card's rules. The QML wrappers read the payload with infoOf and the chip
 * index with chipOf, then call the static rules. A chip's state comes only from phase and
 * isRunning: the active chip matches the current phase, and while the timer runs the other chip is
 * locked. Foreground, fill and border colours follow from those two flags. The breathing helpers
 * turn time into an eased scale that oscillates, snapped to FrameSteps grains.
 */
#include "UI/Focus/FocusCardRules.h"

#include "Activities/PayloadValue.h"
#include "Services/Focus/FocusService.h"
#include "UI/FrameSteps.h"

#include <QEasingCurve>

#include <algorithm>
#include <cmath>

namespace {

FocusInfo infoOf(const QVariant &value)
{
    return PayloadValue::recordOf<FocusInfo>(value);
}

FocusCardRules::Chip chipOf(int index)
{
    // Any index other than 0 means the break chip, so 1, 2 and -1 all do.
    return index == 0 ? FocusCardRules::Chip::focus : FocusCardRules::Chip::breakChip;
}

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

QColor white(double alpha)
{
    return QColor::fromRgbF(1, 1, 1, static_cast<float>(alpha));
}

} // namespace

FocusPhase FocusCardRules::breakPhase(FocusPhase current, FocusPhase due)
{
    // During a break the current break is kept; only during work is the due break offered.
    return current == FocusPhase::work ? due : current;
}

bool FocusCardRules::chipActive(FocusPhase current, Chip chip)
{
    // The focus chip is active only in work, and the break chip is active in either break phase.
    return (chip == Chip::focus) == (current == FocusPhase::work);
}

bool FocusCardRules::chipLocked(const FocusInfo &info, Chip chip)
{
    // A stopped timer locks nothing; a running one locks the inactive chip.
    return info.isRunning && !chipActive(info.phase, chip);
}

QString FocusCardRules::chipHelp(Chip chip, bool locked)
{
    if (locked)
        return QStringLiteral("Pause to switch");
    return chip == Chip::focus ? QStringLiteral("Switch to a focus session")
                               : QStringLiteral("Switch to a break");
}

QColor FocusCardRules::chipForeground(const QColor &tint, bool active, bool locked)
{
    if (active)
        return tint;
    // Inactive chips fade, and locked ones fade further: 0.22 against 0.45.
    return white(locked ? 0.22 : 0.45);
}

QColor FocusCardRules::chipFill(const QColor &tint, bool active, bool locked)
{
    if (active)
        return withAlpha(tint, 0.18);
    return white(locked ? 0.03 : 0.06);
}

QColor FocusCardRules::chipBorder(const QColor &tint, bool active)
{
    return active ? withAlpha(tint, 0.5) : QColor(Qt::transparent);
}

QString FocusCardRules::stepperHelp(const QString &symbol)
{
    // Any symbol other than "minus" reads as the longer stepper.
    return symbol == QLatin1String("minus") ? QStringLiteral("5 minutes shorter")
                                            : QStringLiteral("5 minutes longer");
}

QString FocusCardRules::mainSymbol(bool isRunning)
{
    return isRunning ? QStringLiteral("pause.fill") : QStringLiteral("play.fill");
}

QString FocusCardRules::mainTitle(const FocusInfo &info)
{
    if (info.isRunning)
        return QStringLiteral("Pause");
    // Not a number compares false both ways: such a phase reads as not begun.
    return info.remaining < info.total ? QStringLiteral("Resume") : QStringLiteral("Start");
}

QString FocusCardRules::breakPhaseOf(const QVariant &info, QObject *service) const
{
    const FocusPhase current = infoOf(info).phase;
    auto *focus = qobject_cast<FocusService *>(service);
    // The due break comes from the service's own completedSessions, not from the passed info.
    // Without a FocusService it falls back to a short break.
    const FocusPhase due = focus ? focus->breakAfter(focus->info().completedSessions)
                                 : FocusPhase::shortBreak;
    return toString(breakPhase(current, due));
}

bool FocusCardRules::chipLockedOf(const QVariant &info, int chip) const
{
    return chipLocked(infoOf(info), chipOf(chip));
}

QString FocusCardRules::chipHelpOf(const QVariant &info, int chip) const
{
    return chipHelp(chipOf(chip), chipLocked(infoOf(info), chipOf(chip)));
}

QColor FocusCardRules::chipForegroundOf(const QVariant &info, int chip, const QColor &tint) const
{
    const FocusInfo focus = infoOf(info);
    return chipForeground(tint, chipActive(focus.phase, chipOf(chip)), chipLocked(focus, chipOf(chip)));
}

QColor FocusCardRules::chipFillOf(const QVariant &info, int chip, const QColor &tint) const
{
    const FocusInfo focus = infoOf(info);
    return chipFill(tint, chipActive(focus.phase, chipOf(chip)), chipLocked(focus, chipOf(chip)));
}

QColor FocusCardRules::chipBorderOf(const QVariant &info, int chip, const QColor &tint) const
{
    return chipBorder(tint, chipActive(infoOf(info).phase, chipOf(chip)));
}

bool FocusCardRules::steppersEnabledOf(const QVariant &info) const
{
    return !infoOf(info).isRunning;
}

QString FocusCardRules::mainSymbolOf(const QVariant &info) const
{
    return mainSymbol(infoOf(info).isRunning);
}

QString FocusCardRules::mainTitleOf(const QVariant &info) const
{
    return mainTitle(infoOf(info));
}

double FocusCardRules::breathingScaleAt(double ms, double side)
{
    const double way = kBreathingMs;
    // A negative or non-finite time starts the cycle at its low point.
    if (!std::isfinite(ms) || ms < 0)
        ms = 0;
    // Up to the high scale, then back down, again and again.
    const double into = std::fmod(ms, 2 * way);
    // This is a triangle wave with a 2600 ms leg. At 1300 ms t is 0.5 on the way up; at 3900 ms
    // into is 3900, so t = 2 - 1.5 = 0.5 on the way down; at 5200 ms t is back to 0.
    const double t = into < way ? into / way : 2 - into / way;
    const double eased = QEasingCurve(QEasingCurve::InOutSine).valueForProgress(t);
    // At t = 0.5, InOutSine gives 0.5, so the scale is 0.985 + 0.05 * 0.5 = 1.01.
    const double scale = kBreathingLow + (kBreathingHigh - kBreathingLow) * eased;
    const double halfSide = std::isfinite(side) ? side / 2 : 0;
    // With no usable side there is no edge to measure in grains, so the scale is returned
    // unsnapped.
    if (halfSide <= 0)
        return scale;
    // The edge sits halfSide from the centre: a grain of it is grain / halfSide of scale.
    return FrameSteps::snapped(scale, FrameSteps::kGrain / halfSide);
}

int FocusCardRules::breathingStepMs(double side)
{
    // The edge moves by half the scale change times the side. A side of 200 travels 0.05 * 100 = 5
    // points over each 2600 ms leg; a negative side counts as 0.
    const double travel = (kBreathingHigh - kBreathingLow) * std::max(side, 0.0) / 2;
    return FrameSteps::stepMsFor(travel, kBreathingMs);
}
