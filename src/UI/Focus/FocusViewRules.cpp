#include "UI/Focus/FocusViewRules.h"

#include "Core/SafeNumber.h"
#include "Core/StandardColors.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

std::optional<double> numberField(const QVariantMap &info, const char *key)
{
    const QVariant value = info.value(QLatin1String(key));
    const QMetaType type = value.metaType();
    if (type != QMetaType::fromType<double>() && type != QMetaType::fromType<int>()
        && type != QMetaType::fromType<qlonglong>() && type != QMetaType::fromType<float>())
        return std::nullopt;
    return value.toDouble();
}

} // namespace

FocusInfo FocusViewRules::fromMap(const QVariantMap &info)
{
    FocusInfo out;
    const QVariant phase = info.value(QStringLiteral("phase"));
    if (phase.metaType() == QMetaType::fromType<QString>())
        out.phase = focusPhaseFromString(phase.toString()).value_or(FocusPhase::work);
    out.remaining = numberField(info, "remaining").value_or(0);
    out.total = numberField(info, "total").value_or(0);
    const QVariant running = info.value(QStringLiteral("isRunning"));
    out.isRunning = running.metaType() == QMetaType::fromType<bool>() && running.toBool();
    out.completedSessions = SafeNumber::clampedInt(numberField(info, "completedSessions").value_or(0),
                                                   0, std::numeric_limits<int>::max(), 0);
    return out;
}

QColor FocusViewRules::phaseColor(FocusPhase phase)
{
    switch (phase) {
    case FocusPhase::work: return StandardColors::orange();
    case FocusPhase::shortBreak: return StandardColors::teal();
    case FocusPhase::longBreak: return StandardColors::indigo();
    }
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

QString FocusViewRules::phaseName(FocusPhase phase)
{
    switch (phase) {
    case FocusPhase::work: return QStringLiteral("Focus");
    case FocusPhase::shortBreak: return QStringLiteral("Short Break");
    case FocusPhase::longBreak: return QStringLiteral("Long Break");
    }
    return QStringLiteral("Focus");
}

double FocusViewRules::progress(double remaining, double total)
{
    if (!std::isfinite(total) || total <= 0 || !std::isfinite(remaining))
        return 0;
    return std::clamp(1.0 - remaining / total, 0.0, 1.0);
}

double FocusViewRules::arcFraction(double remaining, double total)
{
    return std::max(progress(remaining, total), kMinimumArc);
}

QColor FocusViewRules::clockColor(FocusPhase phase, bool isRunning)
{
    return isRunning ? phaseColor(phase) : QColor::fromRgbF(1, 1, 1, 0.45f);
}

QString FocusViewRules::clockText(const QVariantMap &info)
{
    const QVariant clock = info.value(QStringLiteral("clock"));
    if (clock.metaType() == QMetaType::fromType<QString>())
        return clock.toString();
    if (!numberField(info, "remaining"))
        return {};
    return fromMap(info).clock();
}

QString FocusViewRules::sessionsText(int completed)
{
    if (completed <= 0)
        return QStringLiteral("No sessions completed yet");
    return QString::number(completed)
        + (completed == 1 ? QStringLiteral(" session completed") : QStringLiteral(" sessions completed"));
}

QString FocusViewRules::clockFontFamily()
{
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

double FocusViewRules::arcFractionOf(const QVariantMap &info) const
{
    const FocusInfo focus = fromMap(info);
    return arcFraction(focus.remaining, focus.total);
}

QColor FocusViewRules::clockColorOf(const QVariantMap &info) const
{
    const FocusInfo focus = fromMap(info);
    return clockColor(focus.phase, focus.isRunning);
}
