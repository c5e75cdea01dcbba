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
    readonly property real radius: Math.max(0, (side - stroke) / 2)
    // The progress as drawn: a second of a long phase moves the arc's end a small part of a
    // pixel, so the arc changes only when its end moves a grain, and only a change that moves
    // it a visible distance glides there (0.5 s, linear); a smaller one is drawn at once.
    readonly property real shownArc: FocusViewRules.shownArcOf(FocusViewRules.arcFractionOf(focusInfo), radius)
    property real arc: shownArc

    implicitWidth: side
    implicitHeight: side

    onShownArcChanged: {
        if (FocusViewRules.arcChangeAnimatesOf(arc, shownArc, radius) && visible) {
            glide.to = shownArc
            glide.restart()
        } else {
            glide.stop()
            arc = shownArc
        }
    }

    NumberAnimation {
        id: glide
        objectName: "arcGlide"
        target: ring
        property: "arc"
        duration: 500
        easing.type: Easing.Linear
    }

    // The faint track never changes while the arc moves: a shape of its own is not stroked
    // again with each step of the arc.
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
    }

    Shape {
        anchors.fill: parent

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
