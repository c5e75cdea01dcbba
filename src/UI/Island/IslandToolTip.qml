import QtQuick
import Vorel

// Asks for the island's tooltip for the item it sits in: `text` shows half a second after
// `shown` turns true (the owner's hover) and goes as soon as it turns false or the pointer is
// no longer over the owner, however the owner came under it. A click on the owner calls
// dismiss(): the tooltip goes and waits for the next visit of the pointer.
Item {
    id: tip

    property string text
    property bool shown: false
    readonly property Item owner: parent

    property bool dismissed: false
    // The owner's hover, held to where the pointer really is: Qt Quick may leave a hover it
    // gave an item that came under a resting pointer standing after the pointer has gone.
    readonly property bool pointerOver: shown && pointerWatch.hovered

    function dismiss() {
        dismissed = true
        IslandToolTips.hide(owner)
    }

    onPointerOverChanged: {
        if (!pointerOver) {
            dismissed = false
            IslandToolTips.hide(owner)
        }
    }
    onTextChanged: {
        if (IslandToolTips.owner === owner)
            IslandToolTips.show(owner, text)
    }
    Component.onDestruction: IslandToolTips.hide(owner)

    // Over the owner, wherever this item is placed in it.
    IslandHoverArea {
        id: pointerWatch
        x: -tip.x
        y: -tip.y
        width: tip.owner ? tip.owner.width : 0
        height: tip.owner ? tip.owner.height : 0
    }

    Timer {
        interval: 500
        running: tip.pointerOver && !tip.dismissed && tip.text !== "" && tip.owner !== null
        onTriggered: IslandToolTips.show(tip.owner, tip.text)
    }
}
