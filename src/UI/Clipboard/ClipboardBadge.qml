import QtQuick
import Vorel

// A square badge of a copied item: its picture for an image, its colour for a colour, and
// otherwise the kind's symbol on a wash of the kind's tint. The rules live in
// ClipboardViewRules.
Item {
    id: badge

    // A clipboard payload (ClipboardInfo) or a history entry map.
    property var item: ({})
    property real size: 26

    readonly property var source: item && typeof item === "object" ? item : ({})
    readonly property string content: ClipboardViewRules.badgeOf(source)
    readonly property real corner: size * 0.28

    implicitWidth: size
    implicitHeight: size

    Rectangle {
        objectName: "symbolBadge"
        anchors.fill: parent
        visible: badge.content === "symbol"
        radius: badge.corner
        color: ClipboardViewRules.badgeFillOf(badge.source)

        SymbolIcon {
            anchors.centerIn: parent
            name: ClipboardViewRules.symbolOf(badge.source)
            size: badge.size * 0.46
            color: ClipboardViewRules.tintOf(badge.source)
        }
    }

    Rectangle {
        objectName: "swatch"
        anchors.fill: parent
        visible: badge.content === "color"
        radius: badge.corner
        color: visible ? ClipboardViewRules.swatchColorOf(badge.source) : "transparent"
    }

    RoundedImage {
        objectName: "thumbnail"
        anchors.fill: parent
        visible: badge.content === "image"
        image: visible ? badge.source.thumbnail : undefined
        radius: badge.corner
    }

    Rectangle {
        anchors.fill: parent
        radius: badge.corner
        color: "transparent"
        border.width: 0.5
        border.color: ClipboardViewRules.badgeBorderOf(badge.source)
    }
}
