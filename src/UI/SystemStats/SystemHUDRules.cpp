/*
 * Turns a system statistics snapshot into the text, colours and second-line kind of each HUD tile,
 * and works out the grid the tiles sit in. The static rules (tile, speed, gigabytes, thermal,
 * sparkline, enabled) do the work. The Q_INVOKABLE wrappers at the end take QML values, unwrap
 * them with plain, look a stat up by its raw name and hand back maps and point lists. Settings
 * arrive as a bare QObject and are cast to SettingsStore where one is needed.
 */
#include "UI/SystemStats/SystemHUDRules.h"

#include "Core/CFormat.h"
#include "Core/PercentText.h"
#include "Core/SafeNumber.h"
#include "Core/StandardColors.h"
#include "Core/VariantValues.h"
#include "Settings/SettingsStore.h"
#include "UI/Theme.h"

#include <algorithm>
#include <cmath>

namespace {

using VariantValues::plain;

// Binary units: the KB/s, MB/s and GB shown are powers of 1024.
const double kKiB = 1024.0;
const double kMiB = 1024.0 * 1024.0;
const double kGiB = 1024.0 * 1024.0 * 1024.0;

// The word toMap stores under "detail"; caption also serves as the fallback after the switch, so a
// value outside the enum reads as "caption".
QString detailName(SystemHUDRules::Detail detail)
{
    switch (detail) {
    case SystemHUDRules::Detail::bar:
        return QStringLiteral("bar");
    case SystemHUDRules::Detail::sparkline:
        return QStringLiteral("sparkline");
    case SystemHUDRules::Detail::thermal:
        return QStringLiteral("thermal");
    case SystemHUDRules::Detail::caption:
        break;
    }
    return QStringLiteral("caption");
}

// Bar fills and sparkline heights go through this: NaN or infinity gives 0, anything else is
// pinned to 0...1, so 1.3 gives 1 and -0.2 gives 0.
double clamped01(double value)
{
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}

// Anything that is not a list after plain gives an empty list. An element that does not convert to
// a double counts as 0, so later points keep their places along x.
QList<double> numbers(const QVariant &values)
{
    QList<double> out;
    const QVariant list = plain(values);
    if (list.typeId() != QMetaType::QVariantList)
        return out;
    for (const QVariant &v : list.toList()) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        out.append(ok ? d : 0.0);
    }
    return out;
}

} // namespace

// valueSymbolColor is green for every tile; only whether valueSymbol is empty decides if it shows.
QVariantMap SystemHUDRules::Tile::toMap() const
{
    return {{QStringLiteral("symbol"), symbol},
            {QStringLiteral("title"), title},
            {QStringLiteral("tint"), tint},
            {QStringLiteral("value"), value},
            {QStringLiteral("valueSymbol"), valueSymbol},
            {QStringLiteral("valueSymbolColor"), StandardColors::green()},
            {QStringLiteral("detail"), detailName(detail)},
            {QStringLiteral("fraction"), fraction},
            {QStringLiteral("detailTint"), detailTint},
            {QStringLiteral("caption"), caption},
            {QStringLiteral("captionSymbol"), captionSymbol},
            {QStringLiteral("captionNote"), captionNote}};
}

QString SystemHUDRules::percent(std::optional<double> fraction)
{
    return percentText(fraction);
}

// Negative rates count as 0. For example, 1000 gives "0 KB/s" because it is below 1024, and
// 1,048,576 gives "1.0 MB/s".
QString SystemHUDRules::speed(std::optional<double> bytesPerSecond)
{
    if (!bytesPerSecond || !std::isfinite(*bytesPerSecond))
        return unavailable();
    const double v = std::max(0.0, *bytesPerSecond);
    if (v < kKiB)
        return QStringLiteral("0 KB/s");
    if (v < kMiB)
        return cFormat("%.0f KB/s", v / kKiB);
    return cFormat("%.1f MB/s", v / kMiB);
}

QString SystemHUDRules::gigabytes(std::optional<double> bytes)
{
    if (!bytes || !std::isfinite(*bytes))
        return unavailable();
    return cFormat("%.1f GB", std::max(0.0, *bytes) / kGiB);
}

// The thresholds are strict, so exactly 0.85 stays orange and exactly 0.7 stays purple.
QColor SystemHUDRules::memoryTint(double pressure)
{
    if (pressure > 0.85)
        return StandardColors::red();
    if (pressure > 0.7)
        return StandardColors::orange();
    return StandardColors::purple();
}

// Used share is one minus free over total, so 100 GB free of 400 GB gives 0.75. A missing free, a
// missing total or a total of zero or less gives 0. clamped01 keeps a free larger than the total
// inside 0...1.
double SystemHUDRules::storageUsedFraction(const SystemStatsSnapshot &s)
{
    if (!s.diskTotal || !s.diskFree || *s.diskTotal <= 0)
        return 0;
    return clamped01(1.0 - *s.diskFree / *s.diskTotal);
}

