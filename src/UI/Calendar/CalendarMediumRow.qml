import QtQuick
import Vorel

// The meeting's row in the medium card: the calendar's colour bar, the title, the time range
// with the countdown, and a join button when the meeting has a web link. The rules live in
// CalendarViewRules.
Item {
    id: row

    // The meeting's CalendarEventInfo.
    property var info: null

    readonly property color eventColor: CalendarViewRules.eventColorOf(row.info)
    // Worked out again every 30 s while the row is on screen, so the countdown moves.
    property int tick: 0
    readonly property bool ticking: clock.running

    readonly property real spacing: 10
    // Kept free between the texts and the button (or the row's end).
    readonly property real gap: 8
    // The height the items are centred in: the row's own, or its content's when it is given
    // less (the items then hang below it). Offsets are rounded up to whole pixels.
    readonly property real band: Math.max(height, tallest)
    readonly property real tallest: Math.max(colorBar.implicitHeight, lines.implicitHeight,
                                             joinButton.visible ? joinButton.implicitHeight : 0)

    implicitWidth: colorBar.implicitWidth + 2 * spacing + lines.naturalWidth + gap
                   + (joinButton.visible ? spacing + joinButton.implicitWidth : 0)
    implicitHeight: tallest

    Timer {
        id: clock
        interval: CalendarViewRules.refreshInterval
        repeat: true
        running: row.visible
        onTriggered: row.tick++
    }

    Rectangle {
        id: colorBar
        objectName: "colorBar"
        anchors.left: parent.left
        y: Math.ceil((row.band - height) / 2)
        implicitWidth: 3
        implicitHeight: 26
        radius: 2
        color: row.eventColor
    }

    Column {
        id: lines
        readonly property real naturalWidth: Math.max(title.implicitWidth, when.implicitWidth)
        anchors.left: colorBar.right
        anchors.leftMargin: row.spacing
        anchors.right: joinButton.visible ? joinButton.left : parent.right
        anchors.rightMargin: row.gap + (joinButton.visible ? 2 : 1) * row.spacing
        y: Math.ceil((row.band - height) / 2)
        spacing: 1

        Text {
            id: title
            objectName: "title"
            width: parent.width
            text: row.info && typeof row.info.title === "string" ? row.info.title : ""
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 12
            font.weight: Font.DemiBold
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        Text {
            id: when
            objectName: "when"
            width: parent.width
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

    JoinButton {
        id: joinButton
        objectName: "joinButton"
        anchors.right: parent.right
        width: Math.ceil(implicitWidth)
        y: Math.ceil((row.band - height) / 2)
        visible: CalendarViewRules.canJoinOf(row.info)
        info: row.info
        accent: row.eventColor
    }
}
