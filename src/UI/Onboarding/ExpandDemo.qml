import QtQuick

// The notch hanging from the top grows down into a card and back, for as long as the demo is
// shown.
Item {
    id: demo

    property real progress: 0

    anchors.fill: parent

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 6
        width: 54
        height: 9 + (28 - 9) * demo.progress
        radius: 4
        color: Qt.rgba(1, 1, 1, 0.9)
    }

    SequentialAnimation on progress {
        objectName: "demoAnimation"
        running: demo.visible
        loops: Animation.Infinite
        NumberAnimation { to: 1; duration: 700; easing.type: Easing.OutBack }
        NumberAnimation { to: 0; duration: 700; easing.type: Easing.InBack }
    }
}
