import QtQuick
import Vorel

// A track's artwork as a rounded square of side `size`; a music note on a faint square when
// there is no artwork.
Item {
    id: thumb

    property var image
    property real size: 30
    property color foreground: "white"
    readonly property alias hasImage: artwork.hasImage
    readonly property real cornerRadius: ControlMetrics.artworkCornerRadius(size)
    // How strongly the faint square without artwork shows.
    readonly property real placeholderOpacity: 0.15

    width: size
    height: size

    RoundedImage {
        id: artwork
        anchors.fill: parent
        image: thumb.image
        radius: thumb.cornerRadius
        visible: hasImage
    }

    Rectangle {
        anchors.fill: parent
        visible: !artwork.hasImage
        radius: thumb.cornerRadius
        color: Qt.rgba(1, 1, 1, thumb.placeholderOpacity)

        SymbolIcon {
            anchors.centerIn: parent
            name: "music.note"
            size: ControlMetrics.artworkNoteSize(thumb.size)
            color: thumb.foreground
        }
    }
}
