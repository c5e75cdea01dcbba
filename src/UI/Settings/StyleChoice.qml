import QtQuick
import QtQuick.Controls.Fusion
import Qt5Compat.GraphicalEffects

// A selectable preview card with a caption under it. The preview (the children) is drawn in a
// 110 x 44 card with rounded corners; the selected card wears a ring in the accent colour 3
// points outside it, and an unselected one keeps the ring's room, so choosing never shifts the
// cards. A click on the card or the caption reports activated().
AbstractButton {
    id: choice

    property string label
    property bool isSelected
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
                layer.enabled: true
                layer.effect: OpacityMask {
                    maskSource: Rectangle { width: 110; height: 44; radius: 12 }
                }
            }

            Rectangle {
                objectName: "selectionRing"
                anchors.fill: parent
                anchors.margins: -3
                radius: 12 + 3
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
