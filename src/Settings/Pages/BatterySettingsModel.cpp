/*
 * Backs the Battery page by forwarding each toggle and the warning level to the settings store,
 * and formats the level for its label. The slider's range and step are fixed in the header, and
 * thresholdEnabled mirrors the warning switch.
 */
#include "Settings/Pages/BatterySettingsModel.h"

#include "Settings/SettingsStore.h"
#include "Settings/SettingsValueText.h"

BatterySettingsModel::BatterySettingsModel(const SettingsPageServices &services, QObject *parent)
    : SettingsPageModel(services, parent)
{
}

bool BatterySettingsModel::batteryToasts() const { return settings().batteryToasts(); }

void BatterySettingsModel::setBatteryToasts(bool on) { settings().setBatteryToasts(on); }

bool BatterySettingsModel::lowBatteryWarn() const { return settings().lowBatteryWarn(); }

void BatterySettingsModel::setLowBatteryWarn(bool on) { settings().setLowBatteryWarn(on); }

double BatterySettingsModel::lowBatteryThreshold() const
{
    return settings().lowBatteryThreshold();
}

void BatterySettingsModel::setLowBatteryThreshold(double percent)
{
    // Passed on without clamping; on this page the 5 to 50 range exists only in the slider's
    // limits.
    settings().setLowBatteryThreshold(percent);
}

QString BatterySettingsModel::lowBatteryThresholdText() const
{
    return SettingsValueText::whole(lowBatteryThreshold(), QStringLiteral("%"));
}
