/*
 * Implements the focus views' rules. It maps each phase to a colour, a symbol and a chip title,
 * and turns remaining and total time into progress and arc fractions. mediumRow combines these
 * into one generic row. shownArc and arcChangeAnimates turn arc fractions into lengths along the
 * ring's circumference, so snapping and the animation threshold are measured in points.
 */
#include "UI/Focus/FocusViewRules.h"

#include "Core/StandardColors.h"
#include "UI/FrameSteps.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <limits>

QColor FocusViewRules::phaseColor(FocusPhase phase)
{
    switch (phase) {
    case FocusPhase::work: return StandardColors::orange();
    case FocusPhase::shortBreak: return StandardColors::teal();
    case FocusPhase::longBreak: return StandardColors::indigo();
    }
    // This fallback after the switch covers a value outside the three enumerators; each of the
    // three switches falls back to the work phase's value.
    return StandardColors::orange();
}

QString FocusViewRules::phaseSymbol(FocusPhase phase)
{
    switch (phase) {
    case FocusPhase::work: return QStringLiteral("hourglass");
    case FocusPhase::shortBreak: return QStringLiteral("cup.and.saucer.fill");
    case FocusPhase::longBreak: return QStringLiteral("figure.walk");
    }
    return QStringLiteral("hourglass");
}

QString FocusViewRules::chipTitle(FocusPhase phase)
{
    switch (phase) {
    case FocusPhase::work: return QStringLiteral("Focus");
    case FocusPhase::shortBreak: return QStringLiteral("Break");
    case FocusPhase::longBreak: return QStringLiteral("Long break");
    }
    return QStringLiteral("Focus");
}

double FocusViewRules::progress(double remaining, double total)
{
    // A non-positive or non-finite total, or a non-finite remaining, gives no progress at all.
    if (!std::isfinite(total) || total <= 0 || !std::isfinite(remaining))
        return 0;
    // 300 remaining of 1200 gives 0.75. More remaining than total clamps to 0, and a negative
    // remaining clamps to 1.
    return std::clamp(1.0 - remaining / total, 0.0, 1.0);
}

double FocusViewRules::arcFraction(double remaining, double total)
{
    // The floor keeps a just-started phase from drawing an empty ring.
    return std::max(progress(remaining, total), kMinimumArc);
}

QColor FocusViewRules::clockColor(FocusPhase phase, bool isRunning)
{
    return isRunning ? phaseColor(phase) : QColor::fromRgbF(1, 1, 1, 0.45f);
}

QString FocusViewRules::clockText(const QVariant &info)
{
    // Any value that is not a FocusInfo gives an empty clock rather than a default one.
    if (info.metaType() != QMetaType::fromType<FocusInfo>())
        return {};
    return focusOf(info).clock();
}

QString FocusViewRules::clockFontFamily()
{
    // The lambda runs only once, so a font installed after the first call is not picked up. Names
    // match case-insensitively, the first installed candidate wins, and the application font is
    // the fallback.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char *candidate : {"Nunito", "Varela Round", "Quicksand",
                                      "M PLUS Rounded 1c", "Comfortaa"}) {
            const QString name = QString::fromLatin1(candidate);
            if (installed.contains(name, Qt::CaseInsensitive))
                return name;
        }
        return QGuiApplication::font().family();
    }();
    return family;
}

GenericRowContent FocusViewRules::mediumRow(const FocusInfo &info)
{
    GenericRowContent row;
    row.kind = GenericRowContent::Kind::generic;
    row.symbol = phaseSymbol(info.phase);
    row.symbolColor = phaseColor(info.phase);
    row.title = chipTitle(info.phase);
    row.trailing = info.clock();
    row.trailingColor = clockColor(info.phase, info.isRunning);
    row.progress = progress(info.remaining, info.total);
    row.spacing = 10;
    row.lineSpacing = 2;
    return row;
}

double FocusViewRules::arcFractionOf(const QVariant &info) const
{
    const FocusInfo focus = focusOf(info);
    return arcFraction(focus.remaining, focus.total);
}

QColor FocusViewRules::clockColorOf(const QVariant &info) const
{
    const FocusInfo focus = focusOf(info);
    return clockColor(focus.phase, focus.isRunning);
}

double FocusViewRules::shownArc(double arc, double radius)
{
    // A non-finite arc shows as the minimum arc.
    if (!std::isfinite(arc))
        return kMinimumArc;
    const double circumference = 2 * M_PI * (std::isfinite(radius) ? radius : 0);
    // With no usable radius the arc is returned unsnapped and unclamped.
    if (circumference <= 0)
        return arc;
    // kGrain divided by the circumference is the fraction of the ring that one grain of edge
    // length covers.
    const double shown = FrameSteps::snapped(arc, FrameSteps::kGrain / circumference);
    return std::clamp(shown, kMinimumArc, 1.0);
}

bool FocusViewRules::arcChangeAnimates(double from, double to, double radius)
{
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(radius))
        return false;
    // The change is measured as arc length. With a radius of 20, a change of 0.1 is about 12.57
    // points, and only travel beyond kArcTweenTravel animates.
    return std::abs(to - from) * 2 * M_PI * radius > kArcTweenTravel;
}
