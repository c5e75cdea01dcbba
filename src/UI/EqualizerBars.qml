import QtQuick
import Vorel

// Three short bars bouncing out of step: something is playing. They move in a few steps a
// second (the island then redraws only that often), and only while shown.
Row {
    id: bars

    property color tint: "white"
    readonly property bool moving: visible && Window.window !== null && Window.window.visible
    // Steps since the bars came on screen; each showing starts again from the resting height.
    readonly property int step: Math.round(steps.elapsedMs / ControlMetrics.equalizerStepMs)

    spacing: ControlMetrics.equalizerSpacing
    height: ControlMetrics.equalizerHeight

    // On the beats every stepped loop shares (so bars and glyphs on screen together draw in
    // one frame), from a timer of its own rather than one driven through the animation clock.
    StepClock {
        id: steps
        running: bars.moving
        stepMs: ControlMetrics.equalizerStepMs
    }

    Repeater {
        model: 3

        Item {
            id: slot
            required property int index

            width: ControlMetrics.equalizerBarWidth
            height: bars.height

            // Whole points, so a step that leaves a bar where it was draws nothing.
            readonly property real barHeight: Math.round(ControlMetrics.equalizerBarHeightAt(
                slot.index, bars.step * ControlMetrics.equalizerStepMs))

            // The bar's 1-point rounding drawn with plain fills: its four corner points are
            // what a radius of 1 leaves of them (about 79 % covered), the rest is solid. It
            // looks the same at this size and costs a fraction of a rounded outline drawn
            // again on every step.
            Rectangle {
                anchors.centerIn: parent
                width: parent.width
                height: slot.barHeight
                color: Qt.rgba(bars.tint.r, bars.tint.g, bars.tint.b, bars.tint.a * 0.79)
            }
            Rectangle {
                anchors.centerIn: parent
                width: parent.width
                height: slot.barHeight - 2
                color: bars.tint
            }
            Rectangle {
                anchors.centerIn: parent
                width: parent.width - 2
                height: slot.barHeight
                color: bars.tint
            }
        }
    }
}
