#pragma once

#include "Services/SystemStats/SystemStatsSnapshot.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QtGlobal>
#include <optional>

// The Linux counters the statistics sampler reads, as pure functions over the files' text, so
// they can be checked against fixtures. Malformed lines are skipped, never trusted.
namespace SystemStatsParsing {

// Processor time from the "cpu" line of /proc/stat, in ticks. Busy counts user, nice, system,
// irq, softirq and steal (guest time is already inside user); idle counts idle and iowait.
struct CpuTicks {
    quint64 busy = 0;
    quint64 idle = 0;
    bool operator==(const CpuTicks &) const = default;
};
std::optional<CpuTicks> cpuTicks(const QByteArray &procStat);
// The busy share of the ticks between two readings; none when no tick passed or a counter
// went backwards (it wrapped, or the machine was restored from a snapshot).
std::optional<double> cpuLoad(const CpuTicks &previous, const CpuTicks &current);

// Memory and swap in bytes from /proc/meminfo. Used memory is the total less what is
// available (MemAvailable; on kernels without it, free + buffers + cached).
struct Memory {
    quint64 total = 0;
    quint64 used = 0;
    std::optional<quint64> swapTotal;
    std::optional<quint64> swapUsed;
    bool operator==(const Memory &) const = default;
};
std::optional<Memory> memory(const QByteArray &meminfo);

// Two byte counters (received and sent, or read and written).
struct Counters {
    quint64 first = 0;
    quint64 second = 0;
    bool operator==(const Counters &) const = default;
};
// Bytes received and sent over every interface of /proc/net/dev except loopback and the
// virtual ones named (bridges, containers' ends, tunnels), whose traffic the physical
// interfaces already carry.
Counters networkBytes(const QByteArray &netDev, const QSet<QString> &virtualInterfaces);
// Bytes read and written by whole physical disks in /proc/diskstats (sectors of 512 bytes).
// Partitions, loop, RAM and device-mapper devices are left out: they would count the same
// bytes twice.
Counters diskBytes(const QByteArray &diskstats);
bool isWholeDisk(const QString &name);

// Free and total bytes of a file system from statvfs's block counts. None when the sizes are
// missing (0) or cannot be represented.
struct Storage {
    double free = 0;
    double total = 0;
    bool operator==(const Storage &) const = default;
};
std::optional<Storage> storage(quint64 blocks, quint64 availableBlocks, quint64 fragmentSize);

// Turns counters into per-second rates against a baseline, which it then moves to now.
// Without a baseline, with a counter that went backwards or with no time passed, the rates
// are 0 and the baseline starts again.
struct Baseline {
    Counters counters;
    qint64 atMs = 0;
};
struct Rates {
    double first = 0;
    double second = 0;
    bool operator==(const Rates &) const = default;
};
Rates advance(std::optional<Baseline> &baseline, const Counters &now, qint64 nowMs);

// A graphics device's busy share from its gpu_busy_percent attribute ("37\n" gives 0.37); none
// for anything that is not a whole number from 0 to 100.
std::optional<double> gpuBusy(const QByteArray &busyPercent);

// One zone of /sys/class/thermal: its temperature and its trip points, in millidegrees.
struct ThermalZone {
    struct Trip {
        QString type;  // "active", "passive", "hot", "critical"
        qint64 temperature = 0;
    };
    qint64 temperature = 0;
    QList<Trip> trips;
};
// The machine's thermal state from its zones: critical once a zone reaches a hot or critical
// trip point, serious at a passive one (the kernel throttles), fair at an active one (fans
// run), nominal otherwise and without zones or trips. Trips at or below 0 °C are placeholders
// some drivers list and are ignored.
ThermalState thermalState(const QList<ThermalZone> &zones);
// A sysfs integer attribute ("48000\n"); none when it does not parse.
std::optional<qint64> integerAttribute(const QByteArray &text);

} // namespace SystemStatsParsing
