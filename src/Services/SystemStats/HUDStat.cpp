/*
 * Keeps one table row per statistic, pairing the enum case with its raw name and its setting key.
 * Every lookup and list here reads that table, so lists come out in table order.
 */
#include "Services/SystemStats/HUDStat.h"

#include "Settings/SettingsStore.h"

#include <array>

namespace {

struct Row {
    HUDStat stat;
    const char *raw;
    const char *setting;
};

constexpr std::array<Row, 8> kRows{{
    {HUDStat::cpu, "cpu", "hudCPU"},
    {HUDStat::gpu, "gpu", "hudGPU"},
    {HUDStat::memory, "memory", "hudMemory"},
    {HUDStat::swap, "swap", "hudSwap"},
    {HUDStat::storage, "storage", "hudStorage"},
    {HUDStat::network, "network", "hudNetwork"},
    {HUDStat::disk, "disk", "hudDisk"},
    {HUDStat::power, "power", "hudPower"},
}};

// Indexes the table by the enum's underlying value, so rows must stay in the enum's declaration
// order: cpu is 0 and power is 7, and a reordered row would give another statistic's names.
const Row &row(HUDStat stat)
{
    return kRows[static_cast<std::size_t>(stat)];
}

} // namespace

namespace HUDStats {

QList<HUDStat> allCases()
{
    QList<HUDStat> all;
    for (const Row &r : kRows)
        all.append(r.stat);
    return all;
}

QString rawValue(HUDStat stat)
{
    return QString::fromLatin1(row(stat).raw);
}

// Linear search over the eight rows; an unknown or differently cased name gives nullopt.
std::optional<HUDStat> fromRawValue(const QString &raw)
{
    for (const Row &r : kRows) {
        if (raw == QLatin1String(r.raw))
            return r.stat;
    }
    return std::nullopt;
}

QString settingKey(HUDStat stat)
{
    return QString::fromLatin1(row(stat).setting);
}

QList<HUDStat> enabled(const SettingsStore &settings)
{
    QList<HUDStat> on;
    for (const Row &r : kRows) {
        if (settings.value(QString::fromLatin1(r.setting)).toBool())
            on.append(r.stat);
    }
    return on;
}

Binding binding(HUDStat stat, SettingsStore &settings)
{
    const QString key = settingKey(stat);
    // Both lambdas copy the key and share the store by reference, so only the store must outlive
    // them.
    return {[&settings, key] { return settings.value(key).toBool(); },
            [&settings, key](bool on) { settings.setValue(key, on); }};
}

} // namespace HUDStats