SystemHUDRules::Thermal SystemHUDRules::thermal(ThermalState state)
{
    switch (state) {
    case ThermalState::nominal:
        return {QStringLiteral("thermometer.low"), QStringLiteral("Cool"), Theme::secondaryText()};
    case ThermalState::fair:
        return {QStringLiteral("thermometer.medium"), QStringLiteral("Warm"), StandardColors::yellow()};
    case ThermalState::serious:
        return {QStringLiteral("thermometer.high"), QStringLiteral("Hot"), StandardColors::orange()};
    case ThermalState::critical:
        return {QStringLiteral("flame.fill"), QStringLiteral("Critical"), StandardColors::red()};
    }
    // Each listed state returns inside the switch, so only a value outside the enum reaches here
    // and shows the dash in secondary text.
    return {QStringLiteral("thermometer.medium"), unavailable(), Theme::secondaryText()};
}

// A null object switches every stat on. A SettingsStore goes through HUDStats::enabled. Any other
// object is read property by property under each stat's setting key, and a property that is
// missing or not a bool counts as on.
QList<HUDStat> SystemHUDRules::enabled(const QObject *settings)
{
    if (!settings)
        return HUDStats::allCases();
    if (const auto *store = qobject_cast<const SettingsStore *>(settings))
        return HUDStats::enabled(*store);
    QList<HUDStat> on;
    for (HUDStat stat : HUDStats::allCases()) {
        const QVariant v = settings->property(HUDStats::settingKey(stat).toLatin1().constData());
        if (v.typeId() != QMetaType::Bool || v.toBool())
            on.append(stat);
    }
    return on;
}

int SystemHUDRules::columns(qsizetype count)
{
    // At least one column even for zero tiles, and at most four: 2 tiles give 2 columns, 7 give 4.
    return int(std::clamp<qsizetype>(count, 1, 4));
}

int SystemHUDRules::rows(qsizetype count)
{
    // The count rounded up to whole rows of four: 5 tiles give (5 + 3) / 4 = 2 rows, and 0 is
    // first raised to 1, giving 1 row.
    return int((std::max<qsizetype>(count, 1) + 3) / 4);
}

// Rows below 1 count as 1. For example, 200 available over 3 rows gives (200 - 12) / 3 ≈ 62.7,
// which lies within 44...66. An infinite or NaN height gives the full 66.
double SystemHUDRules::tileHeight(double availableHeight, int rows)
{
    const int r = std::max(rows, 1);
    const double h = (availableHeight - kSpacing * (r - 1)) / r;
    if (!std::isfinite(h))
        return kTileHeight;
    return std::clamp(h, kMinimumTileHeight, kTileHeight);
}

SystemHUDRules::Tile SystemHUDRules::tile(HUDStat stat, const SystemStatsSnapshot &s)
{
    // A stat the switch does not name returns this default Tile, with empty texts and caption
    // detail.
    Tile t;
    switch (stat) {
    case HUDStat::cpu:
        // CPU draws a sparkline, so fraction stays 0 here and the points come from sparklineOf.
        t = {QStringLiteral("cpu"), QStringLiteral("CPU"), StandardColors::cyan(), percent(s.cpu), {},
             Detail::sparkline, 0, StandardColors::cyan(), {}, {}};
        break;
    case HUDStat::gpu:
        t = {QStringLiteral("cpu.fill"), QStringLiteral("GPU"), StandardColors::mint(), percent(s.gpu), {},
             Detail::bar, clamped01(s.gpu.value_or(0)), StandardColors::mint(), {}, {}};
        break;
    case HUDStat::memory: {
        // Bar fill and bar colour both follow pressure, so a missing pressure gives an empty
        // purple bar.
        const double pressure = s.memoryPressure().value_or(0);
        t = {QStringLiteral("memorychip"), QStringLiteral("MEMORY"), StandardColors::purple(),
             gigabytes(s.ramUsed), {}, Detail::bar, clamped01(pressure), memoryTint(pressure), {}, {}};
        break;
    }
    case HUDStat::swap:
        // The caption reads "of " plus the total only when swapTotal is present, and otherwise
        // shows the dash.
        t = {QStringLiteral("arrow.left.arrow.right"), QStringLiteral("SWAP"), StandardColors::indigo(),
             gigabytes(s.swapUsed), {}, Detail::caption, 0, Theme::secondaryText(),
             s.swapTotal ? QStringLiteral("of ") + gigabytes(s.swapTotal) : unavailable(), {}};
        break;
    case HUDStat::storage:
        // The value is the free space, while the bar fills with the used share from
        // storageUsedFraction.
        t = {QStringLiteral("internaldrive"), QStringLiteral("STORAGE"), StandardColors::orange(),
             s.diskFree ? gigabytes(s.diskFree) + QStringLiteral(" free") : unavailable(), {},
             Detail::bar, storageUsedFraction(s), StandardColors::orange(), {}, {}};
        break;
    case HUDStat::network:
        t = {QStringLiteral("network"), QStringLiteral("NETWORK"), StandardColors::blue(),
             QStringLiteral("\u2193 ") + speed(s.netDown), {}, Detail::caption, 0, Theme::secondaryText(),
             QStringLiteral("\u2191 ") + speed(s.netUp), {}};
        break;
    case HUDStat::disk:
        t = {QStringLiteral("externaldrive"), QStringLiteral("DISK I/O"), StandardColors::teal(),
             QStringLiteral("R ") + speed(s.diskRead), {}, Detail::caption, 0, Theme::secondaryText(),
             QStringLiteral("W ") + speed(s.diskWrite), {}};
        break;
    case HUDStat::power: {
        // No battery, or a reading SafeNumber::rounded cannot round, leaves level empty and shows
        // the dash. The icon and the bolt beside the value follow isCharging. The thermal row
        // takes its word, symbol and colour from thermal(), and low power mode adds its note.
        const auto level = s.battery ? SafeNumber::rounded(*s.battery) : std::nullopt;
        const Thermal heat = thermal(s.thermal);
        t = {s.isCharging ? QStringLiteral("battery.100.bolt") : QStringLiteral("battery.75"),
             QStringLiteral("POWER"), StandardColors::green(),
             level ? QString::number(*level) + QLatin1Char('%') : unavailable(),
             s.isCharging ? QStringLiteral("bolt.fill") : QString(), Detail::thermal, 0, heat.color,
             heat.word, heat.symbol,
             s.lowPowerMode ? QStringLiteral("\u00B7 Low Power") : QString()};
        break;
    }
    }
    return t;
}

