import QtQuick
import QtQuick.Controls.Fusion
import Vorel

// The Battery page: the charging toasts and the low-battery warning with its level.
SettingsForm {
    id: page

    property BatterySettingsModel model: null
    property string title

    SettingsSection {
        title: "Charging"
        SettingsToggleRow {
            objectName: "batteryToasts"
            title: "Charging notifications"
            description: "Charging / Unplugged / Fully Charged toasts in the island."
            on: (page.model?.batteryToasts ?? false)
            onToggled: checked => page.model.batteryToasts = checked
        }
    }

    SettingsSection {
        title: "Low battery"
        SettingsToggleRow {
            objectName: "lowBatteryWarn"
            title: "Warn on low battery"
            on: (page.model?.lowBatteryWarn ?? false)
            onToggled: checked => page.model.lowBatteryWarn = checked
        }
        SettingsSliderRow {
            objectName: "lowBatteryThreshold"
            title: "Low battery threshold"
            enabled: (page.model?.thresholdEnabled ?? false)
            value: (page.model?.lowBatteryThreshold ?? 0)
            from: (page.model?.thresholdMinimum ?? 0)
            to: (page.model?.thresholdMaximum ?? 1)
            stepSize: (page.model?.thresholdStep ?? 1)
            valueText: (page.model?.lowBatteryThresholdText ?? "")
            onMoved: value => page.model.lowBatteryThreshold = value
        }
    }
}
