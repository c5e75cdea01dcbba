import QtQuick
import Vorel

// A tab's symbol, white and bold, on a small rounded tile of the tab's tint in a soft
// top-to-bottom gradient.
Rectangle {
    id: tile

    property string symbol
    property color tint
    property real symbolSize: 13

    width: 22
    height: 22
    radius: 6
    gradient: Gradient {
        GradientStop { position: 0; color: Qt.lighter(tile.tint, 1.18) }
        GradientStop { position: 1; color: Qt.darker(tile.tint, 1.12) }
    }

    SymbolIcon {
        anchors.centerIn: parent
        name: tile.symbol
        size: tile.symbolSize
        font.bold: true
        color: "white"
    }
}
