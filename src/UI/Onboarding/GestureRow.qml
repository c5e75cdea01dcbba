import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Vorel

// One gesture: its symbol and title, a detail that wraps to its full height, and the demo
// (the row's child) on a black 108 x 46 tile.
Control {
    id: row

    property string icon
    property string title
    property string detail
    default property alias demo: tile.data

    Layout.fillWidth: true
    padding: 14

    background: Rectangle {
        radius: 12
        color: Qt.rgba(row.palette.windowText.r, row.palette.windowText.g,
                       row.palette.windowText.b, 0.05)
    }

    contentItem: RowLayout {
        spacing: 16

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3

            Row {
                spacing: 7
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: row.icon
                    size: 11
                    font.bold: true
                    color: row.palette.windowText
                }
                Label {
                    text: row.title
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                }
            }
            Label {
                Layout.fillWidth: true
                text: row.detail
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 12
                opacity: 0.62
            }
        }

        Item { Layout.minimumWidth: 8; Layout.preferredWidth: 8 }

        Rectangle {
            id: tile
            objectName: "demoTile"
            Layout.preferredWidth: 108
            Layout.preferredHeight: 46
            Layout.alignment: Qt.AlignVCenter
            radius: 9
            color: "black"
            clip: true
        }
    }
}
