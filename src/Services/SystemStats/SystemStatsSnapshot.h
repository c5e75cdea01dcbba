#pragma once

#include <QVariantMap>
#include <optional>

// How hot the machine runs, mildest first.
enum class ThermalState { nominal, fair, serious, critical };

// One sample of the machine's statistics. A reading the machine does not give (no graphics
// utilisation, no battery, a file that cannot be read) is none, never a made-up 0.
struct SystemStatsSnapshot {
    std::optional<double> cpu;             // fraction 0...1 of processor time not idle
    std::optional<double> gpu;             // fraction 0...1
    std::optional<double> ramUsed;      // bytes
    std::optional<double> ramTotal;     // bytes
    std::optional<double> swapUsed;        // bytes
    std::optional<double> swapTotal;       // bytes
    std::optional<double> diskFree;     // bytes available to ordinary users on "/"
    std::optional<double> diskTotal;    // bytes
    std::optional<double> netDown;     // bytes per second
    std::optional<double> netUp;       // bytes per second
    std::optional<double> diskRead;        // bytes per second
    std::optional<double> diskWrite;       // bytes per second
    std::optional<double> battery;         // percent
    bool isCharging = false;               // on external power, taking charge or not
    ThermalState thermal = ThermalState::nominal;
    bool lowPowerMode = false;

    // ramUsed / ramTotal; none without both or with a total of 0.
    std::optional<double> memoryPressure() const;

    // "nominal", "fair", "serious", "critical"; anything else reads as nominal.
    static QString thermalName(ThermalState state);
    static ThermalState thermalFromName(const QString &name);

    // Readings under their field names (plus memoryPressure), absent when none.
    QVariantMap toMap() const;
    // The reverse; a field that is absent, not a number or not finite reads as none.
    static SystemStatsSnapshot fromMap(const QVariantMap &map);

    bool operator==(const SystemStatsSnapshot &) const = default;
};
