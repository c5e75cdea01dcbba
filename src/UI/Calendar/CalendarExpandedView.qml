import QtQuick
import QtQuick.Layouts
import Vorel

// The expanded meeting card: the focused meeting at the top (title, time range, countdown,
// join button) and below it the calendar's other meetings of today. The rules live in
// CalendarViewRules.
ColumnLayout {
    id: view

    // The focused meeting's calendar payload (CalendarEventInfo).
    property var focused: ({})
    // The calendar service; its upcomingList holds CalendarEventInfo values too.
    property QtObject service: null

    readonly property var event: focused && typeof focused === "object" ? focused : ({})
    readonly property var upcoming: service ? service.upcomingList : undefined
    readonly property var listed: {
        CalendarViewRules.minuteTick
        return CalendarViewRules.listedMeetingsOf(upcoming, event)
    }
    readonly property color eventColor: CalendarViewRules.eventColorOf(event)

    spacing: 8

    RowLayout {
        objectName: "focusedMeeting"
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        spacing: 10

        CascadeIn { index: 0 }

        Rectangle {
            implicitWidth: 3
            implicitHeight: 34
            radius: 2
            color: view.eventColor
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                objectName: "title"
                Layout.fillWidth: true
                text: typeof view.event.title === "string" ? view.event.title : ""
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 14
                font.bold: true
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            Text {
                objectName: "when"
                Layout.fillWidth: true
                text: {
                    CalendarViewRules.minuteTick
                    return CalendarViewRules.whenTextOf(view.event)
                }
                textFormat: Text.PlainText
                color: Theme.secondaryText
                font.pixelSize: 11
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }

        JoinButton {
            objectName: "joinButton"
            visible: CalendarViewRules.canJoin(view.event)
            info: view.event
            accent: view.eventColor
        }
    }

    Repeater {
        model: view.listed

        RowLayout {
            id: meeting
            required property var modelData
            required property int index
            readonly property color color: CalendarViewRules.eventColorOf(modelData)

            objectName: "listedMeeting"
            Layout.fillWidth: true
            spacing: 8

            CascadeIn { index: meeting.index + 1 }

            Rectangle {
                implicitWidth: 3
                implicitHeight: 14
                radius: 1.5
                color: meeting.color
            }
            Text {
                Layout.fillWidth: true
                text: typeof meeting.modelData.title === "string" ? meeting.modelData.title : ""
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.85)
                font.pixelSize: 11
                font.weight: Font.Medium
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            Text {
                text: CalendarViewRules.timeRangeOf(meeting.modelData)
                textFormat: Text.PlainText
                color: Theme.secondaryText
                font.pixelSize: 10
            }
        }
    }

    Text {
        objectName: "nothingElse"
        visible: view.listed.length === 0
        text: "No other meetings today"
        textFormat: Text.PlainText
        color: Theme.secondaryText
        font.pixelSize: 10

        CascadeIn { index: 1 }
    }

    Item { Layout.fillHeight: true }
}
