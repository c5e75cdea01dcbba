import QtQuick
import Vorel

// The running work phase's hourglass: every few seconds it flips over by half a turn, always
// the same way. Its clock runs only while it is on screen.
SymbolIcon {
    id: hourglass

    property color tint: "white"
    property real turns: 0

    name: "hourglass"
    color: tint
    opacity: PhaseGlyphRules.symbolOpacityOf(true)
    rotation: turns * 180

    Behavior on rotation {
        NumberAnimation { duration: PhaseGlyphRules.turnDurationMs; easing.type: Easing.InOutQuad }
    }

    Timer {
        objectName: "turnClock"
        interval: PhaseGlyphRules.turnIntervalMs
        repeat: true
        running: hourglass.visible
        onTriggered: hourglass.turns += 1
    }
}
