#pragma once

#include "Activities/ConnectedDeviceInfo.h"
#include "Services/Devices/DeviceReportParser.h"
#include "Services/Devices/PairedBluetoothDevice.h"

#include <QHash>
#include <QList>

// The list the devices card shows, from one scan's readings: paired devices that are
// linked, and phones, tablets and watches even when they are not; each name once; each
// with the report's battery, else the accessory service's; linked devices first, then by
// kind, otherwise in the stack's order.
class DeviceListBuilder {
public:
    static QList<ConnectedDeviceInfo> build(const QList<PairedBluetoothDevice> &paired,
                                            const QHash<QString, DeviceReportReading> &report,
                                            const QHash<QString, int> &hid);
};
