#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

// A connected accessory's battery as the Bluetooth report gives it.
struct DeviceReportReading {
    int level = 0;  // percent, 0 to 100
    std::optional<bool> charging;

    bool operator==(const DeviceReportReading &) const = default;
};

// Reads the battery levels out of the Bluetooth report's JSON. Any input is accepted:
// anything that is not the report's shape reads as an empty table.
class DeviceReportParser {
public:
    // Matching key of the device name -> reading. Only the "device_connected" arrays count.
    static QHash<QString, DeviceReportReading> parse(const QByteArray &json);

    // A level text: every "%" removed, spaces and tabs trimmed (line breaks are not), then
    // a decimal integer with an optional sign. Levels outside 0 to 100 count as absent.
    static std::optional<int> level(const QString &text);
};
