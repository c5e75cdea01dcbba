import QtQuick
import QtQuick.Layouts
import Vorel

// The expanded focus card: the phase's ring beside the phase's name, the big clock and the
// sessions completed so far. It only shows the timer; the rules live in FocusViewRules.
RowLayout {
    id: view

    // The focus payload (FocusInfo).
    property var info: ({})
    // The focus timer service; the card reads everything it shows from `info`.
    property QtObject service: null

    readonly property var timer: info && typeof info === "object" ? info : ({})
    readonly property color tint: FocusViewRules.phaseColorOf(timer)

    spacing: 16

    FocusProgressRing {
        objectName: "ring"
        Layout.alignment: Qt.AlignVCenter
        info: view.timer
        side: 78
        stroke: 6.5
        trackOpacity: 0.1
        glyphSize: 17

        CascadeIn { index: 0 }
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        spacing: 2

        CascadeIn { index: 1 }

        Text {
            objectName: "phaseName"
            text: FocusViewRules.phaseNameOf(view.timer).toUpperCase()
            textFormat: Text.PlainText
            color: view.tint
            font.pixelSize: 10
            font.weight: Font.Black
            font.letterSpacing: 0.7
        }
        NumericText {
            objectName: "clock"
            text: FocusViewRules.clockTextOf(view.timer)
            countsDown: true
            spring: ({ response: 0.5, dampingFraction: 0.85 })
            color: "white"
            font.family: FocusViewRules.clockFontFamily
            font.pixelSize: 33
            font.bold: true
        }
        Text {
            objectName: "sessions"
            Layout.fillWidth: true
            text: FocusViewRules.sessionsTextOf(view.timer)
            textFormat: Text.PlainText
            color: Theme.secondaryText
            font.pixelSize: 10
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }
}
