#pragma once

#include "Activities/FocusInfo.h"
#include "UI/Island/GenericRowContent.h"

#include <QColor>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// How the focus views draw a FocusInfo payload: the phase's colour, symbol and chip title, the
// ring's progress and opacity, the clock's colour and font. QML hands the payload record over
// as it has it; anything but a FocusInfo reads as a fresh work phase.
class FocusViewRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // A rounded font family for the clocks when the machine has one, else the default family.
    Q_PROPERTY(QString clockFontFamily READ clockFontFamily CONSTANT)

public:
    // The arc never vanishes: at no progress it is a dot at the top of the ring.
    static constexpr double kMinimumArc = 0.001;

    explicit FocusViewRules(QObject *parent = nullptr) : QObject(parent) {}

    static FocusInfo focusOf(const QVariant &info) { return PayloadValue::recordOf<FocusInfo>(info); }
    static FocusPhase phaseNamed(const QString &raw) { return focusPhaseFromString(raw).value_or(FocusPhase::work); }

    static QColor phaseColor(FocusPhase phase);
    static QString phaseSymbol(FocusPhase phase);
    // The phase's title on its chip: "Focus", "Break", "Long break".
    static QString chipTitle(FocusPhase phase);
    // 1 − remaining / total, kept within 0…1; 0 when total is not a positive finite number
    // or remaining is not finite.
    static double progress(double remaining, double total);
    static double arcFraction(double remaining, double total);
    static double arcOpacity(bool isRunning) { return isRunning ? 1.0 : 0.55; }
    // The arc as drawn on a ring of the given radius: rounded so that its end moves by whole
    // grains (FrameSteps). A second's progress of a long phase moves it a small part of a
    // pixel, which draws nothing new.
    static double shownArc(double arc, double radius);
    // Whether a change of the shown arc is animated: only one that moves its end a visible
    // distance (more than kArcTweenTravel points); a smaller one is drawn at once.
    static bool arcChangeAnimates(double from, double to, double radius);
    static constexpr double kArcTweenTravel = 2.0;
    // The phase's colour while running, faint white otherwise.
    static QColor clockColor(FocusPhase phase, bool isRunning);
    static QString clockText(const QVariant &info);
    static QString clockFontFamily();
    // The timer's row in the medium island, laid out as the generic row: the phase's symbol in
    // its colour, its title over the phase's progress, and the time left at the trailing edge
    // in the clock's colour.
    static GenericRowContent mediumRow(const FocusInfo &info);

    Q_INVOKABLE QColor phaseColorOf(const QVariant &info) const { return phaseColor(focusOf(info).phase); }
    Q_INVOKABLE QString phaseSymbolOf(const QVariant &info) const { return phaseSymbol(focusOf(info).phase); }
    // The phase's raw value and the running flag, read safely from whatever QML holds.
    Q_INVOKABLE QString phaseOf(const QVariant &info) const { return toString(focusOf(info).phase); }
    Q_INVOKABLE bool isRunningOf(const QVariant &info) const { return focusOf(info).isRunning; }
    Q_INVOKABLE QString chipTitleOf(const QVariant &info) const { return chipTitle(focusOf(info).phase); }
    // The same for a phase given by its raw value ("work", "shortBreak", "longBreak"); anything
    // else reads as work.
    Q_INVOKABLE QColor phaseColorNamed(const QString &phase) const { return phaseColor(phaseNamed(phase)); }
    Q_INVOKABLE QString phaseSymbolNamed(const QString &phase) const { return phaseSymbol(phaseNamed(phase)); }
    Q_INVOKABLE QString chipTitleNamed(const QString &phase) const { return chipTitle(phaseNamed(phase)); }
    Q_INVOKABLE double arcFractionOf(const QVariant &info) const;
    Q_INVOKABLE double shownArcOf(double arc, double radius) const { return shownArc(arc, radius); }
    Q_INVOKABLE bool arcChangeAnimatesOf(double from, double to, double radius) const { return arcChangeAnimates(from, to, radius); }
    Q_INVOKABLE double arcOpacityOf(const QVariant &info) const { return arcOpacity(focusOf(info).isRunning); }
    Q_INVOKABLE QColor clockColorOf(const QVariant &info) const;
    Q_INVOKABLE QString clockTextOf(const QVariant &info) const { return clockText(info); }
    Q_INVOKABLE QVariantMap mediumRowOf(const QVariant &info) const { return mediumRow(focusOf(info)).toMap(); }
};
