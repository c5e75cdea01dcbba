import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Vorel

// The General page: startup, updates, how the island behaves, the optional features, the
// gestures and the welcome tour. Every control writes its setting through the page's model.
SettingsForm {
    id: page

    property GeneralSettingsModel model: null
    property string title

    SettingsSection {
        title: "Startup"
        SettingsToggleRow {
            objectName: "launchAtLogin"
            title: "Launch at login"
            on: (page.model?.launchAtLogin ?? false)
            onToggled: checked => page.model.launchAtLogin = checked
        }
    }

    SettingsSection {
        title: "Updates"
        SettingsToggleRow {
            objectName: "automaticUpdates"
            title: "Check for updates automatically"
            description: (page.model?.automaticUpdatesDescription ?? "")
            on: (page.model?.automaticUpdateChecks ?? false)
            switchEnabled: (page.model?.updatesSupported ?? false)
            onToggled: checked => page.model.automaticUpdateChecks = checked
        }
        SettingsRow {
            Button {
                objectName: "checkNow"
                text: "Check now"
                enabled: (page.model?.canCheckNow ?? false)
                onClicked: page.model.checkNow()
            }
        }
    }

    SettingsSection {
        title: "Behaviour"
        SettingsRow {
            title: "Expand on"
            description: (page.model?.expandDescription ?? "")
            SegmentedPicker {
                objectName: "expandOn"
                options: [{ title: "Hover", value: true }, { title: "Click", value: false }]
                current: (page.model?.hoverToExpand ?? true)
                onPicked: value => page.model.hoverToExpand = value
            }
        }
        SettingsToggleRow {
            objectName: "yieldToMenuBar"
            title: "Shrink for the menu bar"
            description: (page.model?.yieldDescription ?? "")
            on: (page.model?.yieldToMenuBar ?? false)
            onToggled: checked => page.model.yieldToMenuBar = checked
        }
        SettingsToggleRow {
            objectName: "hapticFeedback"
            title: "Haptic feedback"
            description: (page.model?.hapticDescription ?? "")
            on: (page.model?.hapticFeedback ?? false)
            onToggled: checked => page.model.hapticFeedback = checked
        }
        Control {
            width: parent.width
            padding: 12
            topPadding: 8
            bottomPadding: 10
            contentItem: ValueSlider {
                objectName: "toastDuration"
                title: "Notification duration"
                value: (page.model?.toastDuration ?? 0)
                from: (page.model?.toastDurationMinimum ?? 0)
                to: (page.model?.toastDurationMaximum ?? 1)
                stepSize: (page.model?.toastDurationStep ?? 0.1)
                valueText: (page.model?.toastDurationText ?? "")
                onMoved: value => page.model.toastDuration = value
            }
            Rectangle {
                width: parent.width - 12
                x: 12
                height: 1
                color: Qt.rgba(page.palette.windowText.r, page.palette.windowText.g,
                               page.palette.windowText.b, 0.08)
            }
        }
    }

    SettingsSection {
        title: "Features"
        Repeater {
            model: (page.model?.features ?? [])
            SettingsToggleRow {
                required property var modelData
                objectName: "feature_" + modelData.feature
                title: modelData.title
                description: modelData.description
                on: page.model?.featureStates[modelData.feature] === true
                onToggled: checked => page.model.setFeatureEnabled(modelData.feature, checked)
            }
        }
    }

    SettingsSection {
        title: "Gestures"
        Repeater {
            model: (page.model?.gestures ?? [])
            SettingsRow {
                required property var modelData
                objectName: "gesture_" + modelData.label
                title: modelData.label
                Label {
                    text: modelData.value
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    opacity: 0.62
                }
            }
        }
    }

    SettingsSection {
        SettingsRow {
            Button {
                objectName: "showTour"
                text: "Show the welcome tour again"
                onClicked: page.model.showWelcomeTour()
            }
        }
    }
}
