#pragma once

#include "Activities/ConnectedDeviceInfo.h"
#include "Services/Devices/DeviceReportParser.h"

#include <QHash>
#include <QList>
#include <QObject>

class DeviceReportSource;
class HidBatterySource;
class PairedDeviceSource;

// One device scan: reads the three sources and builds the list. Lives on the devices
// service's worker thread, which runs one scan at a time, so the cached report readings are
// only ever touched there.
class DeviceScanWorker final : public QObject {
    Q_OBJECT
public:
    DeviceScanWorker(PairedDeviceSource &paired, DeviceReportSource &report, HidBatterySource &hid);

    // Runs the report first when asked (its readings, even an empty table, replace the
    // cached ones); otherwise uses the readings of the last report.
    QList<ConnectedDeviceInfo> scan(bool runReport);

private:
    PairedDeviceSource &m_paired;
    DeviceReportSource &m_report;
    HidBatterySource &m_hid;
    QHash<QString, DeviceReportReading> m_reportReadings;
};
