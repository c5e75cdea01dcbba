#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class SettingsStore;

// The statistics the system card can show, each switched by its own setting. Raw values are
// the case names.
enum class HUDStat { cpu, gpu, memory, swap, storage, network, disk, power };

namespace HUDStats {
QList<HUDStat> allCases();
QString rawValue(HUDStat stat);
std::optional<HUDStat> fromRawValue(const QString &raw);
// The name of the setting that switches the statistic ("hudCPU", ...).
QString settingKey(HUDStat stat);
// The statistics switched on, in case order; empty when all are off.
QList<HUDStat> enabled(const SettingsStore &settings);

// A two-way switch of one statistic: get reads its setting, set writes it. The settings
// store must outlive the binding.
struct Binding {
    std::function<bool()> get;
    std::function<void(bool)> set;
};
Binding binding(HUDStat stat, SettingsStore &settings);
} // namespace HUDStats
