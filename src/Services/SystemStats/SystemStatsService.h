#pragma once

#include "Platform/Scheduler.h"
#include "Services/SystemStats/SystemStatsParsing.h"
#include "Services/SystemStats/SystemStatsSnapshot.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

// The process-wide sampler of the machine's statistics. It samples only while at least one
// system HUD is on screen: each HUD registers itself as a viewer when it appears (start()) and
// releases itself when it goes (releaseViewer()); the first viewer takes a sample at once and
// starts the timer, the last one to leave stops it. Readings come from /proc, statvfs and /sys
// under a root folder (the real "/" in the application, a fixture tree in tests). Memory, swap
// and storage that cannot be read are unavailable (absent from `snapshot`, NaN in the number
// properties) rather than a false 0; the processor load starts at 0 and carries its last value
// over a failed reading.
class SystemStatsService : public QObject {
    Q_OBJECT
    Q_PROPERTY(int viewers READ viewers NOTIFY viewersChanged)
    Q_PROPERTY(bool isSampling READ isSampling NOTIFY viewersChanged)
    // SystemStatsSnapshot::toMap of the latest sample.
    Q_PROPERTY(QVariantMap snapshot READ snapshotMap NOTIFY sampled)
    // Processor load of the latest samples, oldest first, at most kHistory values.
    Q_PROPERTY(QVariantList cpuHistory READ cpuHistoryList NOTIFY sampled)
    Q_PROPERTY(double cpu READ cpu NOTIFY sampled)
    Q_PROPERTY(double gpu READ gpu NOTIFY sampled)
    Q_PROPERTY(double ramUsed READ ramUsed NOTIFY sampled)
    Q_PROPERTY(double ramTotal READ ramTotal NOTIFY sampled)
    Q_PROPERTY(double swapUsed READ swapUsed NOTIFY sampled)
    Q_PROPERTY(double swapTotal READ swapTotal NOTIFY sampled)
    Q_PROPERTY(double diskFree READ diskFree NOTIFY sampled)
    Q_PROPERTY(double diskTotal READ diskTotal NOTIFY sampled)
    Q_PROPERTY(double diskUsed READ diskUsed NOTIFY sampled)
    Q_PROPERTY(double netDown READ netDown NOTIFY sampled)
    Q_PROPERTY(double netUp READ netUp NOTIFY sampled)
    Q_PROPERTY(double diskRead READ diskRead NOTIFY sampled)
    Q_PROPERTY(double diskWrite READ diskWrite NOTIFY sampled)

public:
    static constexpr double kInterval = 2.0;   // seconds between samples
    static constexpr double kTolerance = 0.3;  // seconds the system may shift a sample
    static constexpr int kHistory = 40;

    // lowPowerMode tells whether the machine's power-saving mode is on (none: never).
    SystemStatsService(Scheduler &scheduler, const QString &root, std::function<bool()> lowPowerMode = {},
                       QObject *parent = nullptr);
    static SystemStatsService &shared();

    // One more HUD on screen; the first one samples at once and starts the timer.
    Q_INVOKABLE void start();
    // One HUD fewer; the last one stops the timer. An extra call leaves the count at 0.
    // The readings and the baselines of the rates stay as they were.
    Q_INVOKABLE void releaseViewer();

    int viewers() const { return m_viewers; }
    bool isSampling() const { return m_timer.isActive(); }
    const SystemStatsSnapshot &current() const { return m_snapshot; }
    const QList<double> &history() const { return m_history; }

    QVariantMap snapshotMap() const { return m_snapshot.toMap(); }
    QVariantList cpuHistoryList() const;
    double cpu() const { return orNaN(m_snapshot.cpu); }
    double gpu() const { return orNaN(m_snapshot.gpu); }
    double ramUsed() const { return orNaN(m_snapshot.ramUsed); }
    double ramTotal() const { return orNaN(m_snapshot.ramTotal); }
    double swapUsed() const { return orNaN(m_snapshot.swapUsed); }
    double swapTotal() const { return orNaN(m_snapshot.swapTotal); }
    double diskFree() const { return orNaN(m_snapshot.diskFree); }
    double diskTotal() const { return orNaN(m_snapshot.diskTotal); }
    double diskUsed() const { return diskTotal() - diskFree(); }
    double netDown() const { return orNaN(m_snapshot.netDown); }
    double netUp() const { return orNaN(m_snapshot.netUp); }
    double diskRead() const { return orNaN(m_snapshot.diskRead); }
    double diskWrite() const { return orNaN(m_snapshot.diskWrite); }

Q_SIGNALS:
    void sampled();
    void viewersChanged();

private:
    static double orNaN(const std::optional<double> &value);
    std::optional<QByteArray> read(const char *relativePath) const;
    QSet<QString> virtualInterfaces() const;
    std::optional<double> gpuUsage() const;
    ThermalState thermalState() const;
    void batteryState(SystemStatsSnapshot &s) const;
    void sample();

    Scheduler &m_scheduler;
    QString m_root;
    std::function<bool()> m_lowPowerMode;
    RepeatingTimer m_timer;
    int m_viewers = 0;
    SystemStatsSnapshot m_snapshot;
    QList<double> m_history;
    std::optional<SystemStatsParsing::CpuTicks> m_lastTicks;
    std::optional<SystemStatsParsing::Baseline> m_lastNetwork;
    std::optional<SystemStatsParsing::Baseline> m_lastDisk;
};
