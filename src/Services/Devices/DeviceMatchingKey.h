#pragma once

#include <QString>

// The form in which device names from different sources are compared: typographic
// apostrophes made plain, no-break spaces made plain, surrounding whitespace trimmed,
// lower-cased. "Anna’s AirPods" and " anna's airpods" meet under one key.
class DeviceMatchingKey {
public:
    static QString of(const QString &name);
};
