import QtQuick
import QtQuick.Controls.Fusion

// Joined buttons of which one is chosen: options are [{ title, value }], `current` the chosen
// value. A click reports picked(value) and leaves `current` to the setting.
Row {
    id: picker

    property var options: []
    property var current
    signal picked(var value)

    spacing: -1

    Repeater {
        model: picker.options

        Button {
            required property var modelData
            required property int index
            objectName: "segment_" + modelData.title
            text: modelData.title
            checked: picker.current === modelData.value
            highlighted: checked
            implicitWidth: Math.max(64, contentItem.implicitWidth + 24)
            font.pixelSize: 12
            onClicked: picker.picked(modelData.value)
        }
    }
}
