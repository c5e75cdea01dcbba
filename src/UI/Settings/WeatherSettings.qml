import QtQuick
import QtQuick.Controls.Fusion
import Vorel

// The Weather page: the weather card, its unit, where the forecast is for and what the weather
// service is doing. Every control goes through the page's model.
SettingsForm {
    id: page

    property WeatherSettingsModel model: null
    property string title

    // The field starts from the stored city each time the page is shown.
    Component.onCompleted: if (page.model) page.model.resetCity()

    SettingsSection {
        SettingsToggleRow {
            objectName: "weatherEnabled"
            title: "Weather card"
            description: "Current conditions, an hourly strip and the next four days."
            on: (page.model?.weatherEnabled ?? false)
            onToggled: checked => page.model.weatherEnabled = checked
        }
    }

    SettingsSection {
        title: "Units"
        SettingsRow {
            title: "Temperature"
            enabled: (page.model?.controlsEnabled ?? false)
            opacity: enabled ? 1 : 0.45
            SegmentedPicker {
                objectName: "weatherUnit"
                options: (page.model?.units ?? [])
                current: (page.model?.weatherUnit ?? "")
                onPicked: value => page.model.weatherUnit = value
            }
        }
    }

    SettingsSection {
        title: "Location"
        SettingsRow {
            title: "Source"
            enabled: (page.model?.controlsEnabled ?? false)
            opacity: enabled ? 1 : 0.45
            Column {
                objectName: "weatherSource"
                spacing: 2
                Repeater {
                    model: (page.model?.sources ?? [])
                    RadioButton {
                        required property var modelData
                        objectName: "source_" + modelData.value
                        text: modelData.title
                        font.pixelSize: 13
                        // The setting alone decides which is checked.
                        autoExclusive: false
                        checked: (page.model?.locationMode ?? "") === modelData.value
                        onClicked: {
                            page.model.locationMode = modelData.value
                            checked = Qt.binding(() => (page.model?.locationMode ?? "") === modelData.value)
                        }
                    }
                }
            }
        }
        SettingsRow {
            objectName: "cityRow"
            title: "City"
            visible: (page.model?.showsCityRow ?? false)
            enabled: (page.model?.controlsEnabled ?? false)
            opacity: enabled ? 1 : 0.45
            TextField {
                id: cityField
                objectName: "cityField"
                width: 180
                placeholderText: "e.g. Mumbai"
                text: (page.model?.city ?? "")
                onTextEdited: page.model.city = text
                onAccepted: page.model.applyCity()
            }
            Button {
                objectName: "setCity"
                text: "Set"
                enabled: (page.model?.canSetCity ?? false)
                onClicked: page.model.applyCity()
            }
        }
        SettingsRow {
            id: statusRow
            objectName: "statusRow"
            title: "Status"
            Label {
                objectName: "weatherStatus"
                // A long status (why the typed city is used, and what failed; a long city that
                // was not found) goes on over more lines: it is never cut short. It takes the
                // row's width but the room its title needs.
                width: Math.min(implicitWidth, Math.max(0, statusRow.availableWidth - 100))
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignRight
                text: (page.model?.statusText ?? "")
                // A typed city comes back in the failure text: it is shown, never read as markup.
                textFormat: Text.PlainText
                font.pixelSize: 13
                opacity: 0.62
            }
        }
    }

    SettingsSection {
        SettingsCaptionRow {
            text: PlatformWording.weatherPrivacyNote
        }
    }
}
