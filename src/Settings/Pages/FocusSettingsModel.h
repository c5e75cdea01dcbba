#pragma once

#include "Settings/SettingsPageModel.h"

#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The Focus page: the focus card's switch, the lengths of the three phases and the sessions
// before a long break, the chime with its volume and test, and the automatic next phase. The
// card switch is written through the store, whose reaction starts or stops the focus timer;
// the lengths apply the next time the timer builds a phase. Everything but the card switch is
// live only while the card is on.
class FocusSettingsModel : public SettingsPageModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings window")
    Q_PROPERTY(bool focusCardEnabled READ focusCardEnabled WRITE setFocusCardEnabled NOTIFY changed)
    Q_PROPERTY(bool optionsEnabled READ optionsEnabled NOTIFY changed)
    // [{ key }] in the page's order. Fixed, so the rows are never rebuilt under the user's
    // hand; their texts and limits come from stepperStates.
    Q_PROPERTY(QVariantList steppers READ steppers CONSTANT)
    // { key: { text, canIncrement, canDecrement } }
    Q_PROPERTY(QVariantMap stepperStates READ stepperStates NOTIFY changed)
    Q_PROPERTY(bool focusChime READ focusChime WRITE setFocusChime NOTIFY changed)
    Q_PROPERTY(double chimeVolume READ chimeVolume WRITE setChimeVolume NOTIFY changed)
    Q_PROPERTY(QString chimeVolumeText READ chimeVolumeText NOTIFY changed)
    Q_PROPERTY(double chimeVolumeMinimum READ chimeVolumeMinimum CONSTANT)
    Q_PROPERTY(double chimeVolumeMaximum READ chimeVolumeMaximum CONSTANT)
    Q_PROPERTY(double chimeVolumeStep READ chimeVolumeStep CONSTANT)
    Q_PROPERTY(bool focusAutoAdvance READ focusAutoAdvance WRITE setFocusAutoAdvance NOTIFY changed)

public:
    // One stepper: its setting, label, range and step.
    struct Stepper {
        const char *key;
        const char *label;  // %1 is the value
        int minimum;
        int maximum;
        int step;
    };
    static const QList<Stepper> &stepperTable();

    explicit FocusSettingsModel(const SettingsPageServices &services, QObject *parent = nullptr);

    bool focusCardEnabled() const;
    void setFocusCardEnabled(bool on);
    bool optionsEnabled() const { return focusCardEnabled(); }

    static QVariantList steppers();
    QVariantMap stepperStates() const;
    // The value a stepper shows and steps from: the stored whole number, or 1 for a stored
    // value below 1, which the timer takes as 1. Zero for an unknown key.
    Q_INVOKABLE int stepperValue(const QString &key) const;
    Q_INVOKABLE QString stepperText(const QString &key) const;
    // One step up (+1) or down (-1), kept within the stepper's range: a step from a value
    // stored beyond it lands on the nearer end. Ignored for an unknown key, at or past the end
    // it steps towards, and while the card is off.
    Q_INVOKABLE void step(const QString &key, int direction);

    bool focusChime() const;
    void setFocusChime(bool on);
    double chimeVolume() const;
    void setChimeVolume(double volume);
    // The volume the chime plays at, as a whole percentage ("30%").
    QString chimeVolumeText() const;
    static double chimeVolumeMinimum() { return 0.1; }
    static double chimeVolumeMaximum() { return 1.0; }
    static double chimeVolumeStep() { return 0.1; }
    // The end-of-work chime at the saved volume, whether or not a phase runs.
    Q_INVOKABLE void playTestChime();

    bool focusAutoAdvance() const;
    void setFocusAutoAdvance(bool on);

private:
    const Stepper *stepper(const QString &key) const;
};
