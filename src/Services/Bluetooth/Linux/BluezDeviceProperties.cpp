/*
 * Reads single Device1 properties from a property map through DbusValues, so a missing or wrongly
 * typed value falls back to none, false or 0. displayName and majorClass try several properties in
 * a fixed order and take the first usable one.
 */
#include "Services/Bluetooth/Linux/BluezDeviceProperties.h"

#include "Services/Devices/DbusValues.h"

#include <QRegularExpression>

bool BluezDeviceProperties::looksLikeAddress(const QString &text)
{
    // Six pairs of hex digits joined by '-', ':' or '_', with blanks allowed around them, so
    // "00:1A:7D:DA:71:13" and " 00-1a-7d-da-71-13 " both count as addresses.
    static const QRegularExpression re(
        QStringLiteral("^\\s*[0-9A-Fa-f]{2}([-:_][0-9A-Fa-f]{2}){5}\\s*$"));
    return re.match(text).hasMatch();
}

std::optional<QString> BluezDeviceProperties::displayName(const QVariantMap &device)
{
    // A blank or address-like Alias falls through to Name; the text found is returned untrimmed.
    for (const char *key : {"Alias", "Name"}) {
        const auto t = DbusValues::text(device.value(QLatin1String(key)));
        if (t && !t->trimmed().isEmpty() && !looksLikeAddress(*t))
            return t;
    }
    return std::nullopt;
}

std::optional<QString> BluezDeviceProperties::address(const QVariantMap &device)
{
    const auto t = DbusValues::text(device.value(QStringLiteral("Address")));
    // An empty address is treated like a missing one.
    if (!t || t->isEmpty())
        return std::nullopt;
    return t;
}

quint32 BluezDeviceProperties::majorClass(const QVariantMap &device)
{
    // Bits 8 to 12 of the class: 0x5A020C shifted right by 8 is 0x5A02, and masked with 0x1F that
    // is 2. A negative class counts as absent.
    if (const auto cls = DbusValues::integer(device.value(QStringLiteral("Class"))); cls && *cls >= 0)
        return static_cast<quint32>((*cls >> 8) & 0x1F);
    const QString icon = DbusValues::text(device.value(QStringLiteral("Icon"))).value_or(QString());
    if (icon == QLatin1String("phone"))
        return 2;
    if (icon.startsWith(QLatin1String("audio-")))
        return 4;
    return 0;
}

bool BluezDeviceProperties::isConnected(const QVariantMap &device)
{
    return DbusValues::boolean(device.value(QStringLiteral("Connected"))).value_or(false);
}

bool BluezDeviceProperties::isPaired(const QVariantMap &device)
{
    return DbusValues::boolean(device.value(QStringLiteral("Paired"))).value_or(false);
}
