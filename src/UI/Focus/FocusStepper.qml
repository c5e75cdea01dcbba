import QtQuick
import Vorel

// A minute stepper of the focus card: a small symbol on a faint circle, 20 points square,
// dimmed and unclickable while `active` is false. Hovering shows its help text.
Item {
    id: stepper

    property string symbol: "plus"
    property bool active: true

    signal clicked()

    implicitWidth: 20
    implicitHeight: 20

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Qt.rgba(1, 1, 1, FocusCardRules.stepperFillOpacityOf(stepper.active))
    }

    SymbolIcon {
        anchors.centerIn: parent
        name: stepper.symbol
        size: 8.5
        font.weight: Font.Black
        color: Qt.rgba(1, 1, 1, FocusCardRules.stepperSymbolOpacityOf(stepper.active))
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            tip.dismiss()
            if (stepper.active)
                stepper.clicked()
        }
    }

    IslandToolTip {
        id: tip
        shown: pointer.containsMouse
        text: FocusCardRules.stepperHelpOf(stepper.symbol)
    }
}
