/*
 * Implements the static device rules. The header's QML wrappers first turn QML values into devices
 * with deviceOf or fromList. Both pass every device through shown, so a level outside 0...100
 * counts as no level in every rule that reads those devices. The medium row's names and symbols
 * come only from the head of the list, while its title counts the whole list.
 */
#include "UI/Devices/DeviceViewRules.h"

#include "Core/StandardColors.h"
#include "Platform/PlatformWording.h"

#include <algorithm>

QColor DeviceViewRules::symbolColor() { return StandardColors::teal(); }

QColor DeviceViewRules::chargingColor() { return StandardColors::green(); }

QColor DeviceViewRules::levelColor(int level)
{
    // Both bounds are inclusive: 20 is red, 21 and 35 are orange, 36 is green. Any value at or
    // below 20 is red, negatives included.
    if (level <= 20)
        return StandardColors::red();
    if (level <= 35)
        return StandardColors::orange();
    return StandardColors::green();
}

QString DeviceViewRules::mediumTitle(qsizetype count)
{
    // For example, 1 gives "1 device", while 0 and 3 give "0 devices" and "3 devices".
    return QString::number(count) + QStringLiteral(" device") + (count == 1 ? QString() : QStringLiteral("s"));
}

QString DeviceViewRules::mediumNames(const QList<ConnectedDeviceInfo> &devices)
{
    QStringList names;
    // mid takes at most kMediumNames entries, so a shorter list gives all of its names and an
    // empty list gives an empty string.
    for (const auto &d : devices.mid(0, kMediumNames))
        names.append(d.name);
    return names.join(QStringLiteral(" \u00B7 "));
}

QStringList DeviceViewRules::mediumSymbols(const QList<ConnectedDeviceInfo> &devices)
{
    QStringList out;
    for (const auto &d : devices.mid(0, kMediumSymbols))
        out.append(d.symbol());
    return out;
}

std::optional<int> DeviceViewRules::headlineLevel(const QList<ConnectedDeviceInfo> &devices)
{
    // List order matters: the first device with a level wins, even when a later one has a lower
    // level. An empty list gives nullopt.
    const auto it = std::find_if(devices.cbegin(), devices.cend(),
                                 [](const ConnectedDeviceInfo &d) { return d.battery.has_value(); });
    if (it == devices.cend())
        return std::nullopt;
    return it->battery;
}

double DeviceViewRules::barWidth(int level)
{
    // A level is clamped before scaling: 150 draws as 100 and -5 as 0.
    const int clamped = std::clamp(level, 0, 100);
    // 50 gives 50 * 34 / 100 = 17. A level of 0 or 1 is raised to 2, so a bar is always a sliver.
    return std::max(2.0, clamped * kRowBarWidth / 100.0);
}

bool DeviceViewRules::showsBolt(const ConnectedDeviceInfo &device)
{
    // A device that reports charging but has no level shows no bolt.
    return device.battery.has_value() && device.isCharging == true;
}

QString DeviceViewRules::statusText(const ConnectedDeviceInfo &device)
{
    return device.isLinkActive ? QStringLiteral("Connected") : QStringLiteral("Paired");
}

QString DeviceViewRules::noBatteryReason(const ConnectedDeviceInfo &device)
{
    using K = ConnectedDeviceInfo::Kind;
    // For these kinds the platform wording is used whatever the link state; other kinds depend on
    // isLinkActive.
    if (device.kind == K::iphone || device.kind == K::ipad || device.kind == K::watch)
        return PlatformWording::batteryNotShared(device.name);
    if (device.isLinkActive)
        return device.name + QStringLiteral(" doesn't report a battery level.");
    return QStringLiteral("Connect ") + device.name + QStringLiteral(" to see its battery.");
}

ConnectedDeviceInfo DeviceViewRules::shown(ConnectedDeviceInfo device)
{
    if (device.battery && (*device.battery < 0 || *device.battery > 100))
        device.battery.reset();
    return device;
}

ConnectedDeviceInfo DeviceViewRules::deviceOf(const QVariant &device)
{
    return shown(PayloadValue::recordOf<ConnectedDeviceInfo>(device));
}

QList<ConnectedDeviceInfo> DeviceViewRules::fromList(const QVariantList &list)
{
    QList<ConnectedDeviceInfo> out;
    for (const QVariant &v : list) {
        // Only exact ConnectedDeviceInfo entries are kept. mediumTitleOf counts the raw list size,
        // so it still counts entries dropped here.
        if (v.metaType() == QMetaType::fromType<ConnectedDeviceInfo>())
            out.append(shown(v.value<ConnectedDeviceInfo>()));
    }
    return out;
}
