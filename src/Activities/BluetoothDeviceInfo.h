/*
 * A Bluetooth device as QML reads it: name and icon directly, and batteryLevel in percent, which
 * reads as undefined when no level is known; equality compares all three fields.
 */
#pragma once

#include "Activities/PayloadValue.h"

#include <QMetaType>
#include <QString>
#include <optional>

struct BluetoothDeviceInfo {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QVariant batteryLevel READ batteryLevelValue)

public:
    QString name;
    QString icon;  // symbol name
    std::optional<int> batteryLevel;  // percent

    bool operator==(const BluetoothDeviceInfo &) const = default;

    QVariant batteryLevelValue() const { return PayloadValue::orUndefined(batteryLevel); }
};

Q_DECLARE_METATYPE(BluetoothDeviceInfo)
