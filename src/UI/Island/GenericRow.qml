import QtQuick
import QtQuick.Layouts
import Vorel

// The one-line row of a battery, a single Bluetooth device or a generic activity. For any
// other payload it is empty and takes no space. The caller gives it its width and margins.
Item {
    id: view

    // A payload record of IslandEngineModel (BatteryInfo, GenericPayload, ...).
    property var payload: ({})
    readonly property var row: MediumRowRules.genericRowOf(payload)

    visible: row !== null
    implicitHeight: row ? line.implicitHeight : 0
    implicitWidth: row ? line.implicitWidth : 0

    RowLayout {
        id: line
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: view.row !== null
        spacing: view.row ? view.row.spacing : 8

        SymbolIcon {
            name: view.row ? view.row.symbol : ""
            size: 15
            color: view.row ? view.row.symbolColor : "white"
        }

        ColumnLayout {
            Layout.fillWidth: view.row !== null && view.row.hasProgress
            spacing: view.row ? view.row.lineSpacing : 1

            Text {
                Layout.fillWidth: true
                text: view.row ? view.row.title : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: "white"
                font.pixelSize: 12
                font.weight: Font.DemiBold
            }

            Text {
                Layout.fillWidth: true
                visible: view.row !== null && view.row.hasSubtitle
                text: view.row ? view.row.subtitle : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.secondaryText
                font.pixelSize: 10
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 3
                visible: view.row !== null && view.row.hasProgress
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

        Item {
            Layout.fillWidth: !(view.row !== null && view.row.hasProgress)
        }

        Text {
            visible: view.row !== null && view.row.hasTrailing
            text: view.row ? view.row.trailing : ""
            textFormat: Text.PlainText
            color: view.row ? view.row.trailingColor : "white"
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
    }
}
