import QtQuick
import QtQuick.Controls.Fusion
import Vorel

// Joined buttons of which one is chosen: options are [{ title, value }], `current` the chosen
// value. A click reports picked(value) and leaves `current` to the setting. The chosen
// segment is filled with the desktop's highlight, set apart from the others however close the
// desktop's scheme puts its highlight to its buttons.
Row {
    id: picker

    property var options: []
    property var current
    signal picked(var value)

    spacing: -1

    Repeater {
        model: picker.options

        Button {
            id: segment
            required property var modelData
            required property int index
            objectName: "segment_" + modelData.title
            text: modelData.title
            checked: picker.current === modelData.value
            implicitWidth: Math.max(64, label.implicitWidth + 24)
            implicitHeight: 24
            font.pixelSize: 12
            onClicked: picker.picked(modelData.value)

            readonly property color unselectedFill: segment.down ? Qt.darker(segment.palette.button, 1.1)
                                                                 : segment.palette.button
            readonly property color selectedFill: ShellColors.selectedSegmentFill(segment.palette.highlight,
                                                                                  segment.palette.button)

            background: Rectangle {
                objectName: "segmentFill"
                radius: 3
                color: segment.checked ? segment.selectedFill : segment.unselectedFill
                border.width: 1
                border.color: Qt.rgba(segment.palette.buttonText.r, segment.palette.buttonText.g,
                                      segment.palette.buttonText.b, 0.22)
            }
            contentItem: Text {
                id: label
                objectName: "segmentTitle"
                text: segment.text
                textFormat: Text.PlainText
                font: segment.font
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: segment.checked
                       ? ShellColors.selectedSegmentText(segment.palette.highlightedText, segment.selectedFill)
                       : segment.palette.buttonText
            }
        }
    }
}