// Points step width / (n - 1) apart, and y is flipped so 1 sits at the top. For example, {0, 0.5,
// 1} across 100 × 40 gives (0,40), (50,20), (100,0).
QList<QPointF> SystemHUDRules::sparkline(const QList<double> &values, double width, double height)
{
    QList<QPointF> points;
    if (values.size() < 2 || !std::isfinite(width) || !std::isfinite(height))
        return points;
    const double step = width / double(values.size() - 1);
    for (qsizetype i = 0; i < values.size(); ++i)
        points.append(QPointF(step * double(i), height * (1.0 - clamped01(values.at(i)))));
    return points;
}

QStringList SystemHUDRules::enabledStats(QObject *settings) const
{
    QStringList names;
    for (HUDStat stat : enabled(settings))
        names.append(HUDStats::rawValue(stat));
    return names;
}

// Unlike enabled, this needs a real SettingsStore: an unknown name or any other object gives
// false, and setStatOn then does nothing.
bool SystemHUDRules::isStatOn(const QString &stat, QObject *settings) const
{
    const auto which = HUDStats::fromRawValue(stat);
    auto *store = qobject_cast<SettingsStore *>(settings);
    return which && store && HUDStats::binding(*which, *store).get();
}

void SystemHUDRules::setStatOn(const QString &stat, QObject *settings, bool on) const
{
    const auto which = HUDStats::fromRawValue(stat);
    if (auto *store = qobject_cast<SettingsStore *>(settings); which && store)
        HUDStats::binding(*which, *store).set(on);
}

QVariantMap SystemHUDRules::tileOf(const QString &stat, const QVariant &snapshot) const
{
    const auto which = HUDStats::fromRawValue(stat);
    if (!which)
        return {};
    const QVariant map = plain(snapshot);
    // A snapshot that is not a map after plain becomes fromMap of an empty map, so the tile shows
    // whatever fromMap makes of no keys.
    return tile(*which, SystemStatsSnapshot::fromMap(map.typeId() == QMetaType::QVariantMap ? map.toMap() : QVariantMap()))
        .toMap();
}

QVariantList SystemHUDRules::sparklineOf(const QVariant &values, double width, double height) const
{
    QVariantList out;
    for (const QPointF &p : sparkline(numbers(values), width, height))
        out.append(p);
    return out;
}

// The area is a closed outline that starts on the bottom edge under the first point, follows the
// line, drops to the bottom under the last point and returns to the start.
QVariantList SystemHUDRules::sparklineAreaOf(const QVariant &values, double width, double height) const
{
    const QList<QPointF> line = sparkline(numbers(values), width, height);
    QVariantList out;
    if (line.isEmpty())
        return out;
    out.append(QPointF(line.first().x(), height));
    for (const QPointF &p : line)
        out.append(p);
    out.append(QPointF(line.last().x(), height));
    out.append(QPointF(line.first().x(), height));
    return out;
}
