import QtQuick
import Vorel

// Three short bars bouncing out of step: something is playing. They move only while shown.
Row {
    id: bars

    property color tint: "white"
    readonly property bool moving: visible && Window.window !== null && Window.window.visible

    spacing: ControlMetrics.equalizerSpacing
    height: ControlMetrics.equalizerHeight

    Repeater {
        model: 3

        Item {
            id: slot
            required property int index

            width: ControlMetrics.equalizerBarWidth
            height: bars.height

            Rectangle {
                id: bar
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: ControlMetrics.equalizerRestHeight
                radius: 1
                color: bars.tint
            }

            SequentialAnimation {
                running: bars.moving
                // Each showing starts again from the resting height.
                onStopped: bar.height = ControlMetrics.equalizerRestHeight

                PauseAnimation { duration: ControlMetrics.equalizerBarDelayMs(slot.index) }
                SequentialAnimation {
                    loops: Animation.Infinite
                    NumberAnimation {
                        target: bar
                        property: "height"
                        to: ControlMetrics.equalizerBarHeight(slot.index)
                        duration: ControlMetrics.equalizerSwingMs
                        easing.type: Easing.InOutQuad
                    }
                    NumberAnimation {
                        target: bar
                        property: "height"
                        to: ControlMetrics.equalizerRestHeight
                        duration: ControlMetrics.equalizerSwingMs
                        easing.type: Easing.InOutQuad
                    }
                }
            }
        }
    }
}
