#include "Services/SystemStats/SystemStatsService.h"

#include <QDir>
#include <QFile>
#include <limits>
#include <sys/statvfs.h>

using namespace SystemStatsParsing;

SystemStatsService::SystemStatsService(Scheduler &scheduler, const QString &root, QObject *parent)
    : QObject(parent), m_scheduler(scheduler), m_root(root), m_timer(scheduler)
{
}

SystemStatsService &SystemStatsService::shared()
{
    static SystemStatsService *service = new SystemStatsService(Scheduler::system(), QStringLiteral("/"));
    return *service;
}

void SystemStatsService::addViewer()
{
    ++m_viewers;
    if (!m_timer.isActive()) {
        sample();
        m_timer.start(kInterval, kTolerance, [this] { sample(); });
    }
    Q_EMIT viewersChanged();
}

void SystemStatsService::removeViewer()
{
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
    return file.read(kCap);
}

QSet<QString> SystemStatsService::virtualInterfaces() const
{
    const QStringList names = QDir(QDir(m_root).filePath(QStringLiteral("sys/devices/virtual/net")))
                                  .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return QSet<QString>(names.cbegin(), names.cend());
}

void SystemStatsService::sample()
{
    SystemStatsSnapshot s;

    // A failed or inconclusive processor reading keeps the last load.
    s.cpu = m_snapshot.cpu;
    if (const auto stat = read("proc/stat")) {
        if (const auto ticks = cpuTicks(*stat)) {
            if (m_lastTicks) {
                if (const auto load = cpuLoad(*m_lastTicks, *ticks))
                    s.cpu = load;
            }
            m_lastTicks = ticks;
        }
    }

    if (const auto info = read("proc/meminfo")) {
        if (const auto mem = memory(*info)) {
            s.memoryUsed = double(mem->used);
            s.memoryTotal = double(mem->total);
            if (mem->swapTotal && mem->swapUsed) {
                s.swapTotal = double(*mem->swapTotal);
                s.swapUsed = double(*mem->swapUsed);
            }
        }
    }

    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(m_root).constData(), &fs) == 0) {
        const quint64 fragment = fs.f_frsize != 0 ? fs.f_frsize : fs.f_bsize;
        if (const auto space = storage(fs.f_blocks, fs.f_bavail, fragment)) {
            s.storageFree = space->free;
            s.storageTotal = space->total;
        }
    }

    const qint64 nowMs = m_scheduler.monotonicMs();
    if (const auto dev = read("proc/net/dev")) {
        const Rates r = advance(m_lastNetwork, networkBytes(*dev, virtualInterfaces()), nowMs);
        s.networkDown = r.first;
        s.networkUp = r.second;
    }
    if (const auto disks = read("proc/diskstats")) {
        const Rates r = advance(m_lastDisk, diskBytes(*disks), nowMs);
        s.diskRead = r.first;
        s.diskWrite = r.second;
    }

    m_snapshot = s;
    if (s.cpu) {
        m_history.append(*s.cpu);
        if (m_history.size() > kHistory)
            m_history.remove(0, m_history.size() - kHistory);
    }
    Q_EMIT sampled();
}
