import QtQuick
import QtQuick.Controls.Fusion
import Vorel

// The Focus page: the focus card, the lengths of its phases, the chime and the automatic next
// phase. Everything below the card's switch is shown dimmed while the card is off.
SettingsForm {
    id: page

    property FocusSettingsModel model: null
    property string title

    SettingsSection {
        title: "Focus sessions"
        SettingsToggleRow {
            objectName: "focusCardEnabled"
            title: "Show the focus card"
            description: PlatformWording.focusDescription
            on: (page.model?.focusCardEnabled ?? false)
            onToggled: checked => page.model.focusCardEnabled = checked
        }
    }

    SettingsSection {
        objectName: "lengths"
        title: "Lengths"
        enabled: (page.model?.optionsEnabled ?? false)
        Repeater {
            model: (page.model?.steppers ?? [])
            SettingsRow {
                id: stepperRow
                required property var modelData
                readonly property var stepState: page.model?.stepperStates[modelData.key] ?? ({})
                objectName: "stepper_" + modelData.key
                opacity: enabled ? 1 : 0.45
                title: stepState.text ?? ""
                SettingsStepper {
                    accessibleName: stepperRow.title
                    canDecrement: stepperRow.stepState.canDecrement === true
                    canIncrement: stepperRow.stepState.canIncrement === true
                    onDecremented: page.model.step(stepperRow.modelData.key, -1)
                    onIncremented: page.model.step(stepperRow.modelData.key, 1)
                }
            }
        }
    }

    SettingsSection {
        objectName: "chime"
        enabled: (page.model?.optionsEnabled ?? false)
        SettingsToggleRow {
            objectName: "focusChime"
            title: "Play a chime when a phase ends"
            description: "A short system sound. Skipping a phase yourself stays silent."
            on: (page.model?.focusChime ?? false)
            onToggled: checked => page.model.focusChime = checked
        }
        SettingsSliderRow {
            objectName: "chimeVolume"
            visible: (page.model?.focusChime ?? false)
            title: "Chime volume"
            value: (page.model?.chimeVolume ?? 0)
            from: (page.model?.chimeVolumeMinimum ?? 0)
            to: (page.model?.chimeVolumeMaximum ?? 1)
            stepSize: (page.model?.chimeVolumeStep ?? 0.1)
            valueText: (page.model?.chimeVolumeText ?? "")
            onMoved: value => page.model.chimeVolume = value
        }
        SettingsRow {
            id: testRow
            visible: (page.model?.focusChime ?? false)
            opacity: enabled ? 1 : 0.45
            // The button at the trailing edge.
            Item {
                width: testRow.availableWidth
                implicitHeight: testButton.implicitHeight
                Button {
                    id: testButton
                    objectName: "playTestChime"
                    anchors.right: parent.right
                    text: "Play test chime"
                    onClicked: page.model.playTestChime()
                }
            }
        }
        SettingsToggleRow {
            objectName: "focusAutoAdvance"
            title: "Start the next phase automatically"
            description: "Off by default: a break that starts itself is a break you spend watching a timer."
            on: (page.model?.focusAutoAdvance ?? false)
            onToggled: checked => page.model.focusAutoAdvance = checked
        }
    }
}
