import QtQuick
import QtQuick.Layouts
import Vorel

// The meeting's row in the medium card: the calendar's colour bar, the title, the time range
// with the countdown, and a join button when the meeting has a web link. The rules live in
// CalendarViewRules.
RowLayout {
    id: row

    // The meeting's CalendarEventInfo.
    property var info: null

    readonly property color eventColor: CalendarViewRules.eventColorOf(row.info)
    // Worked out again every 30 s while the row is on screen, so the countdown moves.
    property int tick: 0
    readonly property bool ticking: clock.running

    spacing: 10

    Timer {
        id: clock
        interval: CalendarViewRules.refreshInterval
        repeat: true
        running: row.visible
        onTriggered: row.tick++
    }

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
            text: row.info && typeof row.info.title === "string" ? row.info.title : ""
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
            text: {
                void row.tick
                return CalendarViewRules.rowDetailOf(row.info)
            }
            textFormat: Text.PlainText
            color: Theme.secondaryText
            font.pixelSize: 10
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }

    Item { implicitWidth: 8 }

    JoinButton {
        objectName: "joinButton"
        visible: CalendarViewRules.canJoinOf(row.info)
        info: row.info
        accent: row.eventColor
    }
}
