import QtQuick
import Vorel

// One small figure of the expanded weather card: a symbol and its text, in the secondary
// colour.
Row {
    property string symbol
    property string text

    spacing: 2.5

    SymbolIcon {
        anchors.verticalCenter: parent.verticalCenter
        name: parent.symbol
        size: 8
        color: Theme.secondaryText
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: parent.text
        textFormat: Text.PlainText
        color: Theme.secondaryText
        font.pixelSize: 10
        font.weight: Font.DemiBold
    }
}
