/*
 * Runs one scan on the worker thread. It reads the report only when asked and keeps its readings
 * between scans, reads the HID services and paired devices every time, and hands all three to
 * DeviceListBuilder.
 */
#include "Services/Devices/DeviceScanWorker.h"

#include "Services/Devices/DeviceListBuilder.h"
#include "Services/Devices/DeviceSources.h"
#include "Services/Devices/HidBatteryTable.h"

DeviceScanWorker::DeviceScanWorker(PairedDeviceSource &paired, DeviceReportSource &report,
                                   HidBatterySource &hid)
    : m_paired(paired), m_report(report), m_hid(hid)
{
}

QList<ConnectedDeviceInfo> DeviceScanWorker::scan(bool runReport)
{
    if (runReport)
        m_reportReadings = DeviceReportParser::parse(m_report.report());
    const QHash<QString, int> hid = HidBatteryTable::from(m_hid.services());
    // An unreadable paired list counts as empty, which builds an empty list.
    const QList<PairedBluetoothDevice> paired = m_paired.pairedDevices().value_or(QList<PairedBluetoothDevice>());
    return DeviceListBuilder::build(paired, m_reportReadings, hid);
}
