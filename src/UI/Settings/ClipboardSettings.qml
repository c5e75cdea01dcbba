import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Vorel

// The Clipboard page: recording the history, the kinds it recognises, the one-time-code toast,
// the history's size and its entries in memory with the way to clear them.
SettingsForm {
    id: page

    property ClipboardSettingsModel model: null
    property string title

    SettingsSection {
        SettingsToggleRow {
            objectName: "clipboardEnabled"
            title: "Clipboard history"
            description: "Copies appear as a card in the island; click a history row to re-copy."
            on: (page.model?.clipboardEnabled ?? false)
            onToggled: checked => page.model.clipboardEnabled = checked
        }
    }

    SettingsSection {
        title: "Smart detection"
        SettingsRow {
            title: "Recognized"
            Row {
                spacing: 5
                Repeater {
                    model: (page.model?.kinds ?? [])
                    SettingsIconTile {
                        required property var modelData
                        objectName: "kind_" + modelData.kind
                        width: 18
                        height: 18
                        radius: 5
                        symbolSize: 11
                        symbol: modelData.icon
                        tint: modelData.tint

                        HoverHandler { id: pointer }
                        ToolTip.visible: pointer.hovered
                        ToolTip.delay: 500
                        ToolTip.text: modelData.label
                    }
                }
            }
        }
        SettingsCaptionRow {
            text: "Images keep a thumbnail, colors show a live swatch with the hex, links show their host, and files show their icon. Filter the history by type in the expanded card."
        }
        SettingsToggleRow {
            objectName: "otpDetection"
            title: "Highlight one-time codes"
            description: "Copied 4–8 digit codes get a longer, more prominent toast."
            on: (page.model?.otpDetection ?? false)
            onToggled: checked => page.model.otpDetection = checked
        }
    }

    SettingsSection {
        title: "History"
        SettingsRow {
            title: "History size"
            SegmentedPicker {
                objectName: "historySize"
                options: (page.model?.historyLimitChoices ?? [])
                current: (page.model?.historyLimit ?? 0)
                onPicked: value => page.model.historyLimit = value
            }
        }
        SettingsRow {
            id: countRow
            // The count on the left, the button at the trailing edge.
            Item {
                width: countRow.availableWidth
                implicitHeight: clearButton.implicitHeight
                Label {
                    objectName: "itemCount"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: (page.model?.itemCountText ?? "")
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    opacity: 0.62
                }
                Button {
                    id: clearButton
                    objectName: "clearNow"
                    anchors.right: parent.right
                    text: "Clear now"
                    enabled: (page.model?.canClear ?? false)
                    // Its red text does not dim by itself.
                    opacity: enabled ? 1 : 0.45
                    palette.buttonText: (page.model?.clearTint ?? "red")
                    onClicked: page.model.clearNow()
                }
            }
        }
    }

    SettingsSection {
        SettingsCaptionRow {
            text: "History lives in memory only — it is never written to disk and clears when you quit Vorel. Content marked concealed by password managers is never shown or stored."
        }
    }
}
