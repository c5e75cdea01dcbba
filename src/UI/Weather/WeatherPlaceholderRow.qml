import QtQuick
import QtQuick.Layouts
import Vorel

// What the weather views show while no forecast is held: a symbol and two lines telling what
// the weather service is doing, read from its status.
RowLayout {
    id: row

    // The weather service (statusName, statusMessage); without one it reads as idle.
    property QtObject service: null
    readonly property var shown: WeatherViewRules.placeholderOf(row.service ? row.service.statusName : "idle",
                                                                row.service ? row.service.statusMessage : "")

    spacing: 10

    SymbolIcon {
        objectName: "placeholderSymbol"
        Layout.preferredWidth: 22
        name: row.shown && row.shown.placeholderSymbol ? row.shown.placeholderSymbol : ""
        size: 15
        color: row.shown && row.shown.placeholderColor ? row.shown.placeholderColor : "white"
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 1

        Text {
            objectName: "placeholderTitle"
            Layout.fillWidth: true
            text: row.shown && row.shown.placeholderTitle ? row.shown.placeholderTitle : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: "white"
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }

        Text {
            objectName: "placeholderSubtitle"
            Layout.fillWidth: true
            text: row.shown && row.shown.placeholderSubtitle ? row.shown.placeholderSubtitle : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.secondaryText
            font.pixelSize: 10
        }
    }
}
