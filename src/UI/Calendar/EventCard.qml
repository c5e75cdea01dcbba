import QtQuick
import QtQuick.Layouts
import Vorel

// One meeting in the expanded card: a card tinted with the calendar's colour holding the colour
// bar, the title, the day and time (with a video symbol for an online meeting) and a join button
// when the meeting has a web link. The rules live in CalendarViewRules.
Rectangle {
    id: card

    // The meeting's CalendarEventInfo.
    property var info: null
    // Changed by the expanded card while it is on screen, so the texts follow the day.
    property int tick: 0

    readonly property color eventColor: CalendarViewRules.eventColorOf(card.info)

    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 10
    radius: 7
    color: CalendarViewRules.cardFillFor(card.eventColor)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.topMargin: 5
        anchors.bottomMargin: 5
        spacing: 8

        Rectangle {
            objectName: "colorBar"
            Layout.fillHeight: true
            implicitWidth: 3
            radius: 1.5
            color: card.eventColor
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1

            Text {
                objectName: "title"
                Layout.fillWidth: true
                text: card.info && typeof card.info.title === "string" ? card.info.title : ""
                textFormat: Text.PlainText
                color: CalendarViewRules.titleInkFor(card.eventColor)
                font.pixelSize: 11
                font.bold: true
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 4

                SymbolIcon {
                    objectName: "videoSymbol"
                    visible: CalendarViewRules.hasProviderOf(card.info)
                    name: "video.fill"
                    size: 8
                    color: when.color
                }
                Text {
                    id: when
                    objectName: "when"
                    Layout.fillWidth: true
                    text: {
                        void card.tick
                        return CalendarViewRules.cardDetailOf(card.info)
                    }
                    textFormat: Text.PlainText
                    color: CalendarViewRules.detailInkFor(card.eventColor)
                    font.pixelSize: 10
                    font.weight: Font.Medium
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }
        }

        Item { implicitWidth: 6 }

        JoinButton {
            objectName: "joinButton"
            visible: CalendarViewRules.canJoinOf(card.info)
            info: card.info
            accent: card.eventColor
        }
    }
}
