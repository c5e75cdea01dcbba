/*
 * Turns the text of Linux kernel statistics files and sysfs attributes into numbers: CPU tick
 * totals, memory and swap bytes, summed network and disk byte counters, storage sizes, GPU busy
 * fraction and a thermal state. Counter sums saturate at the maximum rather than wrapping. Rates
 * come from pairs of readings: advance keeps the previous counters and time in a baseline the
 * caller holds, and divides the difference by the elapsed seconds.
 */
#include "Services/SystemStats/SystemStatsParsing.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace SystemStatsParsing {

namespace {

// simplified collapses runs of whitespace and trims the ends, so split(' ') yields no empty fields
// between items.
QList<QByteArray> fields(const QByteArray &line)
{
    return line.simplified().split(' ');
}

std::optional<quint64> unsignedNumber(const QByteArray &text)
{
    bool ok = false;
    const quint64 value = text.toULongLong(&ok);
    return ok ? std::optional<quint64>(value) : std::nullopt;
}

// Sum that saturates instead of wrapping: absurd counters must not turn into small ones.
quint64 add(quint64 a, quint64 b)
{
    return a > std::numeric_limits<quint64>::max() - b ? std::numeric_limits<quint64>::max() : a + b;
}

// Product that also saturates: 2^60 sectors times 512 gives the maximum rather than a wrapped
// value; a zero factor skips the division.
quint64 times(quint64 a, quint64 b)
{
    if (a != 0 && b > std::numeric_limits<quint64>::max() / a)
        return std::numeric_limits<quint64>::max();
    return a * b;
}

} // namespace

std::optional<CpuTicks> cpuTicks(const QByteArray &procStat)
{
    for (const QByteArray &line : procStat.split('\n')) {
        const QList<QByteArray> f = fields(line);
        // Only the aggregate line labelled exactly "cpu" counts; per-core lines such as "cpu0"
        // fail this test.
        if (f.value(0) != "cpu")
            continue;
        // cpu user nice system idle [iowait irq softirq steal guest guest_nice]
        QList<quint64> n;
        // Reads at most the eight fields after the label, user through steal; guest and guest_nice
        // are never read. A non-numeric field among them rejects the whole reading.
        for (qsizetype i = 1; i < f.size() && i <= 8; ++i) {
            const auto value = unsignedNumber(f.at(i));
            if (!value)
                return std::nullopt;
            n.append(*value);
        }
        if (n.size() < 4)
            return std::nullopt;
        // A line with only four to seven numbers gets zero for the missing ones among iowait, irq,
        // softirq and steal.
        n.resize(8, 0);
        CpuTicks t;
        // busy = user + nice + system + irq + softirq + steal; idle = idle + iowait. Example: 100
        // 20 50 800 30 5 5 0 gives busy 180, idle 830.
        t.busy = add(add(add(n[0], n[1]), add(n[2], n[5])), add(n[6], n[7]));
        t.idle = add(n[3], n[4]);
        return t;
    }
    return std::nullopt;
}

std::optional<double> cpuLoad(const CpuTicks &previous, const CpuTicks &current)
{
    // A counter going backwards gives no load instead of a huge one.
    if (current.busy < previous.busy || current.idle < previous.idle)
        return std::nullopt;
    const double busy = double(current.busy - previous.busy);
    const double total = busy + double(current.idle - previous.idle);
    if (total <= 0)
        return std::nullopt;
    // Example: busy 180→240 and idle 830→1010 gives 60 / (60 + 180) = 0.25.
    return busy / total;
}

std::optional<Memory> memory(const QByteArray &meminfo)
{
    QHash<QByteArray, quint64> kb;
    for (const QByteArray &line : meminfo.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // A line with no colon, or one at the start, is skipped; the value is the first field
        // after the colon, in kB, with the unit ignored.
        if (colon <= 0)
            continue;
        const QList<QByteArray> f = fields(line.mid(colon + 1));
        if (const auto value = unsignedNumber(f.value(0)))
            kb.insert(line.left(colon).trimmed(), *value);
    }
    if (!kb.contains("MemTotal") || kb.value("MemTotal") == 0)
        return std::nullopt;
    const quint64 total = kb.value("MemTotal");
    // Without MemAvailable, free + buffers + cached is used as the available amount.
    const quint64 available = kb.contains("MemAvailable")
        ? kb.value("MemAvailable")
        : add(add(kb.value("MemFree"), kb.value("Buffers")), kb.value("Cached"));
    Memory m;
    m.total = times(total, 1024);
    // used = total − available, clamped at zero when available exceeds total. Example: MemTotal
    // 16000 and MemAvailable 4000 give 12000 kB, stored as 12288000 bytes.
    m.used = times(total - std::min(total, available), 1024);
    // Swap is filled only when both lines are present; otherwise its fields keep their defaults.
    if (kb.contains("SwapTotal") && kb.contains("SwapFree")) {
        const quint64 swapTotal = kb.value("SwapTotal");
        m.swapTotal = times(swapTotal, 1024);
        m.swapUsed = times(swapTotal - std::min(swapTotal, kb.value("SwapFree")), 1024);
    }
    return m;
}

