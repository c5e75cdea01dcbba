import QtQuick
import Vorel

// Three short bars bouncing out of step: something is playing. They move in a few steps a
// second (the island then redraws only that often), and only while shown.
Row {
    id: bars

    property color tint: "white"
    readonly property bool moving: visible && Window.window !== null && Window.window.visible
    // Steps since the bars came on screen; each showing starts again from the resting height.
    property int step: 0

    spacing: ControlMetrics.equalizerSpacing
    height: ControlMetrics.equalizerHeight

    onMovingChanged: step = 0

    Timer {
        interval: ControlMetrics.equalizerStepMs
        repeat: true
        running: bars.moving
        onTriggered: bars.step += 1
    }

    Repeater {
        model: 3

        Item {
            id: slot
            required property int index

            width: ControlMetrics.equalizerBarWidth
            height: bars.height

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: ControlMetrics.equalizerBarHeightAt(slot.index,
                                                            bars.step * ControlMetrics.equalizerStepMs)
                radius: 1
                color: bars.tint
            }
        }
    }
}
