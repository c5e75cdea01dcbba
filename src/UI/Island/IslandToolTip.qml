import QtQuick
import Vorel

// Asks for the island's tooltip for the item it sits in: `text` shows half a second after
// `shown` turns true (the owner's hover) and goes as soon as it turns false. A click on the
// owner calls dismiss(): the tooltip goes and waits for the next visit of the pointer.
Item {
    id: tip

    property string text
    property bool shown: false
    readonly property Item owner: parent

    property bool dismissed: false

    function dismiss() {
        dismissed = true
        IslandToolTips.hide(owner)
    }

    onShownChanged: {
        if (!shown) {
            dismissed = false
            IslandToolTips.hide(owner)
        }
    }
    onTextChanged: {
        if (IslandToolTips.owner === owner)
            IslandToolTips.show(owner, text)
    }
    Component.onDestruction: IslandToolTips.hide(owner)

    Timer {
        interval: 500
        running: tip.shown && !tip.dismissed && tip.text !== "" && tip.owner !== null
        onTriggered: IslandToolTips.show(tip.owner, tip.text)
    }
}
