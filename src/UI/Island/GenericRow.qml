import QtQuick
import Vorel

// The one-line row of a battery, a single Bluetooth device or a generic activity. For any
// other payload it is empty and takes no space. The caller gives it its width and margins.
Item {
    id: view

    // A payload record of IslandEngineModel (BatteryInfo, GenericPayload, ...).
    property var payload: ({})
    // What the row shows (GenericRowContent); a feature's row built on this one gives its own.
    property var row: MediumRowRules.genericRowOf(payload)
    readonly property bool hasProgress: row !== null && row.hasProgress
    readonly property real spacing: row ? row.spacing : 8

    visible: row !== null
    implicitHeight: row ? line.implicitHeight : 0
    implicitWidth: row ? line.implicitWidth : 0

    Item {
        id: line
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: view.row !== null
        // The lines' column, a gap of no width and the trailing text, each a spacing apart.
        implicitWidth: symbol.implicitWidth + 2 * view.spacing + lines.naturalWidth
                       + (trailing.visible ? view.spacing + trailing.implicitWidth : 0)
        implicitHeight: Math.max(symbol.implicitHeight, lines.implicitHeight,
                                 trailing.visible ? trailing.implicitHeight : 0)
        height: implicitHeight

        SymbolIcon {
            id: symbol
            anchors.left: parent.left
            width: Math.ceil(implicitWidth)
            y: Math.ceil((parent.height - height) / 2)
            name: view.row ? view.row.symbol : ""
            size: 15
            color: view.row ? view.row.symbolColor : "white"
        }

        Column {
            id: lines
            // The texts' own width; a row with a progress bar stretches them to the trailing text.
            readonly property real naturalWidth: Math.max(title.implicitWidth,
                                                          subtitle.visible ? subtitle.implicitWidth : 0)
            readonly property real room: (trailing.visible ? trailing.x - view.spacing : line.width)
                                         - view.spacing - x
            anchors.left: symbol.right
            anchors.leftMargin: view.spacing
            y: Math.ceil((parent.height - height) / 2)
            width: Math.max(0, view.hasProgress ? room : Math.min(naturalWidth, room))
            spacing: view.row ? view.row.lineSpacing : 1

            Text {
                id: title
                objectName: "genericTitle"
                width: parent.width
                text: view.row ? view.row.title : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: "white"
                font.pixelSize: 12
                font.weight: Font.DemiBold
            }

            Text {
                id: subtitle
                width: parent.width
                visible: view.row !== null && view.row.hasSubtitle
                text: view.row ? view.row.subtitle : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.secondaryText
                font.pixelSize: 10
            }

            Rectangle {
                width: parent.width
                height: 3
                visible: view.hasProgress
                radius: 1.5
                color: Qt.rgba(1, 1, 1, 0.2)

                Rectangle {
                    width: parent.width * (view.row ? view.row.progress : 0)
                    height: parent.height
                    radius: parent.radius
                    color: "white"
                }
            }
        }

        Text {
            id: trailing
            objectName: "genericTrailing"
            anchors.right: parent.right
            width: Math.ceil(implicitWidth)
            y: Math.ceil((parent.height - height) / 2)
            visible: view.row !== null && view.row.hasTrailing
            text: view.row ? view.row.trailing : ""
            textFormat: Text.PlainText
            color: view.row ? view.row.trailingColor : "white"
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
    }
}
