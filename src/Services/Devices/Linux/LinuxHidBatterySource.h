#pragma once

#include "Services/Devices/DeviceSources.h"

#include <QDBusConnection>
#include <QString>

// Accessory batteries outside the report: BlueZ's Battery1 of each device (named by the
// device), and /sys/class/power_supply entries of scope Device (named by their model).
class LinuxHidBatterySource final : public HidBatterySource {
public:
    LinuxHidBatterySource(const QDBusConnection &bus, QString sysfsRoot, int timeoutMs = 2000);

    QList<QVariantMap> services() override;

    static QList<QVariantMap> fromBluezObjects(const QVariantMap &objects);
    static QList<QVariantMap> fromSysfs(const QString &root);

private:
    QDBusConnection m_bus;
    QString m_root;
    int m_timeoutMs;
};
