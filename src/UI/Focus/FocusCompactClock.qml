import QtQuick
import Vorel

// The focus activity's right wing in the compact island: the time left, in the phase's colour
// while the timer runs and faint white otherwise; the digits roll down as it counts.
NumericText {
    id: view

    // The focus payload (FocusInfo).
    property var info: ({})
    readonly property var timer: info && typeof info === "object" ? info : ({})

    text: FocusViewRules.clockTextOf(timer)
    countsDown: true
    spring: ({ response: 0.5, dampingFraction: 0.85 })
    color: FocusViewRules.clockColorOf(timer)
    font.family: FocusViewRules.clockFontFamily
    font.pixelSize: 11
    font.bold: true

    Behavior on color { ColorAnimation { duration: 250 } }
}
