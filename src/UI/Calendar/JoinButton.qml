import QtQuick
import Vorel

// The capsule that opens a meeting's link: "Join", or "Join" and the meeting service's name.
// Only web links open; CalendarViewRules refuses anything else, and the views place the button
// only for an event whose link is one.
Rectangle {
    id: button

    // The meeting's CalendarEventInfo.
    property var info: null
    property color accent: CalendarViewRules.eventColorOf(button.info)

    signal joined(bool opened)

    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 8
    radius: height / 2
    // Drawn opaque, with black or white ink, whichever reads on the calendar's colour.
    color: CalendarViewRules.joinFillFor(button.accent)
    scale: pointer.pressed ? 0.94 : 1

    Behavior on scale { IslandSpringAnimation { preset: Theme.microSpring; epsilon: 0.002 } }

    Text {
        id: label
        objectName: "label"
        anchors.centerIn: parent
        text: CalendarViewRules.joinLabelOf(button.info)
        textFormat: Text.PlainText
        color: CalendarViewRules.joinInkFor(button.accent)
        font.pixelSize: 10
        font.bold: true
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: button.joined(CalendarViewRules.join(button.info))
    }
}
