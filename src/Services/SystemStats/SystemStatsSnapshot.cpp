/*
 * Converts snapshots to and from variant maps, and thermal states to and from names. One table of
 * keys and member pointers drives both map directions, so the keys of toMap and fromMap match.
 * Optional readings enter a map only when present, and reading back accepts only finite numbers.
 */
#include "Services/SystemStats/SystemStatsSnapshot.h"

#include "Core/VariantValues.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

using Field = std::optional<double> SystemStatsSnapshot::*;

// Holds only the optional doubles; the two flags and the thermal state are handled one by one in
// toMap and fromMap.
constexpr std::array<std::pair<const char *, Field>, 13> kFields{{
    {"cpu", &SystemStatsSnapshot::cpu},
    {"gpu", &SystemStatsSnapshot::gpu},
    {"ramUsed", &SystemStatsSnapshot::ramUsed},
    {"ramTotal", &SystemStatsSnapshot::ramTotal},
    {"swapUsed", &SystemStatsSnapshot::swapUsed},
    {"swapTotal", &SystemStatsSnapshot::swapTotal},
    {"diskFree", &SystemStatsSnapshot::diskFree},
    {"diskTotal", &SystemStatsSnapshot::diskTotal},
    {"netDown", &SystemStatsSnapshot::netDown},
    {"netUp", &SystemStatsSnapshot::netUp},
    {"diskRead", &SystemStatsSnapshot::diskRead},
    {"diskWrite", &SystemStatsSnapshot::diskWrite},
    {"battery", &SystemStatsSnapshot::battery},
}};

} // namespace

QString SystemStatsSnapshot::thermalName(ThermalState state)
{
    switch (state) {
    case ThermalState::nominal: return QStringLiteral("nominal");
    case ThermalState::fair: return QStringLiteral("fair");
    case ThermalState::serious: return QStringLiteral("serious");
    case ThermalState::critical: return QStringLiteral("critical");
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return QStringLiteral("nominal");
}

ThermalState SystemStatsSnapshot::thermalFromName(const QString &name)
{
    // nominal is left out of the search because it is the fallback; an unknown or empty name also
    // gives nominal.
    for (ThermalState state : {ThermalState::fair, ThermalState::serious, ThermalState::critical}) {
        if (name == thermalName(state))
            return state;
    }
    return ThermalState::nominal;
}

std::optional<double> SystemStatsSnapshot::memoryPressure() const
{
    // A zero or negative total yields none instead of a division by it.
    if (!ramUsed || !ramTotal || *ramTotal <= 0)
        return std::nullopt;
    return *ramUsed / *ramTotal;
}

QVariantMap SystemStatsSnapshot::toMap() const
{
    QVariantMap m;
    for (const auto &[key, field] : kFields) {
        if (const auto &value = this->*field)
            m.insert(QLatin1String(key), *value);
    }
    // Derived from the other fields, so fromMap does not read it back.
    if (const auto pressure = memoryPressure())
        m.insert(QStringLiteral("memoryPressure"), *pressure);
    m.insert(QStringLiteral("isCharging"), isCharging);
    m.insert(QStringLiteral("thermal"), thermalName(thermal));
    m.insert(QStringLiteral("lowPowerMode"), lowPowerMode);
    return m;
}

SystemStatsSnapshot SystemStatsSnapshot::fromMap(const QVariantMap &map)
{
    SystemStatsSnapshot s;
    for (const auto &[key, field] : kFields) {
        if (const auto v = VariantValues::finiteNumber(map.value(QLatin1String(key))))
            s.*field = *v;
    }
    const QVariant charging = map.value(QStringLiteral("isCharging"));
    // Only a real boolean counts: the string "true" or the number 1 reads as false.
    s.isCharging = charging.typeId() == QMetaType::Bool && charging.toBool();
    s.thermal = thermalFromName(map.value(QStringLiteral("thermal")).toString());
    const QVariant lowPower = map.value(QStringLiteral("lowPowerMode"));
    s.lowPowerMode = lowPower.typeId() == QMetaType::Bool && lowPower.toBool();
    return s;
}
