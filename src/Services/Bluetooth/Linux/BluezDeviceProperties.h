#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

// Reads the properties of an org.bluez.Device1 object (as DbusValues::plain makes them),
// each of any type; a property of the wrong type counts as absent.
class BluezDeviceProperties {
public:
    static inline const QString kService = QStringLiteral("org.bluez");
    static inline const QString kDeviceInterface = QStringLiteral("org.bluez.Device1");
    static inline const QString kBatteryInterface = QStringLiteral("org.bluez.Battery1");

    // The alias the user sees, else the name the device gives; none when neither is set.
    // BlueZ falls back to the address as alias for a device without a name: that reads as
    // no name, so an address never becomes a title.
    static std::optional<QString> displayName(const QVariantMap &device);
    static std::optional<QString> address(const QVariantMap &device);
    // The Class of Device major class; without a class, the BlueZ icon's phone and audio
    // kinds stand in for it; otherwise 0.
    static quint32 majorClass(const QVariantMap &device);
    static bool isConnected(const QVariantMap &device);
    static bool isPaired(const QVariantMap &device);
    static bool looksLikeAddress(const QString &text);
};
