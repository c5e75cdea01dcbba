import QtQuick
import Vorel

// The shared entrance of rows and tiles. Placed inside an element, it makes the element fade
// in and rise 10 points into place, starting index x 0.055 s after the element is created.
// An element made again replays it; one shown again does not. Opacity and a translation only:
// no layer and no shader, so a card of many tiles enters without an offscreen pass per tile.
Item {
    id: cascade

    property int index: 0
    property Item target: parent
    property real progress: 0

    visible: false
    width: 0
    height: 0

    Binding {
        target: cascade.target
        when: cascade.target !== null
        property: "opacity"
        value: Math.max(0, Math.min(1, cascade.progress))
    }

    Translate {
        id: rise
        y: Theme.cascadeOffset * (1 - cascade.progress)
    }

    Component.onCompleted: {
        if (target)
            target.transform = [rise]
        entrance.start()
    }

    SequentialAnimation {
        id: entrance
        PauseAnimation { duration: Theme.cascadeDelayMs(cascade.index) }
        IslandSpringAnimation {
            target: cascade
            property: "progress"
            to: 1
            preset: Theme.cascadeSpring
            epsilon: 0.001
        }
        // Exactly in place at rest: a spring stops within its epsilon, and a text left a
        // fraction of a pixel off draws its glyphs unevenly.
        ScriptAction { script: cascade.progress = 1 }
    }
}
