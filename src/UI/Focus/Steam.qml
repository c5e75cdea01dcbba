import QtQuick
import Vorel

// Three wisps of steam over a running short break's cup, starting one after the other.
Row {
    id: steam

    property color tint: "white"
    property real size: 17

    spacing: PhaseGlyphRules.steamSpacing * size

    Repeater {
        model: PhaseGlyphRules.wispCount
        Wisp {
            objectName: "wisp"
            tint: steam.tint
            size: steam.size
            delay: index * PhaseGlyphRules.wispStaggerMs
        }
    }
}
