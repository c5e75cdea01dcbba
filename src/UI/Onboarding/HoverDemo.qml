import QtQuick
import Vorel

// The pointer moves onto the notch, fades, and the notch opens into a card; then back, for as
// long as the demo is shown.
Item {
    id: demo

    // 0 at rest (small notch, pointer away), 1 open; overshoots a little either way, as a
    // spring does.
    property real progress: 0

    anchors.fill: parent

    Rectangle {
        anchors.centerIn: parent
        width: 40 + (74 - 40) * demo.progress
        height: 9 + (22 - 9) * demo.progress
        radius: 4
        color: Qt.rgba(1, 1, 1, 0.9)
    }

    SymbolIcon {
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: 26 * (1 - demo.progress)
        anchors.verticalCenterOffset: 14 - 12 * demo.progress
        name: "cursorarrow.rays"
        size: 10
        opacity: Math.max(0, Math.min(1, 1 - demo.progress))
    }

    SequentialAnimation on progress {
        objectName: "demoAnimation"
        running: demo.visible
        loops: Animation.Infinite
        NumberAnimation { to: 1; duration: 700; easing.type: Easing.OutBack }
        NumberAnimation { to: 0; duration: 700; easing.type: Easing.InBack }
    }
}
