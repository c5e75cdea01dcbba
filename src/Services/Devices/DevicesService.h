#pragma once

#include "Activities/ConnectedDeviceInfo.h"
#include "Platform/Scheduler.h"

#include <QList>
#include <QObject>
#include <QThread>
#include <optional>

class DeviceReportSource;
class DeviceScanWorker;
class EventBus;
class HidBatterySource;
class PairedDeviceSource;

// Keeps the "devices.connected" activity: every 20 s the paired devices worth showing, with
// their batteries, are scanned on a worker thread and posted when the list changed. The
// report is read on every third poll of the service's life. Scans run one at a time: a poll
// that comes while one runs is folded into a single follow-up scan. Main thread only.
class DevicesService final : public QObject {
    Q_OBJECT
public:
    static DevicesService &shared();

    DevicesService(PairedDeviceSource &paired, DeviceReportSource &report, HidBatterySource &hid,
                   EventBus &bus, Scheduler &scheduler, QObject *parent = nullptr);
    ~DevicesService() override;

    void start();
    // Ends the activity at once; a scan still running then publishes nothing.
    void stop();

    bool isRunning() const { return m_timer.isActive(); }
    int pollCount() const { return m_pollCount; }
    const QList<ConnectedDeviceInfo> &lastList() const { return m_lastList; }

    static constexpr double kPollInterval = 20.0;
    static constexpr double kPollTolerance = 3.0;

Q_SIGNALS:
    // A scan's result reached the main thread (whether or not it was published).
    void scanFinished();

private:
    void poll();
    void submit(bool runReport);
    void scanDone(const QList<ConnectedDeviceInfo> &list, quint64 generation);
    void publish(const QList<ConnectedDeviceInfo> &list);

    EventBus &m_bus;
    Scheduler &m_scheduler;
    QThread m_thread;
    DeviceScanWorker *m_worker;
    RepeatingTimer m_timer;
    int m_pollCount = 0;
    QList<ConnectedDeviceInfo> m_lastList;
    quint64 m_generation = 0;
    bool m_scanInFlight = false;
    std::optional<bool> m_followUpReport;  // a poll waiting for the running scan
};
