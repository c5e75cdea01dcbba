#pragma once

#include "Settings/SettingsPageModel.h"

#include <QtQml/qqmlregistration.h>

// The Battery page: the charging toasts and the low-battery warning with its level. The level's
// slider is only live while the warning is on; switching the warning off keeps the level.
class BatterySettingsModel : public SettingsPageModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings window")
    Q_PROPERTY(bool batteryToasts READ batteryToasts WRITE setBatteryToasts NOTIFY changed)
    Q_PROPERTY(bool lowBatteryWarn READ lowBatteryWarn WRITE setLowBatteryWarn NOTIFY changed)
    Q_PROPERTY(double lowBatteryThreshold READ lowBatteryThreshold WRITE setLowBatteryThreshold NOTIFY changed)
    Q_PROPERTY(QString lowBatteryThresholdText READ lowBatteryThresholdText NOTIFY changed)
    Q_PROPERTY(bool thresholdEnabled READ thresholdEnabled NOTIFY changed)
    Q_PROPERTY(double thresholdMinimum READ thresholdMinimum CONSTANT)
    Q_PROPERTY(double thresholdMaximum READ thresholdMaximum CONSTANT)
    Q_PROPERTY(double thresholdStep READ thresholdStep CONSTANT)

public:
    explicit BatterySettingsModel(const SettingsPageServices &services, QObject *parent = nullptr);

    bool batteryToasts() const;
    void setBatteryToasts(bool on);
    bool lowBatteryWarn() const;
    void setLowBatteryWarn(bool on);
    double lowBatteryThreshold() const;
    void setLowBatteryThreshold(double percent);
    QString lowBatteryThresholdText() const;
    bool thresholdEnabled() const { return lowBatteryWarn(); }
    static double thresholdMinimum() { return 5.0; }
    static double thresholdMaximum() { return 50.0; }
    static double thresholdStep() { return 5.0; }
};
