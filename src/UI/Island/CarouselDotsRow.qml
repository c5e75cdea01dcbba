import QtQuick
import Vorel

// One dot per live activity under the medium and expanded island; the focused one is
// stretched. A click on a dot focuses its activity and is not the island's click.
Row {
    id: row

    property bool shown: false
    property var dots: []

    signal dotClicked(string id)

    spacing: 0
    opacity: shown ? 1 : 0
    visible: opacity > 0

    Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.OutQuad } }

    Repeater {
        // By count, so the dots stay the same items while the focus moves and can animate.
        model: row.dots.length

        // The capsule inset 8 above, 4 below and 3 at each side; the whole inset area clicks.
        Item {
            id: dot
            required property int index
            readonly property var info: row.dots[index] || ({})

            objectName: "carouselDot:" + (info.id || "")
            width: capsule.width + 6
            height: capsule.height + 12

            Rectangle {
                id: capsule
                x: 3
                y: 8
                width: dot.info.width
                height: dot.info.height
                radius: height / 2
                color: "white"
                opacity: dot.info.opacity

                Behavior on width { IslandSpringAnimation { preset: Theme.microSpring } }
                Behavior on opacity { IslandSpringAnimation { preset: Theme.microSpring; epsilon: 0.002 } }
            }

            MouseArea {
                id: pointer
                anchors.fill: parent
                hoverEnabled: true
                onClicked: {
                    tip.dismiss()
                    row.dotClicked(dot.info.id)
                }
            }

            IslandToolTip {
                id: tip
                shown: pointer.containsMouse
                text: dot.info.tooltip || ""
            }
        }
    }
}
