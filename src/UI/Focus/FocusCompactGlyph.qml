import QtQuick
import Vorel

// The focus activity's left wing in the compact island: the phase's progress ring, `ring`
// points square with a line `stroke` points wide, round the phase's symbol.
Item {
    id: view

    // The focus payload (FocusInfo).
    property var info: ({})
    property real ring: 19
    property real stroke: 1.7

    implicitWidth: ring
    implicitHeight: ring

    FocusProgressRing {
        anchors.centerIn: parent
        info: view.info
        side: view.ring
        stroke: view.stroke
        trackOpacity: 0.14
        glyphSize: view.ring * 8.5 / 19
    }
}
