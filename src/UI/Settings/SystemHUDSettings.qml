import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Vorel

// The System HUD page: the system card and the statistics its expanded form shows.
SettingsForm {
    id: page

    property SystemHUDSettingsModel model: null
    property string title

    SettingsSection {
        SettingsToggleRow {
            objectName: "systemCardEnabled"
            title: "System card"
            description: "Live stats card in the carousel — swipe to it, hover or click to expand."
            on: (page.model?.systemCardEnabled ?? false)
            onToggled: checked => page.model.systemCardEnabled = checked
        }
    }

    SettingsSection {
        title: "Stats"
        Repeater {
            model: (page.model?.stats ?? [])
            SettingsToggleRow {
                id: statRow
                required property var modelData
                objectName: "stat_" + modelData.stat
                title: modelData.title
                on: page.model?.statStates[modelData.stat] === true
                switchEnabled: (page.model?.statsEnabled ?? false)
                leftPadding: 42
                onToggled: checked => page.model.setStatEnabled(modelData.stat, checked)

                SymbolIcon {
                    parent: statRow
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    name: statRow.modelData.symbol
                    size: 14
                    color: statRow.palette.windowText
                    opacity: statRow.switchEnabled ? 0.8 : 0.35
                }
            }
        }
        SettingsCaptionRow {
            text: "The card resizes to fit your selection. Stats poll every 2 s only while the card is open."
        }
    }

    SettingsSection {
        SettingsCaptionRow {
            text: PlatformWording.sensorsNote
        }
    }
}
