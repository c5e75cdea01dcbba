import QtQuick
import Vorel

// A round symbol button of the focus card, 25 points square; hovering shows its help text.
Item {
    id: button

    property string symbol
    property string help

    signal clicked()

    implicitWidth: 25
    implicitHeight: 25

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Qt.rgba(1, 1, 1, 0.1)
    }

    SymbolIcon {
        anchors.centerIn: parent
        name: button.symbol
        size: 9
        font.bold: true
        color: Qt.rgba(1, 1, 1, 0.85)
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            tip.dismiss()
            button.clicked()
        }
    }

    IslandToolTip {
        id: tip
        shown: pointer.containsMouse
        text: button.help
    }
}
