import QtQuick
import QtQuick.Layouts
import Vorel

// The meeting's row in the medium card: the calendar's colour bar, the title, the time range
// with the countdown, and a join button when the meeting has a web link. The rules live in
// CalendarViewRules.
RowLayout {
    id: row

    // The calendar payload (CalendarEventInfo: title, start, end, joinURL?, provider?, color?).
    property var info: ({})

    readonly property var event: info && typeof info === "object" ? info : ({})
    readonly property color eventColor: CalendarViewRules.eventColorOf(event)

    spacing: 10

    Rectangle {
        objectName: "colorBar"
        implicitWidth: 3
        implicitHeight: 26
        radius: 2
        color: row.eventColor
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 1

        Text {
            objectName: "title"
            Layout.fillWidth: true
            text: typeof row.event.title === "string" ? row.event.title : ""
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 12
            font.weight: Font.DemiBold
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        Text {
            objectName: "when"
            Layout.fillWidth: true
            // minuteTick makes the countdown follow the clock while the row is shown.
            text: {
                CalendarViewRules.minuteTick
                return CalendarViewRules.whenTextOf(row.event)
            }
            textFormat: Text.PlainText
            color: Theme.secondaryText
            font.pixelSize: 10
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }

    JoinButton {
        objectName: "joinButton"
        visible: CalendarViewRules.canJoin(row.event)
        info: row.event
        accent: row.eventColor
    }
}
