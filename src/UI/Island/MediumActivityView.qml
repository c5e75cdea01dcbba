import QtQuick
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
        // A feature's row is read from its file the first time one of its kind is shown.
        readonly property string rowKind: view.row.kind || ""
        property string shown: ""
        onRowKindChanged: view.showRow()
        Component.onCompleted: view.showRow()
    }

    // Each row takes what it shows, bound so that it follows the activity.
    function showRow() {
        const kind = content.rowKind
        if (kind === content.shown)
            return
        content.shown = kind
        switch (kind) {
        case "nowPlaying":
            content.sourceComponent = nowPlayingRow
            break
        case "systemStats":
            content.sourceComponent = systemRow
            break
        case "genericRow":
            content.setSource("GenericRow.qml", { payload: Qt.binding(() => view.payload) })
            break
        case "calendar":
            content.setSource("CalendarMediumRow.qml", { info: Qt.binding(() => view.payload) })
            break
        case "clipboard":
            content.setSource("ClipboardMediumRow.qml", { info: Qt.binding(() => view.payload) })
            break
        case "weather":
            content.setSource("WeatherMediumRow.qml", { info: Qt.binding(() => view.row.weather),
                                                        service: Qt.binding(() => view.weather) })
            break
        case "devices":
            content.setSource("DevicesMediumRow.qml", { devices: Qt.binding(() => view.row.devices) })
            break
        case "focus":
            content.setSource("FocusMediumRow.qml", { info: Qt.binding(() => view.payload) })
            break
        default:
            content.sourceComponent = null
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

        Item {
            id: playerRow
            objectName: "nowPlayingRow"
            // The height the items are centred in: the row's own, or its content's when it is
            // given less (the items then hang below it). Offsets are rounded up to whole pixels.
            readonly property real band: Math.max(height, tallest)
            readonly property real tallest: Math.max(artwork.height, trackLines.implicitHeight,
                                                     playPause.height, next.height,
                                                     equalizer.visible ? equalizer.height : 0)
            implicitHeight: tallest

            ArtworkThumb {
                id: artwork
                anchors.left: parent.left
                y: Math.ceil((playerRow.band - height) / 2)
                size: 30
                image: view.payload.artwork
            }

            // Hugs its text, and gives way first when the row is short of room: at least 8
            // are kept free before the buttons.
            Column {
                id: trackLines
                readonly property real naturalWidth: Math.max(trackTitle.implicitWidth,
                                                              trackSubtitle.implicitWidth)
                anchors.left: artwork.right
                anchors.leftMargin: 10
                y: Math.ceil((playerRow.band - height) / 2)
                width: Math.max(0, Math.min(naturalWidth, playPause.x - 2 * 10 - 8 - x))
                spacing: 1

                Text {
                    id: trackTitle
                    objectName: "trackTitle"
                    width: parent.width
                    text: view.row.title || ""
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: "white"
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }

                Text {
                    id: trackSubtitle
                    objectName: "trackSubtitle"
                    width: parent.width
                    text: view.row.subtitle || ""
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: Theme.secondaryText
                    font.pixelSize: 10
                }
            }

            ControlButton {
                id: playPause
                objectName: "playPauseButton"
                anchors.right: next.left
                anchors.rightMargin: 10
                y: Math.ceil((playerRow.band - height) / 2)
                symbol: view.row.playPauseSymbol || "play.fill"
                size: 13
                onClicked: if (view.media) view.media.togglePlayPause()
            }

            ControlButton {
                id: next
                objectName: "nextButton"
                anchors.right: equalizer.visible ? equalizer.left : parent.right
                anchors.rightMargin: equalizer.visible ? 10 : 0
                y: Math.ceil((playerRow.band - height) / 2)
                symbol: "forward.fill"
                size: 11
                onClicked: if (view.media) view.media.next()
            }

            EqualizerBars {
                id: equalizer
                objectName: "equalizer"
                anchors.right: parent.right
                y: Math.ceil((playerRow.band - height) / 2)
                visible: view.row.isPlaying === true
                tint: MediumRowRules.equalizerTint
            }
        }
    }

    Component {
        id: systemRow

        Item {
            id: statsRow
            objectName: "systemRow"
            readonly property real band: Math.max(height, tallest)
            readonly property real tallest: Math.max(systemSymbol.implicitHeight, systemLines.implicitHeight)
            implicitHeight: tallest

            SymbolIcon {
                id: systemSymbol
                anchors.left: parent.left
                width: Math.ceil(implicitWidth)
                y: Math.ceil((statsRow.band - height) / 2)
                name: MediumRowRules.systemSymbol
                size: 14
                color: MediumRowRules.systemSymbolColor
            }

            Column {
                id: systemLines
                anchors.left: systemSymbol.right
                anchors.leftMargin: 10
                anchors.right: parent.right
                y: Math.ceil((statsRow.band - height) / 2)
                spacing: 1

                Text {
                    width: parent.width
                    text: MediumRowRules.systemTitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: "white"
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }

                Text {
                    width: parent.width
                    text: MediumRowRules.systemSubtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.secondaryText
                    font.pixelSize: 10
                }
            }
        }
    }
}
