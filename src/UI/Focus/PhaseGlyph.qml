import QtQuick
import Vorel

// A focus phase's symbol in the middle of a ring, `size` points high. While the timer runs it
// comes alive: the hourglass of a work phase turns over, a break's symbol bobs, and a short
// break drawn large enough steams. Every animation runs only while the glyph is on screen.
Item {
    id: glyph

    property string phase: "work"
    property bool isRunning: false
    property real size: 17

    readonly property string motion: PhaseGlyphRules.motionOf(phase, isRunning)
    readonly property color tint: FocusViewRules.phaseColorNamed(phase)
    readonly property bool animating: visible && motion !== "still"

    implicitWidth: size
    implicitHeight: size

    Loader {
        objectName: "steam"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -PhaseGlyphRules.steamLift * glyph.size
        active: PhaseGlyphRules.showsSteamOf(glyph.phase, glyph.isRunning, glyph.size)
        sourceComponent: Steam { tint: glyph.tint; size: glyph.size }
    }

    // Made anew each time the work phase starts running, so it starts upright.
    Loader {
        objectName: "hourglass"
        anchors.centerIn: parent
        active: glyph.motion === "turning"
        sourceComponent: TurningHourglass {
            objectName: "turningHourglass"
            tint: glyph.tint
            size: glyph.size
        }
    }

    SymbolIcon {
        id: symbol
        objectName: "phaseSymbol"
        // Down, then up, then down again: 1.6 s each way, drawn only when it moves a grain.
        property real bob: PhaseGlyphRules.bobOffsetAtMs(bobbing.elapsedMs, glyph.size)

        anchors.centerIn: parent
        anchors.verticalCenterOffset: glyph.motion === "bobbing" ? bob : 0
        visible: glyph.motion !== "turning"
        name: FocusViewRules.phaseSymbolNamed(glyph.phase)
        size: glyph.size
        color: glyph.tint
        opacity: PhaseGlyphRules.symbolOpacityOf(glyph.isRunning)

        StepClock {
            id: bobbing
            objectName: "bobbing"
            running: glyph.animating && glyph.motion === "bobbing"
            stepMs: PhaseGlyphRules.loopStepMsOf(glyph.size,
                                                 PhaseGlyphRules.showsSteamOf(glyph.phase, glyph.isRunning, glyph.size))
        }
    }
}
