import QtQuick
import QtQuick.Layouts
import Vorel

// The expanded meeting card: the day header (weekday and day of the month) beside today's or
// in-progress meetings, up to three cards; with none, "No more events today 🎉" and the next
// meeting. The rules live in CalendarViewRules.
RowLayout {
    id: view

    // The focused meeting's CalendarEventInfo.
    property var focused: null
    // The calendar service; its upcomingList holds CalendarEventInfo values.
    property QtObject service: null

    readonly property var upcoming: view.service ? view.service.upcomingList : undefined
    // Worked out again every 30 s while the card is on screen: which meetings are today's and
    // the relative texts follow the clock.
    property int tick: 0
    readonly property bool ticking: clock.running
    readonly property var events: {
        void view.tick
        return CalendarViewRules.eventsOf(view.focused, view.upcoming)
    }

    spacing: 18

    Timer {
        id: clock
        interval: CalendarViewRules.refreshInterval
        repeat: true
        running: view.visible
        onTriggered: view.tick++
    }

    ColumnLayout {
        objectName: "dayHeader"
        Layout.alignment: Qt.AlignTop
        spacing: 0

        CascadeIn { index: 0 }

        Text {
            objectName: "weekday"
            text: {
                void view.tick
                return CalendarViewRules.headerWeekdayNow()
            }
            textFormat: Text.PlainText
            color: CalendarViewRules.weekdayColor
            font.pixelSize: 11
            font.bold: true
        }
        Text {
            objectName: "day"
            text: {
                void view.tick
                return CalendarViewRules.headerDayNow()
            }
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 34
            font.weight: Font.DemiBold
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        spacing: 6

        Repeater {
            model: view.events

            EventCard {
                id: eventCard
                required property var modelData
                required property int index

                objectName: "eventCard"
                Layout.fillWidth: true
                info: modelData
                tick: view.tick

                CascadeIn { index: eventCard.index + 1 }
            }
        }

        ColumnLayout {
            objectName: "emptyDay"
            visible: view.events.length === 0
            Layout.topMargin: 10
            spacing: 2

            CascadeIn { index: 1 }

            Text {
                objectName: "noMoreEvents"
                text: "No more events today 🎉"
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 12
                font.weight: Font.DemiBold
            }
            // "Next: " and the title, which is cut short for a long title, then " · Tomorrow"
            // (or the day and time), which always shows whole.
            Item {
                id: nextLine
                objectName: "nextLine"
                readonly property var parts: {
                    void view.tick
                    return CalendarViewRules.nextLinePartsOf(view.upcoming)
                }
                readonly property string text: parts.title + parts.day
                Layout.fillWidth: true
                implicitHeight: nextTitle.implicitHeight
                visible: text.length > 0
                Text {
                    id: nextTitle
                    objectName: "nextTitle"
                    width: Math.min(implicitWidth, Math.max(0, nextLine.width - nextDay.implicitWidth))
                    text: nextLine.parts.title
                    textFormat: Text.PlainText
                    color: Theme.secondaryText
                    font.pixelSize: 10
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                Text {
                    id: nextDay
                    objectName: "nextDay"
                    anchors.left: nextTitle.right
                    text: nextLine.parts.day
                    textFormat: Text.PlainText
                    color: Theme.secondaryText
                    font.pixelSize: 10
                    maximumLineCount: 1
                }
            }
        }
    }
}
