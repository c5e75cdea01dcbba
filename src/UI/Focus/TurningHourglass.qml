import QtQuick
import Vorel

// The running work phase's hourglass: every few seconds it flips over by half a turn, always
// the same way. A flip is drawn in a few steps (a small glyph looks no different), and the
// rest between flips draws nothing. Its clocks run only while it is on screen.
SymbolIcon {
    id: hourglass

    property color tint: "white"
    property real turns: 0

    name: "hourglass"
    color: tint
    opacity: PhaseGlyphRules.symbolOpacityOf(true)
    rotation: turns > 0
              ? (turns - 1 + PhaseGlyphRules.turnProgressAtMs(flip.elapsedMs)) * 180 : 0

    StepClock {
        id: flip
        objectName: "flipClock"
        stepMs: PhaseGlyphRules.turnStepMsOf(hourglass.size)
        durationMs: PhaseGlyphRules.turnDurationMs
    }

    Timer {
        objectName: "turnClock"
        interval: PhaseGlyphRules.turnIntervalMs
        repeat: true
        running: hourglass.visible
        onTriggered: {
            hourglass.turns += 1
            flip.restart()
        }
        onRunningChanged: if (!running) flip.running = false
    }
}
