import QtQuick
import Vorel

// A thin slider over 0...1. It draws whatever value it holds, writes only values in 0...1, and
// tells its owner when a drag starts (before the first value) and ends (after the last).
Item {
    id: slider

    property real value: 0
    property color tint: "white"
    readonly property bool dragging: drag.dragging
    readonly property real fillWidth: ControlMetrics.sliderFillWidth(width, value)

    signal editingChanged(bool editing)

    implicitHeight: ControlMetrics.sliderHeight

    SliderDrag {
        id: drag
        onEditingChanged: (editing) => slider.editingChanged(editing)
        onValueEdited: (edited) => slider.value = edited
    }

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: ControlMetrics.sliderTrackHeight
        radius: height / 2
        color: Qt.rgba(1, 1, 1, 0.18)
    }

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: slider.fillWidth
        height: ControlMetrics.sliderTrackHeight
        radius: height / 2
        color: slider.tint
    }

    // The thumb's shadow: two soft discs a point below it, drawn as plain rectangles.
    Repeater {
        model: [{ grow: 3, alpha: 0.12 }, { grow: 1.5, alpha: 0.22 }]
        Rectangle {
            required property var modelData
            x: thumb.x - modelData.grow / 2
            y: thumb.y + 1 - modelData.grow / 2
            width: thumb.width + modelData.grow
            height: width
            radius: width / 2
            color: Qt.rgba(0, 0, 0, modelData.alpha)
            antialiasing: true
        }
    }

    Rectangle {
        id: thumb
        // Centred on the end of the fill while it grows and shrinks.
        x: slider.fillWidth - width / 2
        anchors.verticalCenter: parent.verticalCenter
        width: ControlMetrics.sliderThumbDiameter(slider.dragging)
        height: width
        radius: width / 2
        color: "white"
        antialiasing: true

        Behavior on width { IslandSpringAnimation { preset: Theme.microSpring } }
    }

    MouseArea {
        anchors.fill: parent
        anchors.margins: -ControlMetrics.sliderHitMargin
        preventStealing: true
        onPressed: (mouse) => drag.moved(mouse.x - ControlMetrics.sliderHitMargin, slider.width)
        onPositionChanged: (mouse) => {
            if (pressed)
                drag.moved(mouse.x - ControlMetrics.sliderHitMargin, slider.width)
        }
        onReleased: drag.ended()
        onCanceled: drag.ended()
    }
}
