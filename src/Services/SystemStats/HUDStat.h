#pragma once

#include <QList>
#include <QString>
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
} // namespace HUDStats
