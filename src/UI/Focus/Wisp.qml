import QtQuick
import Vorel

// One wisp of steam: a soft capsule that rises from just below its place to well above it
// while it fades, then starts again from the bottom, after a first delay of its own.
Item {
    id: wisp

    property color tint: "white"
    property real size: 17
    property int delay: 0
    property real rise: PhaseGlyphRules.wispLow * size
    readonly property alias animation: rising

    width: PhaseGlyphRules.wispWidth * size
    height: PhaseGlyphRules.wispHeight * size
    opacity: PhaseGlyphRules.wispOpacity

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

    SequentialAnimation {
        id: rising
        objectName: "rising"
        running: wisp.visible
        PauseAnimation { duration: wisp.delay }
        ParallelAnimation {
            loops: Animation.Infinite
            NumberAnimation {
                target: wisp; property: "rise"
                from: PhaseGlyphRules.wispLow * wisp.size
                to: PhaseGlyphRules.wispHigh * wisp.size
                duration: PhaseGlyphRules.wispDurationMs
                easing.type: Easing.OutQuad
            }
            NumberAnimation {
                target: wisp; property: "opacity"
                from: PhaseGlyphRules.wispOpacity
                to: 0
                duration: PhaseGlyphRules.wispDurationMs
                easing.type: Easing.OutQuad
            }
        }
    }
}
