/*
 * Samples processor, memory, swap, storage, network, disk, graphics, battery, thermal and
 * power-saving readings while at least one viewer is registered. start() and releaseViewer() count
 * the viewers and start or stop the repeating timer. On each tick, sample() reads every source
 * under m_root, passes the text to the pure parsers and replaces m_snapshot as a whole. It then
 * appends the processor load to a bounded history and emits sampled(). The tick baseline and the
 * two rate baselines persist between samples, so each load or rate covers the time since the
 * previous reading.
 */
#include "Services/SystemStats/SystemStatsService.h"

#include "Core/VariantValues.h"
#include "Services/Power/BatteryReading.h"
#include "Services/Power/Linux/SysfsPowerSource.h"
#include "Services/Power/Linux/SysfsPowerSupply.h"
#include "Services/Power/LowPowerMode.h"

#include <QDir>
#include <QFile>
#include <limits>
#include <sys/statvfs.h>

using namespace SystemStatsParsing;

SystemStatsService::SystemStatsService(Scheduler &scheduler, const QString &root,
                                       std::function<bool()> lowPowerMode, QObject *parent)
    : QObject(parent), m_scheduler(scheduler), m_root(root), m_lowPowerMode(std::move(lowPowerMode)),
      m_timer(scheduler)
{
    // Before any sample the load reads 0, and the first sample (which has no baseline yet)
    // carries that 0 into the history.
    m_snapshot.cpu = 0.0;
}

SystemStatsService &SystemStatsService::shared()
{
    // Heap-allocated on first use and never deleted. It reads the real root and asks the shared
    // low-power mode on every sample.
    static SystemStatsService *service = new SystemStatsService(
        Scheduler::system(), QStringLiteral("/"), [] { return LowPowerMode::shared().isEnabled(); });
    return *service;
}

void SystemStatsService::start()
{
    ++m_viewers;
    // Only the first viewer finds the timer stopped. It samples at once, so readings exist before
    // a full interval has passed; later viewers just raise the count.
    if (!m_timer.isActive()) {
        sample();
        m_timer.start(kInterval, kTolerance, [this] { sample(); });
    }
    Q_EMIT viewersChanged();
}

void SystemStatsService::releaseViewer()
{
    // An unmatched release returns early: the count never drops below 0, and no signal is emitted.
    if (m_viewers == 0)
        return;
    --m_viewers;
    if (m_viewers == 0)
        m_timer.stop();
    Q_EMIT viewersChanged();
}

QVariantList SystemStatsService::cpuHistoryList() const
{
    QVariantList list;
    for (double v : m_history)
        list.append(v);
    return list;
}

double SystemStatsService::orNaN(const std::optional<double> &value)
{
    return value.value_or(std::numeric_limits<double>::quiet_NaN());
}

std::optional<QByteArray> SystemStatsService::read(const char *relativePath) const
{
    QFile file(QDir(m_root).filePath(QLatin1String(relativePath)));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // These files are a few kilobytes; the cap keeps a wrong root from reading something huge.
    constexpr qint64 kCap = 1 << 20;
    // Whatever read returns, even an empty array, is handed on as present; the parsers reject text
    // they cannot use.
    return file.read(kCap);
}

QSet<QString> SystemStatsService::virtualInterfaces() const
{
    // Each folder under sys/devices/virtual/net names a virtual interface. When that folder is
    // missing the set is empty, and every interface but loopback counts.
    const QStringList names = QDir(QDir(m_root).filePath(QStringLiteral("sys/devices/virtual/net")))
                                  .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return QSet<QString>(names.cbegin(), names.cend());
}

std::optional<double> SystemStatsService::gpuUsage() const
{
    // Drivers that measure it (amdgpu among them) publish the busy share per card.
    const QDir drm(QDir(m_root).filePath(QStringLiteral("sys/class/drm")));
    // Cards are tried in name order and the first valid reading wins: if card0 gives "37\n", the
    // result is 0.37 and card1 is never read.
    for (const QString &card : drm.entryList({QStringLiteral("card*")}, QDir::Dirs | QDir::System, QDir::Name)) {
        if (card.contains(QLatin1Char('-')))
            continue;  // a connector such as card0-HDMI-A-1
        const QString path = QStringLiteral("sys/class/drm/") + card + QStringLiteral("/device/gpu_busy_percent");
        // A card without the attribute, or with a value gpuBusy rejects, falls through to the next
        // card.
        if (const auto text = read(path.toLatin1().constData())) {
            if (const auto busy = gpuBusy(*text))
                return busy;
        }
    }
    return std::nullopt;
}

