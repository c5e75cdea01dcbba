import QtQuick
import QtQuick.Shapes
import Vorel

// A focus phase's ring: a faint track, the progress arc from the top clockwise in the phase's
// colour, and the phase's animated glyph in the middle. The rules live in FocusViewRules.
Item {
    id: ring

    // The focus payload (FocusInfo).
    property var info: ({})
    property real side: 19
    property real stroke: 1.7
    property real trackOpacity: 0.14
    property real glyphSize: 8.5

    readonly property var focusInfo: info && typeof info === "object" ? info : ({})
    readonly property color tint: FocusViewRules.phaseColorOf(focusInfo)
    readonly property bool running: FocusViewRules.isRunningOf(focusInfo)
    property real arc: FocusViewRules.arcFractionOf(focusInfo)
    readonly property real radius: Math.max(0, (side - stroke) / 2)

    implicitWidth: side
    implicitHeight: side

    Behavior on arc { NumberAnimation { duration: 500; easing.type: Easing.Linear } }

    Shape {
        anchors.fill: parent

        ShapePath {
            strokeColor: Qt.rgba(1, 1, 1, ring.trackOpacity)
            strokeWidth: ring.stroke
            fillColor: "transparent"
            PathAngleArc {
                centerX: ring.side / 2
                centerY: ring.side / 2
                radiusX: ring.radius
                radiusY: ring.radius
                startAngle: 0
                sweepAngle: 360
            }
        }

        ShapePath {
            objectName: "progressArc"
            strokeColor: Qt.rgba(ring.tint.r, ring.tint.g, ring.tint.b, FocusViewRules.arcOpacityOf(ring.focusInfo))
            strokeWidth: ring.stroke
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.side / 2
                centerY: ring.side / 2
                radiusX: ring.radius
                radiusY: ring.radius
                startAngle: -90
                sweepAngle: 360 * ring.arc
            }
        }
    }

    PhaseGlyph {
        objectName: "phaseGlyph"
        anchors.centerIn: parent
        phase: FocusViewRules.phaseOf(ring.focusInfo)
        isRunning: ring.running
        size: ring.glyphSize
    }
}
