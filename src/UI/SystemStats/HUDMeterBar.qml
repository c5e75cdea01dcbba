import QtQuick
import Vorel

// A thin bar for a fraction 0...1: a faint track and a tinted fill, never narrower than 2.
Item {
    id: bar

    property real fraction: 0
    property color tint: "white"

    implicitHeight: 3

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(1, 1, 1, 0.12)
    }
    Rectangle {
        objectName: "fill"
        width: Math.max(2, bar.width * Math.max(0, Math.min(1, isFinite(bar.fraction) ? bar.fraction : 0)))
        height: parent.height
        radius: height / 2
        color: bar.tint
    }
}
