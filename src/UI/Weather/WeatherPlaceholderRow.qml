import QtQuick
import Vorel

// What the weather views show while no forecast is held: a symbol and two lines telling what
// the weather service is doing, read from its status.
Item {
    id: row

    // The weather service (statusName, statusMessage); without one it reads as idle.
    property QtObject service: null
    readonly property var shown: WeatherViewRules.placeholderOf(row.service ? row.service.statusName : "idle",
                                                                row.service ? row.service.statusMessage : "")
    // The height the items are centred in: the row's own, or its content's when it is given
    // less (the items then hang below it). Offsets are rounded up to whole pixels.
    readonly property real band: Math.max(height, tallest)
    readonly property real tallest: Math.max(symbol.implicitHeight, lines.implicitHeight)

    implicitWidth: symbol.width + 10 + Math.max(title.implicitWidth, subtitle.implicitWidth)
    implicitHeight: tallest

    SymbolIcon {
        id: symbol
        objectName: "placeholderSymbol"
        anchors.left: parent.left
        y: Math.ceil((row.band - height) / 2)
        width: 22
        name: row.shown && row.shown.placeholderSymbol ? row.shown.placeholderSymbol : ""
        size: 15
        color: row.shown && row.shown.placeholderColor ? row.shown.placeholderColor : "white"
    }

    Column {
        id: lines
        anchors.left: symbol.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        y: Math.ceil((row.band - height) / 2)
        spacing: 1

        Text {
            id: title
            objectName: "placeholderTitle"
            width: parent.width
            text: row.shown && row.shown.placeholderTitle ? row.shown.placeholderTitle : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: "white"
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }

        Text {
            id: subtitle
            objectName: "placeholderSubtitle"
            width: parent.width
            text: row.shown && row.shown.placeholderSubtitle ? row.shown.placeholderSubtitle : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.secondaryText
            font.pixelSize: 10
        }
    }
}
