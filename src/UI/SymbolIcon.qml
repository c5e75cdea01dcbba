import QtQuick
import Vorel

// One symbol of the island's symbol set, drawn as an icon-font glyph of the given size and
// colour. An unknown name draws nothing.
Text {
    property string name
    property real size: 16

    text: Symbols.glyphText(name)
    textFormat: Text.PlainText
    font.family: Symbols.fontFamily
    font.pixelSize: size
    color: "white"
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
