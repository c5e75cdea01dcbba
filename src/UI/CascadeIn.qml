import QtQuick
import Qt5Compat.GraphicalEffects
import Vorel

// The shared entrance of rows and tiles. Placed inside an element, it makes the element fade
// in, rise 10 points into place and sharpen from a blur, starting index x 0.055 s after the
// element is created. An element made again replays it; one shown again does not.
Item {
    id: cascade

    property int index: 0
    property Item target: parent
    property real progress: 0
    readonly property real blurRadius: Math.max(0, Theme.cascadeBlur * (1 - progress))
    readonly property bool canBlur: GraphicsInfo.api !== GraphicsInfo.Software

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

    Component {
        id: blur
        FastBlur { radius: cascade.blurRadius }
    }

    Component.onCompleted: {
        if (target) {
            target.transform = [rise]
            target.layer.effect = blur
            target.layer.enabled = Qt.binding(() => cascade.canBlur && cascade.blurRadius > 0.05)
        }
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
    }
}
