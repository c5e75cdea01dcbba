import QtQuick
import Vorel

// The expanded card's 78-point ring. While the timer runs it breathes, swelling and shrinking
// slowly; stopped, it settles small. The breathing runs only while the ring is on screen.
FocusProgressRing {
    id: ring

    readonly property bool breathing: visible && running

    side: 78
    stroke: 6.5
    trackOpacity: 0.1
    glyphSize: 17
    scale: FocusCardRules.breathingLow

    SequentialAnimation on scale {
        id: breathe
        running: ring.breathing
        loops: Animation.Infinite
        NumberAnimation {
            to: FocusCardRules.breathingHigh
            duration: FocusCardRules.breathingMs
            easing.type: Easing.InOutSine
        }
        NumberAnimation {
            to: FocusCardRules.breathingLow
            duration: FocusCardRules.breathingMs
            easing.type: Easing.InOutSine
        }
    }

    NumberAnimation {
        id: settle
        target: ring
        property: "scale"
        to: FocusCardRules.breathingLow
        duration: FocusCardRules.settleMs
        easing.type: Easing.OutCubic
    }

    onBreathingChanged: if (!breathing) settle.restart()
}
