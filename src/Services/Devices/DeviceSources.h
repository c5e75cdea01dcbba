#pragma once

#include "Services/Devices/PairedBluetoothDevice.h"

#include <QByteArray>
#include <QList>
#include <QVariantMap>
#include <optional>

// The three places a device scan reads. They are called on the scan's worker thread, one
// call at a time, and each bounds its own waiting.

class PairedDeviceSource {
public:
    virtual ~PairedDeviceSource() = default;
    // In the stack's order; none when the list cannot be read.
    virtual std::optional<QList<PairedBluetoothDevice>> pairedDevices() = 0;
};

// The Bluetooth report in its JSON shape: {"SPBluetoothDataType": [{"device_connected":
// [{"<name>": {"device_batteryLevelMain": "55%", "device_isCharging": "attrib_No"}}]}]}.
class DeviceReportSource {
public:
    virtual ~DeviceReportSource() = default;
    // Empty when no report can be made.
    virtual QByteArray report() = 0;
};

// Accessory battery services, each a map with "BatteryPercent" and "Product".
class HidBatterySource {
public:
    virtual ~HidBatterySource() = default;
    virtual QList<QVariantMap> services() = 0;
};