Counters networkBytes(const QByteArray &netDev, const QSet<QString> &virtualInterfaces)
{
    Counters c;
    for (const QByteArray &line : netDev.split('\n')) {
        // The two header lines have no colon before their first bar.
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QString name = QString::fromLatin1(line.left(colon).trimmed());
        // Loopback and the caller's virtual interfaces are left out, so only traffic through the
        // other interfaces is summed.
        if (name.isEmpty() || name == QLatin1String("lo") || virtualInterfaces.contains(name))
            continue;
        const QList<QByteArray> f = fields(line.mid(colon + 1));
        // After the colon, field 0 is received bytes and field 8 transmitted bytes; a line with
        // fewer than nine fields is skipped.
        if (f.size() < 9)
            continue;
        const auto rx = unsignedNumber(f.at(0));
        const auto tx = unsignedNumber(f.at(8));
        if (!rx || !tx)
            continue;
        c.first = add(c.first, *rx);
        c.second = add(c.second, *tx);
    }
    return c;
}

bool isWholeDisk(const QString &name)
{
    // Matches whole-device names such as sda, vdb, nvme0n1 and mmcblk0 only, so partitions such as
    // sda1, nvme0n1p2 or mmcblk0p1 are not counted on top of their disk.
    static const QRegularExpression whole(
        QStringLiteral("^(?:(?:sd|hd|vd|xvd)[a-z]+|nvme\\d+n\\d+|mmcblk\\d+)$"));
    return whole.match(name).hasMatch();
}

Counters diskBytes(const QByteArray &diskstats)
{
    Counters c;
    for (const QByteArray &line : diskstats.split('\n')) {
        // major minor name reads merged sectors-read ms writes merged sectors-written ...
        const QList<QByteArray> f = fields(line);
        // Fields 5 and 9 are sectors read and written, each counted as 512 bytes.
        if (f.size() < 10 || !isWholeDisk(QString::fromLatin1(f.at(2))))
            continue;
        const auto read = unsignedNumber(f.at(5));
        const auto written = unsignedNumber(f.at(9));
        if (!read || !written)
            continue;
        c.first = add(c.first, times(*read, 512));
        c.second = add(c.second, times(*written, 512));
    }
    return c;
}

std::optional<Storage> storage(quint64 blocks, quint64 availableBlocks, quint64 fragmentSize)
{
    if (blocks == 0 || fragmentSize == 0)
        return std::nullopt;
    const double total = double(blocks) * double(fragmentSize);
    // Available blocks are capped at the total so free never exceeds it; doubles make a large
    // product round rather than wrap.
    const double free = double(std::min(availableBlocks, blocks)) * double(fragmentSize);
    if (!std::isfinite(total))
        return std::nullopt;
    return Storage{free, total};
}

Rates advance(std::optional<Baseline> &baseline, const Counters &now, qint64 nowMs)
{
    const std::optional<Baseline> before = baseline;
    // The baseline is replaced before any check, so after a counter reset or a zero interval the
    // next call still measures from this reading.
    baseline = Baseline{now, nowMs};
    if (!before || now.first < before->counters.first || now.second < before->counters.second)
        return {};
    const qint64 elapsedMs = nowMs - before->atMs;
    if (elapsedMs <= 0)
        return {};
    // Example: 1000000 more bytes received over 2000 ms gives 500000 bytes per second.
    const double seconds = double(elapsedMs) / 1000.0;
    return {double(now.first - before->counters.first) / seconds,
            double(now.second - before->counters.second) / seconds};
}

std::optional<qint64> integerAttribute(const QByteArray &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<double> gpuBusy(const QByteArray &busyPercent)
{
    const auto percent = integerAttribute(busyPercent);
    // Only an integer from 0 to 100 is accepted: 45 gives 0.45, while 101 or 45.5 gives nullopt.
    if (!percent || *percent < 0 || *percent > 100)
        return std::nullopt;
    return double(*percent) / 100.0;
}

ThermalState thermalState(const QList<ThermalZone> &zones)
{
    const auto rank = [](const QString &type) {
        if (type == QLatin1String("critical") || type == QLatin1String("hot"))
            return ThermalState::critical;
        if (type == QLatin1String("passive"))
            return ThermalState::serious;
        if (type == QLatin1String("active"))
            return ThermalState::fair;
        return ThermalState::nominal;
    };
    ThermalState state = ThermalState::nominal;
    for (const ThermalZone &zone : zones) {
        for (const ThermalZone::Trip &trip : zone.trips) {
            // A trip counts once the zone's temperature is at or above it; non-positive trip
            // temperatures are ignored. The result is the highest rank reached over all zones by
            // the enum's order, e.g. a zone past its passive trip but below its hot one gives
            // serious.
            if (trip.temperature <= 0 || zone.temperature < trip.temperature)
                continue;
            state = std::max(state, rank(trip.type));
        }
    }
    return state;
}

} // namespace SystemStatsParsing
