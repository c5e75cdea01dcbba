import QtQuick
import Vorel

// One tile of the system HUD: the tinted symbol and caption, the value, and below it a bar,
// a caption, the processor sparkline or the thermal row, as the tile map says.
Item {
    id: tileItem

    // A tile map of SystemHUDRules.tileOf.
    property var tile: ({})
    property var history: []
    property int cascadeIndex: 0

    readonly property string detail: tile && tile.detail ? tile.detail : ""

    ElementBackground {
        anchors.fill: parent
        radius: 9
    }

    CascadeIn { index: tileItem.cascadeIndex }

    Column {
        anchors.fill: parent
        anchors.margins: 7
        spacing: 4

        Row {
            spacing: 3
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: tileItem.tile && tileItem.tile.symbol ? tileItem.tile.symbol : ""
                size: 9
                color: tileItem.tile && tileItem.tile.tint ? tileItem.tile.tint : "white"
            }
            Text {
                objectName: "title"
                anchors.verticalCenter: parent.verticalCenter
                text: tileItem.tile && tileItem.tile.title ? tileItem.tile.title : ""
                textFormat: Text.PlainText
                color: Theme.secondaryText
                font.pixelSize: 8
                font.bold: true
            }
        }

        Column {
            width: parent.width
            spacing: tileItem.detail === "caption" || tileItem.detail === "thermal" ? 2 : 3

            Row {
                width: parent.width
                spacing: 4
                Text {
                    objectName: "value"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width)
                    text: tileItem.tile && tileItem.tile.value ? tileItem.tile.value : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: "white"
                    font.pixelSize: 13
                    font.bold: true
                }
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: name !== ""
                    name: tileItem.tile && tileItem.tile.valueSymbol ? tileItem.tile.valueSymbol : ""
                    size: 9
                    color: tileItem.tile && tileItem.tile.valueSymbolColor ? tileItem.tile.valueSymbolColor : "white"
                }
            }

            HUDMeterBar {
                objectName: "bar"
                width: parent.width
                visible: tileItem.detail === "bar"
                fraction: tileItem.tile && typeof tileItem.tile.fraction === "number" ? tileItem.tile.fraction : 0
                tint: tileItem.tile && tileItem.tile.detailTint ? tileItem.tile.detailTint : "white"
            }

            HUDSparkline {
                objectName: "sparkline"
                width: parent.width
                height: 12
                visible: tileItem.detail === "sparkline"
                values: tileItem.history
                tint: tileItem.tile && tileItem.tile.detailTint ? tileItem.tile.detailTint : "white"
            }

            Row {
                visible: tileItem.detail === "caption" || tileItem.detail === "thermal"
                spacing: 4
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: tileItem.detail === "thermal"
                    name: tileItem.tile && tileItem.tile.captionSymbol ? tileItem.tile.captionSymbol : ""
                    size: 8
                    color: tileItem.tile && tileItem.tile.detailTint ? tileItem.tile.detailTint : "white"
                }
                Text {
                    objectName: "caption"
                    anchors.verticalCenter: parent.verticalCenter
                    text: tileItem.tile && tileItem.tile.caption ? tileItem.tile.caption : ""
                    textFormat: Text.PlainText
                    color: Theme.secondaryText
                    font.pixelSize: 9
                    font.weight: Font.Medium
                }
                Text {
                    objectName: "captionNote"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: text !== ""
                    text: tileItem.tile && tileItem.tile.captionNote ? tileItem.tile.captionNote : ""
                    textFormat: Text.PlainText
                    color: Theme.secondaryText
                    font.pixelSize: 9
                    font.weight: Font.Medium
                }
            }
        }
    }
}
