import QtQuick
import QtQuick.Controls.Fusion

// A row of a settings section holding a ValueSlider across its width, with the hairline above
// it that every row after the first draws. Disabled, the slider dims and keeps its value.
Control {
    id: row

    property alias title: slider.title
    property alias value: slider.value
    property alias from: slider.from
    property alias to: slider.to
    property alias stepSize: slider.stepSize
    property alias valueText: slider.valueText
    signal moved(real value)

    width: parent ? parent.width : implicitWidth
    padding: 12
    topPadding: 8
    bottomPadding: 10
    opacity: enabled ? 1 : 0.45

    contentItem: ValueSlider {
        id: slider
        objectName: "valueSlider"
        onMoved: value => row.moved(value)
    }

    Rectangle {
        visible: row.y > 0
        width: parent.width - 12
        x: 12
        height: 1
        color: Qt.rgba(row.palette.windowText.r, row.palette.windowText.g,
                       row.palette.windowText.b, 0.08)
    }
}
