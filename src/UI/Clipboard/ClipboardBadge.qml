import QtQuick
import Vorel

// A square badge of a copied item: its picture for an image, its colour over a checkerboard
// for a colour, its type icon for a file, and otherwise the kind's symbol on a wash of the
// kind's tint. The rules live in ClipboardViewRules.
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

    // A translucent colour lets the checks show through.
    Item {
        objectName: "swatchBadge"
        anchors.fill: parent
        visible: badge.content === "color"

        CheckerBoard {
            objectName: "checkerBoard"
            anchors.fill: parent
            radius: badge.corner
        }
        Rectangle {
            objectName: "swatch"
            anchors.fill: parent
            radius: badge.corner
            color: parent.visible ? ClipboardViewRules.swatchColorOf(badge.source) : "transparent"
        }
    }

    RoundedImage {
        objectName: "thumbnail"
        anchors.fill: parent
        visible: badge.content === "image"
        image: visible ? badge.source.thumbnail : undefined
        radius: badge.corner
    }

    // A file's type icon, fitted inside a tenth of the side on every edge.
    RoundedImage {
        objectName: "fileIcon"
        anchors.fill: parent
        anchors.margins: badge.size * 0.1
        visible: badge.content === "file"
        image: visible ? badge.source.thumbnail : undefined
    }

    Rectangle {
        anchors.fill: parent
        radius: badge.corner
        color: "transparent"
        border.width: 0.5
        border.color: ClipboardViewRules.badgeBorderOf(badge.source)
    }
}
