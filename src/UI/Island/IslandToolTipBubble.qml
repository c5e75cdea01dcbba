import QtQuick
import Vorel

// The island's tooltip on show (IslandToolTips), in the island's own colours: a small dark
// capsule hanging just under the island, below the item that asked, so it covers nothing the
// island shows. `islandBottom` is where the island's laid-out rectangle ends.
Item {
    id: bubble

    property real islandBottom: 0

    readonly property bool shown: IslandToolTips.shown
    readonly property string text: IslandToolTips.text
    // The window region the tooltip takes while on show, in the parent's coordinates; empty
    // while hidden.
    readonly property rect area: shown ? Qt.rect(x, y, width, height) : Qt.rect(0, 0, 0, 0)

    // The text is made the first time a tooltip shows: the island lays out no text before it
    // needs one, and its start-up does not wait for the font database.
    property bool textMade: false
    onShownChanged: if (shown) textMade = true

    objectName: "islandToolTip"
    visible: shown
    width: label.item ? label.item.width + 16 : 0
    height: label.item ? Math.ceil(label.item.implicitHeight) + 8 : 0
    x: {
        const parentWidth = parent ? parent.width : width
        const owner = IslandToolTips.ownerRect
        const centred = owner.x + owner.width / 2 - width / 2
        return Math.round(Math.max(4, Math.min(parentWidth - width - 4, centred)))
    }
    y: {
        const parentHeight = parent ? parent.height : height
        return Math.round(Math.min(parentHeight - height - 2, islandBottom + 6))
    }

    Rectangle {
        anchors.fill: parent
        radius: Math.min(height / 2, 9)
        color: Theme.islandColor
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.16)
    }

    Loader {
        id: label
        anchors.centerIn: parent
        active: bubble.textMade
        sourceComponent: Text {
            id: tipText
            objectName: "islandToolTipText"
            // The text's own width, measured apart: a wrapping text's implicit width follows
            // its width, and binding one to the other loops.
            width: Math.min(Math.ceil(metrics.advanceWidth) + 1, 320)
            text: bubble.text
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 10
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter

            TextMetrics {
                id: metrics
                font: tipText.font
                text: bubble.text
            }
        }
    }
}
