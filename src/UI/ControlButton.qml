import QtQuick
import QtQuick.Shapes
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

    // The glow: a soft white disc behind the symbol, fading out from its centre. Drawn as
    // plain geometry, so hovering costs no offscreen pass.
    Shape {
        id: halo
        anchors.centerIn: parent
        width: button.size + 14
        height: width
        visible: button.glow > 0.005
        opacity: button.glow
        scale: label.scale

        ShapePath {
            strokeWidth: -1
            fillGradient: RadialGradient {
                centerX: halo.width / 2
                centerY: halo.height / 2
                centerRadius: halo.width / 2
                focalX: centerX
                focalY: centerY
                GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, 0.9) }
                GradientStop { position: 0.45; color: Qt.rgba(1, 1, 1, 0.35) }
                GradientStop { position: 1.0; color: Qt.rgba(1, 1, 1, 0) }
            }
            startX: 0
            startY: halo.height / 2
            PathArc { x: halo.width; y: halo.height / 2; radiusX: halo.width / 2; radiusY: halo.height / 2 }
            PathArc { x: 0; y: halo.height / 2; radiusX: halo.width / 2; radiusY: halo.height / 2 }
        }
    }

    SymbolIcon {
        id: label
        anchors.centerIn: parent
        name: button.symbol
        size: button.size
        scale: ControlMetrics.controlButtonScale(button.pressed, button.hovering)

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
