import QtQuick
import Vorel

// A track's artwork as a rounded square of side `size`; a music note on a faint square when
// there is no artwork.
Item {
    id: thumb

    property var image
    property real size: 30
    property color foreground: "white"

    width: size
    height: size

    RoundedImage {
        id: artwork
        anchors.fill: parent
        image: thumb.image
        radius: ControlMetrics.artworkCornerRadius(thumb.size)
        visible: hasImage
    }

    Rectangle {
        anchors.fill: parent
        visible: !artwork.hasImage
        radius: ControlMetrics.artworkCornerRadius(thumb.size)
        color: Qt.rgba(1, 1, 1, 0.15)

        SymbolIcon {
            anchors.centerIn: parent
            name: "music.note"
            size: ControlMetrics.artworkNoteSize(thumb.size)
            color: thumb.foreground
        }
    }
}
