/*
 * Runs device scans off the main thread and publishes their results as the devices activity. poll
 * decides whether a scan reads the report, then either submits it or folds it into a pending
 * follow-up. The worker's result comes back queued to scanDone, which checks the generation,
 * publishes, and starts any follow-up. stop bumps the generation so results already under way are
 * ignored.
 */
#include "Services/Devices/DevicesService.h"

#include "Core/EventBus.h"
#include "Services/Devices/DeviceScanWorker.h"
#include "Services/Devices/Linux/BluezPairedDeviceSource.h"
#include "Services/Devices/Linux/LinuxHidBatterySource.h"
#include "Services/Devices/Linux/UPowerDeviceReportSource.h"

#include <QDBusConnection>

DevicesService &DevicesService::shared()
{
    // The shared service and its sources are created once and never destroyed.
    static auto *paired = new BluezPairedDeviceSource(QDBusConnection::systemBus());
    static auto *report = new UPowerDeviceReportSource(QDBusConnection::systemBus());
    static auto *hid = new LinuxHidBatterySource(QDBusConnection::systemBus(),
                                                 QStringLiteral("/sys/class/power_supply"));
    static auto *service =
        new DevicesService(*paired, *report, *hid, EventBus::shared(), Scheduler::system());
    return *service;
}

DevicesService::DevicesService(PairedDeviceSource &paired, DeviceReportSource &report,
                               HidBatterySource &hid, EventBus &bus, Scheduler &scheduler,
                               QObject *parent)
    : QObject(parent),
      m_bus(bus),
      m_scheduler(scheduler),
      m_worker(new DeviceScanWorker(paired, report, hid)),
      m_timer(scheduler)
{
    m_thread.setObjectName(QStringLiteral("DeviceScan"));
    // The worker has no parent so it can move to the thread; every call queued to it then runs on
    // "DeviceScan".
    m_worker->moveToThread(&m_thread);
}

DevicesService::~DevicesService()
{
    m_timer.stop();
    // Every source bounds its own waiting, so the running scan ends soon.
    m_thread.quit();
    m_thread.wait();
    // The worker is deleted only after the thread has finished, so no scan is running on it.
    delete m_worker;
}

void DevicesService::start()
{
    // Calling start again leaves the running thread as it is and restarts the timer.
    if (!m_thread.isRunning())
        m_thread.start(QThread::LowPriority);
    m_timer.start(kPollInterval, kPollTolerance, [this] { poll(); });
    poll();
}

void DevicesService::stop()
{
    m_timer.stop();
    // A scan already submitted still calls scanDone, but its generation no longer matches, so it
    // publishes nothing.
    ++m_generation;
    m_followUpReport.reset();
    // Clearing the last list makes the first list after a restart publish even if it is unchanged.
    m_lastList.clear();
    m_bus.post(IslandEvent::ended(ActivityIds::devices));
}

void DevicesService::poll()
{
    const int count = m_pollCount++;
    // Polls 0, 3, 6 and so on read the report. The count keeps running across stop and start.
    const bool runReport = count % 3 == 0;
    if (m_scanInFlight) {
        // Folded polls OR their flags: if polls 1, 2 and 3 all wait, the one follow-up reads the
        // report because poll 3 asked.
        m_followUpReport = m_followUpReport.value_or(false) || runReport;
        return;
    }
    submit(runReport);
}

void DevicesService::submit(bool runReport)
{
    m_scanInFlight = true;
    const quint64 generation = m_generation;
    QMetaObject::invokeMethod(
        m_worker,
        [this, runReport, generation] {
            // This runs on the worker thread; list is copied into the reply lambda.
            const QList<ConnectedDeviceInfo> list = m_worker->scan(runReport);
            // Queued to the service: dropped by Qt if the service is gone by then.
            QMetaObject::invokeMethod(
                this, [this, list, generation] { scanDone(list, generation); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void DevicesService::scanDone(const QList<ConnectedDeviceInfo> &list, quint64 generation)
{
    m_scanInFlight = false;
    if (generation == m_generation)
        publish(list);
    // A follow-up runs even after stop, but it carries the new generation.
    if (m_followUpReport) {
        const bool runReport = *m_followUpReport;
        m_followUpReport.reset();
        submit(runReport);
    }
    Q_EMIT scanFinished();
}

void DevicesService::publish(const QList<ConnectedDeviceInfo> &list)
{
    // An unchanged list posts nothing, so a steady set of devices does not repost every 20 s.
    if (list == m_lastList)
        return;
    m_lastList = list;
    if (list.isEmpty()) {
        // An empty list ends the activity instead of posting an empty card.
        m_bus.post(IslandEvent::ended(ActivityIds::devices));
        return;
    }
    Activity activity;
    activity.id = ActivityIds::devices;
    activity.kind = ActivityKind::bluetooth;
    activity.priority = ActivityPriority::low;
    activity.startedAt = m_scheduler.now();
    activity.payload = DevicesPayload{list};
    m_bus.post(IslandEvent::updated(std::move(activity)));
}
