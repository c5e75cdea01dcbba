import QtQuick
import Qt5Compat.GraphicalEffects
import Vorel

// A borderless symbol button that grows and glows under the pointer and shrinks briefly when
// clicked. The whole square around the symbol takes the pointer.
Item {
    id: button

    property string symbol
    property real size: 15
    readonly property bool hovering: pointer.containsMouse
    readonly property bool pressed: press.pressed
    property real glow: ControlMetrics.controlButtonGlowOpacity(hovering)

    signal clicked()

    width: ControlMetrics.controlButtonSide(size)
    height: width

    Behavior on glow { IslandSpringAnimation { preset: Theme.microSpring; epsilon: 0.002 } }

    PressFeedback { id: press }

    SymbolIcon {
        id: label
        anchors.centerIn: parent
        name: button.symbol
        size: button.size
        scale: ControlMetrics.controlButtonScale(button.pressed, button.hovering)
        layer.enabled: button.glow > 0.005 && GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: Glow {
            radius: 7
            samples: 15
            color: Qt.rgba(1, 1, 1, button.glow)
            transparentBorder: true
        }

        Behavior on scale { IslandSpringAnimation { preset: Theme.microSpring; epsilon: 0.002 } }
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            button.clicked()
            press.click()
        }
    }
}
