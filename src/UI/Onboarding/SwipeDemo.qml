import QtQuick

// Three activities slide sideways inside a 100 x 18 strip, the middle one bright, for as long
// as the demo is shown.
Item {
    id: demo

    anchors.fill: parent

    Item {
        anchors.centerIn: parent
        width: 100
        height: 18
        clip: true

        Row {
            id: tiles
            property real shift: 18
            x: shift
            spacing: 5

            Repeater {
                model: 3
                Rectangle {
                    required property int index
                    width: 30
                    height: 18
                    radius: 3
                    color: Qt.rgba(1, 1, 1, index === 1 ? 0.9 : 0.28)
                }
            }

            SequentialAnimation on shift {
                objectName: "demoAnimation"
                running: demo.visible
                loops: Animation.Infinite
                NumberAnimation { to: -18; duration: 1300; easing.type: Easing.InOutQuad }
                NumberAnimation { to: 18; duration: 1300; easing.type: Easing.InOutQuad }
            }
        }
    }
}
