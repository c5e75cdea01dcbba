import QtQuick
import QtQuick.Controls.Fusion

// The settings pages' switch: a rounded track in the accent colour when on, with a round knob.
// Its own indicator also keeps the knob's movement a plain animation: the style's own runs a
// smoothed animation that this Qt cannot delete safely while it moves, and a page may go away
// at any moment.
Switch {
    id: control

    padding: 0
    spacing: 0
    implicitWidth: indicator.implicitWidth
    implicitHeight: indicator.implicitHeight

    indicator: Rectangle {
        implicitWidth: 34
        implicitHeight: 20
        x: control.leftPadding
        y: (control.height - height) / 2
        radius: height / 2
        opacity: control.enabled ? 1 : 0.45
        color: control.checked ? control.palette.highlight
                               : Qt.rgba(control.palette.windowText.r, control.palette.windowText.g,
                                         control.palette.windowText.b, 0.18)
        Behavior on color { ColorAnimation { duration: 120 } }

        Rectangle {
            width: 16
            height: 16
            radius: 8
            y: 2
            x: control.checked ? parent.width - width - 2 : 2
            color: "white"
            border.width: 1
            border.color: Qt.rgba(0, 0, 0, 0.12)
            Behavior on x { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }
        }
    }
    contentItem: Item {}
}
