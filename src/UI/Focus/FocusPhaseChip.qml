import QtQuick
import Vorel

// One phase chip of the focus card: the phase's symbol and upper-case title in a capsule,
// tinted while it is the current phase, dim and unclickable while it is locked. The whole capsule
// takes the click; hovering shows the chip's help text.
Item {
    id: chip

    property string title
    property string symbol
    property color foreground: "white"
    property color fill: "transparent"
    property color border: "transparent"
    property bool locked: false
    property string help

    signal clicked()

    implicitWidth: label.implicitWidth + 14
    implicitHeight: 19

    Behavior on implicitWidth { IslandSpringAnimation { preset: Theme.microSpring } }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: chip.fill
        border.width: 1
        border.color: chip.border

        Behavior on color { ColorAnimation { duration: 200 } }
    }

    Row {
        id: label
        anchors.centerIn: parent
        spacing: 4

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: chip.symbol
            size: 8
            font.bold: true
            color: chip.foreground
        }
        Text {
            objectName: "chipTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: chip.title.toUpperCase()
            textFormat: Text.PlainText
            color: chip.foreground
            font.pixelSize: 9
            font.weight: Font.Black
            font.letterSpacing: 0.7
        }
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        // A locked chip takes no click but still shows why.
        onClicked: {
            tip.dismiss()
            if (!chip.locked)
                chip.clicked()
        }
    }

    IslandToolTip {
        id: tip
        shown: pointer.containsMouse
        text: chip.help
    }
}
