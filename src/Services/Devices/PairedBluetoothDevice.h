#pragma once

#include <QString>
#include <optional>

// One entry of the paired-device list, as the Bluetooth stack gives it.
struct PairedBluetoothDevice {
    std::optional<QString> name;
    std::optional<QString> address;
    quint32 majorClass = 0;  // Class of Device major class
    bool isConnected = false;

    bool operator==(const PairedBluetoothDevice &) const = default;
};