ThermalState SystemStatsService::thermalState() const
{
    const QString base = QStringLiteral("sys/class/thermal/");
    const QDir thermal(QDir(m_root).filePath(base));
    QList<ThermalZone> zones;
    for (const QString &name : thermal.entryList({QStringLiteral("thermal_zone*")}, QDir::Dirs | QDir::System, QDir::Name)) {
        const auto attribute = [&](const QString &file) {
            return read((base + name + QLatin1Char('/') + file).toLatin1().constData());
        };
        const auto temperature = attribute(QStringLiteral("temp"));
        const auto degrees = temperature ? integerAttribute(*temperature) : std::nullopt;
        // A zone whose temperature is unreadable or does not parse is left out entirely, trips
        // included.
        if (!degrees)
            continue;
        ThermalZone zone{*degrees, {}};
        // Trip points are numbered from 0 without gaps; a handful at most.
        for (int i = 0; i < 32; ++i) {
            const QString trip = QStringLiteral("trip_point_%1_").arg(i);
            const auto type = attribute(trip + QStringLiteral("type"));
            const auto at = attribute(trip + QStringLiteral("temp"));
            // The first missing type or temp file ends the scan. A trip whose temperature does not
            // parse is skipped, but later trips are still read.
            if (!type || !at)
                break;
            if (const auto value = integerAttribute(*at))
                zone.trips.append({QString::fromLatin1(type->trimmed()), *value});
        }
        zones.append(zone);
    }
    return SystemStatsParsing::thermalState(zones);
}

void SystemStatsService::batteryState(SystemStatsSnapshot &s) const
{
    const auto description =
        SysfsPowerSource::describe(SysfsPowerSupply::readAll(QDir(m_root).filePath(QStringLiteral("sys/class/power_supply"))));
    // Without a power-supply description, battery stays none and isCharging stays false.
    if (!description)
        return;
    const QVariant capacity = description->value(BatteryReading::kCurrentCapacity);
    if (VariantValues::isNumber(capacity))
        s.battery = capacity.toDouble();
    // True whenever the source state is AC power, whether or not the battery is taking charge.
    s.isCharging = description->value(BatteryReading::kPowerSourceState).toString() == BatteryReading::kACPower;
}

void SystemStatsService::sample()
{
    SystemStatsSnapshot s;

    // A failed or inconclusive processor reading keeps the last load.
    s.cpu = m_snapshot.cpu;
    if (const auto stat = read("proc/stat")) {
        if (const auto ticks = cpuTicks(*stat)) {
            // A load needs two tick readings, so the first successful read only stores its ticks.
            // The baseline moves on even when cpuLoad gives none, so the next load covers only the
            // latest interval.
            if (m_lastTicks) {
                if (const auto load = cpuLoad(*m_lastTicks, *ticks))
                    s.cpu = load;
            }
            m_lastTicks = ticks;
        }
    }

    if (const auto info = read("proc/meminfo")) {
        if (const auto mem = memory(*info)) {
            s.ramUsed = double(mem->used);
            s.ramTotal = double(mem->total);
            // Swap is published only when both values parsed, so a total is never paired with a
            // missing used value.
            if (mem->swapTotal && mem->swapUsed) {
                s.swapTotal = double(*mem->swapTotal);
                s.swapUsed = double(*mem->swapUsed);
            }
        }
    }

    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(m_root).constData(), &fs) == 0) {
        // f_frsize is the unit of f_blocks and f_bavail; f_bsize stands in when a file system
        // reports it as 0.
        const quint64 fragment = fs.f_frsize != 0 ? fs.f_frsize : fs.f_bsize;
        if (const auto space = storage(fs.f_blocks, fs.f_bavail, fragment)) {
            s.diskFree = space->free;
            s.diskTotal = space->total;
        }
    }

    // A single timestamp serves both rates, so network and disk cover the same interval.
    const qint64 nowMs = m_scheduler.monotonicMs();
    if (const auto dev = read("proc/net/dev")) {
        // advance moves the baseline to now. After the timer stops and restarts, the first rate
        // averages over the whole pause.
        const Rates r = advance(m_lastNetwork, networkBytes(*dev, virtualInterfaces()), nowMs);
        s.netDown = r.first;
        s.netUp = r.second;
    }
    // A file that cannot be read leaves both rates none and leaves its baseline untouched.
    if (const auto disks = read("proc/diskstats")) {
        const Rates r = advance(m_lastDisk, diskBytes(*disks), nowMs);
        s.diskRead = r.first;
        s.diskWrite = r.second;
    }

    s.gpu = gpuUsage();
    batteryState(s);
    s.thermal = thermalState();
    // Without a callback, low-power mode reads false.
    s.lowPowerMode = m_lowPowerMode && m_lowPowerMode();

    m_snapshot = s;
    // A missing load is recorded as 0. Trimming from the front keeps the newest kHistory values:
    // at 41 entries the oldest one is dropped.
    m_history.append(s.cpu.value_or(0));
    if (m_history.size() > kHistory)
        m_history.remove(0, m_history.size() - kHistory);
    Q_EMIT sampled();
}
