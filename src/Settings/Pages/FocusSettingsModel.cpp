/*
 * Backs the Focus page, whose four number rows are driven by a static table of steppers keyed by
 * setting name. Those rows read and write their settings through the store's generic value and
 * setValue. stepperValue raises stored values below 1 to 1, stepperStates packs each row's text
 * and end flags into one map, and step moves a value by its step within its range. The other
 * controls forward straight to the store, and the test chime goes to the focus service when there
 * is one.
 */
#include "Settings/Pages/FocusSettingsModel.h"

#include "Core/PercentText.h"
#include "Services/Focus/FocusService.h"
#include "Settings/SettingsStore.h"

#include <algorithm>

const QList<FocusSettingsModel::Stepper> &FocusSettingsModel::stepperTable()
{
    // A function-local static, built on the first call; stepper() returns pointers into it, and
    // they stay valid because the list is never modified.
    static const QList<Stepper> table{
        {"focusWorkMinutes", "Session: %1 min", 1, 120, 5},
        {"focusBreakMinutes", "Break: %1 min", 1, 60, 1},
        {"focusLongBreakMinutes", "Long break: %1 min", 1, 60, 5},
        {"focusSessionsPerCycle", "Long break after %1 sessions", 2, 8, 1},
    };
    return table;
}

FocusSettingsModel::FocusSettingsModel(const SettingsPageServices &services, QObject *parent)
    : SettingsPageModel(services, parent)
{
}

bool FocusSettingsModel::focusCardEnabled() const { return settings().focusCardEnabled(); }

void FocusSettingsModel::setFocusCardEnabled(bool on) { settings().setFocusCardEnabled(on); }

const FocusSettingsModel::Stepper *FocusSettingsModel::stepper(const QString &key) const
{
    // A linear search over the table; an unknown key gives nullptr, which every caller checks.
    for (const Stepper &s : stepperTable()) {
        if (key == QLatin1String(s.key))
            return &s;
    }
    return nullptr;
}

QVariantList FocusSettingsModel::steppers()
{
    QVariantList list;
    for (const Stepper &s : stepperTable())
        list.append(QVariantMap{{QStringLiteral("key"), QString::fromLatin1(s.key)}});
    return list;
}

QVariantMap FocusSettingsModel::stepperStates() const
{
    QVariantMap states;
    for (const Stepper &s : stepperTable()) {
        const QString key = QString::fromLatin1(s.key);
        // The end flags compare the shown value with the range, so a value stored above the
        // maximum offers only a step down.
        const int value = stepperValue(key);
        states.insert(key, QVariantMap{{QStringLiteral("text"), stepperText(key)},
                                       {QStringLiteral("canIncrement"), value < s.maximum},
                                       {QStringLiteral("canDecrement"), value > s.minimum}});
    }
    return states;
}

int FocusSettingsModel::stepperValue(const QString &key) const
{
    if (!stepper(key))
        return 0;
    // The store hands back a whole number (its default for anything else stored there).
    return std::max(settings().value(key).toInt(), 1);
}

QString FocusSettingsModel::stepperText(const QString &key) const
{
    const Stepper *s = stepper(key);
    return s ? QString::fromUtf8(s->label).arg(stepperValue(key)) : QString();
}

void FocusSettingsModel::step(const QString &key, int direction)
{
    const Stepper *s = stepper(key);
    if (!s || direction == 0 || !optionsEnabled())
        return;
    // For the session row at 118 with a step of 5: 118 + 5 = 123, which clamps to 120; at 120, the
    // check below returns before anything is written.
    const qint64 from = stepperValue(key);
    // Only the sign of direction counts, so +3 moves one step, like +1.
    if (direction > 0 ? from >= s->maximum : from <= s->minimum)
        return;
    // In a wider type: a value stored near the end of int must not overflow on the way.
    const qint64 to = std::clamp<qint64>(from + (direction > 0 ? s->step : -s->step), s->minimum,
                                         s->maximum);
    settings().setValue(key, int(to));
}

bool FocusSettingsModel::focusChime() const { return settings().focusChime(); }

void FocusSettingsModel::setFocusChime(bool on) { settings().setFocusChime(on); }

double FocusSettingsModel::chimeVolume() const { return settings().focusChimeVolume(); }

void FocusSettingsModel::setChimeVolume(double volume) { settings().setFocusChimeVolume(volume); }

QString FocusSettingsModel::chimeVolumeText() const
{
    // Formats the volume after FocusService::clampedVolume, not the raw stored value.
    return percentText(FocusService::clampedVolume(chimeVolume()));
}

void FocusSettingsModel::playTestChime()
{
    // Checks neither the card switch nor the chime switch; without a focus service it does
    // nothing.
    if (FocusService *focus = services().focus)
        focus->playDoneChime();
}

bool FocusSettingsModel::focusAutoAdvance() const { return settings().focusAutoAdvance(); }

void FocusSettingsModel::setFocusAutoAdvance(bool on) { settings().setFocusAutoAdvance(on); }
