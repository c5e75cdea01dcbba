#pragma once

#include "Activities/FocusInfo.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// What the expanded focus card shows and allows: the two phase chips (which is active, which
// is locked while the timer runs, their colours and help texts), the steppers, the main button
// and the ring's breathing. The card's `info` is the focus payload; anything else reads as a
// fresh, stopped work phase.
class FocusCardRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The ring swells to kBreathingHigh and shrinks to breathingLow over kBreathingMs each way
    // while the timer runs (breathingScaleAt), and settles at breathingLow over settleMs when
    // it stops.
    Q_PROPERTY(double breathingLow READ breathingLow CONSTANT)
    Q_PROPERTY(int settleMs READ settleMs CONSTANT)
    // The restart button's help text.
    Q_PROPERTY(QString restartHelp READ restartHelp CONSTANT)

public:
    // The chips, first to last.
    enum class Chip { focus, breakChip };

    explicit FocusCardRules(QObject *parent = nullptr) : QObject(parent) {}

    // The break the break chip offers: the current break during one, else the break that is
    // due after the sessions completed so far.
    static FocusPhase breakPhase(FocusPhase current, FocusPhase due);
    static bool chipActive(FocusPhase current, Chip chip);
    // A chip that is not active cannot be chosen while the timer runs.
    static bool chipLocked(const FocusInfo &info, Chip chip);
    static QString chipHelp(Chip chip, bool locked);
    static QColor chipForeground(const QColor &tint, bool active, bool locked);
    static QColor chipFill(const QColor &tint, bool active, bool locked);
    static QColor chipBorder(const QColor &tint, bool active);
    static QString stepperHelp(const QString &symbol);
    static double stepperSymbolOpacity(bool enabled) { return enabled ? 0.8 : 0.2; }
    static double stepperFillOpacity(bool enabled) { return enabled ? 0.1 : 0.04; }
    static QString mainSymbol(bool isRunning);
    // "Pause" while running; "Resume" part-way through a phase; "Start" at its full length.
    static QString mainTitle(const FocusInfo &info);

    // For the card: `info` is the focus payload, `chip` 0 for the focus chip, 1 for the break
    // chip, `breakPhase` a phase's raw value.
    Q_INVOKABLE QString breakPhaseOf(const QVariant &info, QObject *service) const;
    Q_INVOKABLE bool chipLockedOf(const QVariant &info, int chip) const;
    Q_INVOKABLE QString chipHelpOf(const QVariant &info, int chip) const;
    Q_INVOKABLE QColor chipForegroundOf(const QVariant &info, int chip, const QColor &tint) const;
    Q_INVOKABLE QColor chipFillOf(const QVariant &info, int chip, const QColor &tint) const;
    Q_INVOKABLE QColor chipBorderOf(const QVariant &info, int chip, const QColor &tint) const;
    Q_INVOKABLE bool steppersEnabledOf(const QVariant &info) const;
    Q_INVOKABLE QString stepperHelpOf(const QString &symbol) const { return stepperHelp(symbol); }
    Q_INVOKABLE double stepperSymbolOpacityOf(bool enabled) const { return stepperSymbolOpacity(enabled); }
    Q_INVOKABLE double stepperFillOpacityOf(bool enabled) const { return stepperFillOpacity(enabled); }
    Q_INVOKABLE QString mainSymbolOf(const QVariant &info) const;
    Q_INVOKABLE QString mainTitleOf(const QVariant &info) const;

    static constexpr double kBreathingHigh = 1.035;
    static constexpr double kBreathingLow = 0.985;
    static constexpr int kBreathingMs = 2600;
    // The breathing ring's scale ms after it started breathing, rounded so that the edge of a
    // ring `side` points across moves by whole grains (FrameSteps), and how often it is sampled.
    static double breathingScaleAt(double ms, double side);
    static int breathingStepMs(double side);
    Q_INVOKABLE double breathingScaleAtMs(double ms, double side) const { return breathingScaleAt(ms, side); }
    Q_INVOKABLE int breathingStepMsOf(double side) const { return breathingStepMs(side); }

    double breathingLow() const { return kBreathingLow; }
    int settleMs() const { return 300; }
    QString restartHelp() const { return QStringLiteral("Restart this phase"); }
};
