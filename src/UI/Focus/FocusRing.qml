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

    // Swells and shrinks with an ease in and out, sampled as often as its edge moves a grain
    // and drawn only when it does.
    StepClock {
        id: breathe
        objectName: "breathing"
        running: ring.breathing
        stepMs: FocusCardRules.breathingStepMsOf(ring.side)
        onElapsedMsChanged: if (running) ring.scale = FocusCardRules.breathingScaleAtMs(elapsedMs, ring.side)
        onRunningChanged: if (running) settle.stop()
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
