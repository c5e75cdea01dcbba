#pragma once

#include <QString>
#include <optional>

struct BluetoothDeviceInfo {
    QString name;
    QString icon;  // symbol name
    std::optional<int> batteryLevel;  // percent
};
