import QtQuick
import QtQuick.Controls.Fusion

// A selectable preview card with a caption under it. The preview (the children) fills a
// 110 x 44 card and draws the card's rounded corners itself (radius `cornerRadius`): a mask
// would need a shader effect, which the raster renderer does not draw. The selected card
// wears a ring in the accent colour 3 points outside it, and an unselected one keeps the
// ring's room, so choosing never shifts the cards. A click on the card or the caption
// reports activated().
AbstractButton {
    id: choice

    property string label
    property bool isSelected
    readonly property real cornerRadius: 12
    default property alias preview: card.data
    signal activated()

    padding: 3
    hoverEnabled: true
    Accessible.name: label
    onClicked: activated()

    contentItem: Column {
        spacing: 6

        Item {
            width: 110
            height: 44

            Item {
                id: card
                anchors.fill: parent
            }

            Rectangle {
                objectName: "selectionRing"
                anchors.fill: parent
                anchors.margins: -3
                radius: choice.cornerRadius + 3
                color: "transparent"
                border.width: 2.5
                border.color: choice.isSelected ? choice.palette.highlight : "transparent"
            }
        }

        Label {
            width: 110
            horizontalAlignment: Text.AlignHCenter
            text: choice.label
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: choice.isSelected ? Font.Bold : Font.Medium
            opacity: choice.isSelected ? 1 : 0.62
        }
    }
}
