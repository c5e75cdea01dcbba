#pragma once

#include "Activities/ConnectedDeviceInfo.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// What the device views show for the devices activity's list: the medium row's symbols,
// title, names and headline level; the expanded list's rows; and each row's level colour,
// bar, status text, tooltip and opacity. QML passes the payload's ConnectedDeviceInfo values.
class DeviceViewRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor symbolColor READ symbolColor CONSTANT)
    Q_PROPERTY(QColor chargingColor READ chargingColor CONSTANT)
    Q_PROPERTY(QColor barTrack READ barTrack CONSTANT)
    Q_PROPERTY(double rowBarWidth READ rowBarWidth CONSTANT)

public:
    static constexpr int kMediumSymbols = 3;
    static constexpr int kMediumNames = 2;
    static constexpr int kExpandedRows = 5;
    static constexpr double kRowBarWidth = 34;

    explicit DeviceViewRules(QObject *parent = nullptr) : QObject(parent) {}

    static QColor symbolColor();    // teal
    static QColor chargingColor();  // green, the bolt of a charging device
    static QColor barTrack() { return QColor::fromRgbF(1, 1, 1, 0.15f); }
    static double rowBarWidth() { return kRowBarWidth; }

    // Red up to 20, orange from 21 to 35, green from 36.
    static QColor levelColor(int level);
    static QString levelText(int level) { return QString::number(level) + QLatin1Char('%'); }
    // "1 device", "2 devices": the whole list counts.
    static QString mediumTitle(qsizetype count);
    static QString mediumNames(const QList<ConnectedDeviceInfo> &devices);
    static QStringList mediumSymbols(const QList<ConnectedDeviceInfo> &devices);
    // The level of the first device in list order that has one.
    static std::optional<int> headlineLevel(const QList<ConnectedDeviceInfo> &devices);

    static double barWidth(int level);
    static bool showsBolt(const ConnectedDeviceInfo &device);
    static QString statusText(const ConnectedDeviceInfo &device);
    static QString noBatteryReason(const ConnectedDeviceInfo &device);
    static double rowOpacity(const ConnectedDeviceInfo &device) { return device.isLinkActive ? 1.0 : 0.65; }

    // The device as the views show it: a level outside 0...100 is no level.
    static ConnectedDeviceInfo shown(ConnectedDeviceInfo device);
    // The device a QML value holds (shown); a default device for anything else.
    static ConnectedDeviceInfo deviceOf(const QVariant &device);
    // The devices of a list from QML (shown); entries that are not devices are skipped.
    static QList<ConnectedDeviceInfo> fromList(const QVariantList &list);

    Q_INVOKABLE QColor levelColorOf(int level) const { return levelColor(level); }
    Q_INVOKABLE QString levelTextOf(int level) const { return levelText(level); }
    Q_INVOKABLE QString mediumTitleOf(const QVariantList &devices) const { return mediumTitle(devices.size()); }
    Q_INVOKABLE QString mediumNamesOf(const QVariantList &devices) const { return mediumNames(fromList(devices)); }
    Q_INVOKABLE QStringList mediumSymbolsOf(const QVariantList &devices) const { return mediumSymbols(fromList(devices)); }
    // The headline level, or -1 when no device has one.
    Q_INVOKABLE int headlineLevelOf(const QVariantList &devices) const { return headlineLevel(fromList(devices)).value_or(-1); }
    Q_INVOKABLE double barWidthOf(int level) const { return barWidth(level); }
    Q_INVOKABLE bool showsBoltOf(const QVariant &device) const { return showsBolt(deviceOf(device)); }
    Q_INVOKABLE bool hasLevel(const QVariant &device) const { return deviceOf(device).battery.has_value(); }
    Q_INVOKABLE int levelOf(const QVariant &device) const { return deviceOf(device).battery.value_or(0); }
    Q_INVOKABLE QString symbolOf(const QVariant &device) const { return deviceOf(device).symbol(); }
    Q_INVOKABLE QString statusTextOf(const QVariant &device) const { return statusText(deviceOf(device)); }
    Q_INVOKABLE QString noBatteryReasonOf(const QVariant &device) const { return noBatteryReason(deviceOf(device)); }
    Q_INVOKABLE double rowOpacityOf(const QVariant &device) const { return rowOpacity(deviceOf(device)); }
};
