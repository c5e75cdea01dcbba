#pragma once

#include "Activities/ConnectedDeviceInfo.h"

#include <QString>

// What a paired device is, from its name and, failing that, its Bluetooth major class.
class DeviceClassifier {
public:
    static ConnectedDeviceInfo::Kind classify(const QString &name, quint32 majorClass);
    // Display order: phones, watches, tablets, audio, the rest.
    static int kindRank(ConnectedDeviceInfo::Kind kind);
};
