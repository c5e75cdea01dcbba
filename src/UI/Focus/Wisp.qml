import QtQuick
import Vorel

// One wisp of steam: a soft capsule that rises from just below its place to well above it
// while it fades, then starts again from the bottom, after a first delay of its own.
Item {
    id: wisp

    property color tint: "white"
    property real size: 17
    property int delay: 0
    readonly property real rise: PhaseGlyphRules.wispRiseAtMs(rising.elapsedMs - delay, size)

    width: PhaseGlyphRules.wispWidth * size
    height: PhaseGlyphRules.wispHeight * size
    opacity: PhaseGlyphRules.wispOpacityAtMs(rising.elapsedMs - delay)

    // The capsule, blurred: the item holds the blur around it.
    SoftGlow {
        id: capsule
        x: -blur
        y: wisp.rise - blur
        width: wisp.width + 2 * blur
        height: wisp.height + 2 * blur
        blur: PhaseGlyphRules.wispBlur * wisp.size
        radius: wisp.width / 2
        color: Qt.rgba(wisp.tint.r, wisp.tint.g, wisp.tint.b, 0.5)
    }

    // Rises and fades with an ease-out over its span, again and again, from its delay on;
    // sampled as often as its rise moves a grain, on the same beat as the glyph's bob.
    StepClock {
        id: rising
        objectName: "rising"
        running: wisp.visible
        stepMs: PhaseGlyphRules.loopStepMsOf(wisp.size, true)
    }
}
