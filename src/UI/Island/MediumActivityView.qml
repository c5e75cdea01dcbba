import QtQuick
import QtQuick.Layouts
import Vorel

// The medium island's one-row card for the focused activity: a small player for the playing
// track (with a thin progress line under it), a fixed row for the system card, and the
// owning feature's row (or the generic row) for everything else. What it shows comes from
// MediumRowRules; the only actions are the two media buttons.
Item {
    id: view

    // An Activity of IslandEngineModel { id, kind, case, payload, ... }, or null.
    property var activity: null
    // Takes togglePlayPause() and next(); without it the buttons do nothing.
    property QtObject media: null
    property QtObject weather: null

    readonly property var row: MediumRowRules.rowOf(activity)
    readonly property var payload: row.payload
    readonly property bool hasProgress: row.hasProgress === true

    readonly property real sidePadding: 16
    readonly property real progressHeight: 2.5
    readonly property real progressBottom: 10

    implicitHeight: (content.item ? content.item.implicitHeight : 0)
                    + (hasProgress ? progressHeight + progressBottom : 0)

    Loader {
        id: content
        objectName: "rowContent"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: view.hasProgress ? progressLine.top : parent.bottom
        anchors.leftMargin: view.sidePadding
        anchors.rightMargin: view.sidePadding
        sourceComponent: {
            switch (view.row.kind) {
            case "nowPlaying": return nowPlayingRow
            case "genericRow": return genericRow
            case "calendar": return calendarRow
            case "clipboard": return clipboardRow
            case "weather": return weatherRow
            case "devices": return devicesRow
            case "systemStats": return systemRow
            default: return null
            }
        }
    }

    Item {
        id: progressLine
        objectName: "progressLine"
        visible: view.hasProgress
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: view.sidePadding
        anchors.rightMargin: view.sidePadding
        anchors.bottomMargin: view.progressBottom
        height: view.progressHeight

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: MediumRowRules.progressTrack
        }

        Rectangle {
            objectName: "progressFill"
            width: parent.width * (view.hasProgress ? view.row.progress : 0)
            height: parent.height
            radius: height / 2
            color: MediumRowRules.progressFill
        }
    }

    Component {
        id: nowPlayingRow

        RowLayout {
            spacing: 10

            ArtworkThumb {
                size: 30
                image: view.payload.artwork
            }

            ColumnLayout {
                spacing: 1
                // Hugs its text, and gives way first when the row is short of room.
                Layout.fillWidth: true
                Layout.maximumWidth: implicitWidth

                Text {
                    objectName: "trackTitle"
                    Layout.fillWidth: true
                    text: view.row.title || ""
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: "white"
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }

                Text {
                    objectName: "trackSubtitle"
                    Layout.fillWidth: true
                    text: view.row.subtitle || ""
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: Theme.secondaryText
                    font.pixelSize: 10
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 8
            }

            ControlButton {
                objectName: "playPauseButton"
                symbol: view.row.playPauseSymbol || "play.fill"
                size: 13
                onClicked: if (view.media) view.media.togglePlayPause()
            }

            ControlButton {
                objectName: "nextButton"
                symbol: "forward.fill"
                size: 11
                onClicked: if (view.media) view.media.next()
            }

            EqualizerBars {
                objectName: "equalizer"
                visible: view.row.isPlaying === true
                tint: MediumRowRules.equalizerTint
            }
        }
    }

    Component {
        id: systemRow

        RowLayout {
            spacing: 10

            SymbolIcon {
                name: MediumRowRules.systemSymbol
                size: 14
                color: MediumRowRules.systemSymbolColor
            }

            ColumnLayout {
                spacing: 1
                Layout.fillWidth: true

                Text {
                    Layout.fillWidth: true
                    text: MediumRowRules.systemTitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: "white"
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }

                Text {
                    Layout.fillWidth: true
                    text: MediumRowRules.systemSubtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.secondaryText
                    font.pixelSize: 10
                }
            }
        }
    }

    Component {
        id: genericRow
        GenericRow { payload: view.payload }
    }

    Component {
        id: calendarRow
        CalendarMediumRow { info: view.payload }
    }

    Component {
        id: clipboardRow
        ClipboardMediumRow { info: view.payload }
    }

    Component {
        id: weatherRow
        WeatherMediumRow {
            info: view.row.weather
            service: view.weather
        }
    }

    Component {
        id: devicesRow
        DevicesMediumRow { devices: view.row.devices }
    }
}
