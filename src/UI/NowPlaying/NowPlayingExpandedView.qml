import QtQuick
import QtQuick.Layouts
import Vorel

// The full player card: artwork, title and equaliser; the scrubber, for a track with a known
// length; the transport buttons with the volume (or the source's symbol) at their right. Its
// view state lives in the model, which lives as long as this item: a card made again starts
// afresh, a new `info` keeps the state.
Item {
    id: view

    // The nowPlaying payload (NowPlayingInfo).
    property var info: ({})
    property QtObject media: null
    property QtObject settings: null

    implicitHeight: column.implicitHeight

    NowPlayingCardModel {
        id: card
        info: view.info
        media: view.media
        settings: view.settings
    }

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 10

        RowLayout {
            id: artworkRow
            objectName: "artworkRow"
            width: parent.width
            spacing: 12

            CascadeIn { index: 0 }

            Item {
                id: artworkSlot
                implicitWidth: 50
                implicitHeight: 50

                property real glowOpacity: card.glowOpacity
                property real glowRadius: card.glowRadius
                property real tilt: card.artworkTilt

                Behavior on glowOpacity { IslandSpringAnimation { preset: Theme.microSpring; epsilon: 0.002 } }
                Behavior on glowRadius { IslandSpringAnimation { preset: Theme.microSpring; epsilon: 0.05 } }
                Behavior on tilt { IslandSpringAnimation { preset: Theme.microSpring; epsilon: 0.02 } }

                // The glow: the artwork's rounded square in the accent colour, blurred, a little
                // lower, scaled and tilted with the artwork. Under the bare placeholder square
                // it is as faint as the square itself.
                SoftGlow {
                    id: glow
                    objectName: "artworkGlow"
                    visible: artworkSlot.glowOpacity > 0.005
                    x: artwork.x - blur
                    y: artwork.y + 2 - blur
                    width: artwork.width + 2 * blur
                    height: artwork.height + 2 * blur
                    blur: artworkSlot.glowRadius
                    radius: artwork.cornerRadius
                    color: Qt.rgba(card.accent.r, card.accent.g, card.accent.b,
                                   artworkSlot.glowOpacity * (artwork.hasImage ? 1 : artwork.placeholderOpacity))
                    scale: artwork.scale
                    transform: Rotation {
                        origin.x: artwork.width / 2 + glow.blur
                        origin.y: artwork.height / 2 + glow.blur - 2
                        axis { x: 0; y: 1; z: 0 }
                        angle: artworkSlot.tilt
                    }
                }

                ArtworkThumb {
                    id: artwork
                    objectName: "artwork"
                    size: 50
                    image: card.artwork
                    scale: card.artworkScale
                    transform: Rotation {
                        origin.x: artwork.width / 2
                        origin.y: artwork.height / 2
                        axis { x: 0; y: 1; z: 0 }
                        angle: artworkSlot.tilt
                    }

                    Behavior on scale { IslandSpringAnimation { preset: Theme.microSpring; epsilon: 0.002 } }
                }

                HoverHandler {
                    onHoveredChanged: card.artworkHover = hovered
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    objectName: "title"
                    Layout.fillWidth: true
                    text: card.title
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 14  // pixel sizes are whole: the card's half sizes round up
                    font.bold: true
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    objectName: "subtitle"
                    Layout.fillWidth: true
                    text: card.subtitle
                    textFormat: Text.PlainText
                    color: Theme.secondaryText
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }

            // Keeps the equaliser clear of a long title.
            Item { implicitWidth: 10 }

            EqualizerBars {
                objectName: "equalizer"
                visible: card.isPlaying
                tint: card.accent
            }
        }

        RowLayout {
            objectName: "scrubberRow"
            visible: card.hasScrubber
            width: parent.width
            spacing: 10

            CascadeIn { index: 1 }

            // The reported second rolls in on its own quick spring; a time being scrubbed to
            // shows at once, so the label follows the drag ("1:00" while "-2:20" stays put).
            NumericText {
                objectName: "elapsed"
                text: card.elapsedText
                countsDown: false
                animated: !card.scrubbing
                spring: ({ response: 0.3, dampingFraction: 0.85 })
                color: Theme.secondaryText
                font.pixelSize: 10
                font.family: "monospace"
            }

            IslandSlider {
                id: position
                objectName: "positionSlider"
                Layout.fillWidth: true
                tint: Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.95)
                onEditingChanged: (editing) => card.scrubEditingChanged(editing)
                onValueChanged: if (dragging) card.scrubTo(value)

                // The slider writes its own value while dragged; otherwise it follows the card.
                Binding {
                    target: position
                    property: "value"
                    when: !position.dragging
                    value: card.positionValue
                    restoreMode: Binding.RestoreNone
                }
            }

            Text {
                objectName: "remaining"
                text: card.remainingText
                textFormat: Text.PlainText
                color: Theme.secondaryText
                font.pixelSize: 10
                font.family: "monospace"
            }
        }

        Item {
            objectName: "transportRow"
            width: parent.width
            height: transport.implicitHeight

            CascadeIn { index: 2 }

            Row {
                id: transport
                anchors.centerIn: parent
                spacing: 30

                ControlButton {
                    objectName: "previousButton"
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "backward.fill"
                    size: 15
                    onClicked: card.previous()
                }
                ControlButton {
                    id: playPause
                    objectName: "playPauseButton"
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: card.playPauseSymbol
                    size: 20
                    onClicked: card.togglePlayPause()
                    // The new symbol dips in and springs back to size.
                    onSymbolChanged: swapIn.restart()
                    transform: Scale {
                        id: swap
                        origin.x: playPause.width / 2
                        origin.y: playPause.height / 2
                    }
                }
                ControlButton {
                    objectName: "nextButton"
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "forward.fill"
                    size: 15
                    onClicked: card.next()
                }
            }

            Row {
                objectName: "volumeRow"
                visible: card.hasVolume
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 5

                Item {
                    objectName: "muteButton"
                    width: 16
                    height: 16
                    anchors.verticalCenter: parent.verticalCenter

                    SymbolIcon {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        name: card.speakerSymbol
                        size: 10
                        color: Theme.secondaryText
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: card.toggleMute()
                    }
                }

                IslandSlider {
                    id: volumeSlider
                    objectName: "volumeSlider"
                    width: 90
                    anchors.verticalCenter: parent.verticalCenter
                    tint: Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.8)
                    onEditingChanged: (editing) => card.volumeEditingChanged(editing)
                    onValueChanged: if (dragging) card.volumeTo(value)

                    Binding {
                        target: volumeSlider
                        property: "value"
                        when: !volumeSlider.dragging
                        value: card.volume
                        restoreMode: Binding.RestoreNone
                    }
                }
            }

            SymbolIcon {
                objectName: "sourceSymbol"
                visible: !card.hasVolume
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                name: card.sourceSymbol
                size: 12
                color: Theme.secondaryText
            }
        }
    }

    SequentialAnimation {
        id: swapIn
        PropertyAction { target: swap; properties: "xScale,yScale"; value: 0.4 }
        ParallelAnimation {
            IslandSpringAnimation { target: swap; property: "xScale"; to: 1; preset: Theme.microSpring; epsilon: 0.002 }
            IslandSpringAnimation { target: swap; property: "yScale"; to: 1; preset: Theme.microSpring; epsilon: 0.002 }
        }
    }
}
