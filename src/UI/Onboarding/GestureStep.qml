import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts

// The second step: the three ways of working the island, each beside a small looping demo.
Item {
    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        StepHeader {
            Layout.fillWidth: true
            title: "Three ways to drive it"
            subtitle: "All of them happen on the notch itself."
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 30
            Layout.rightMargin: 30
            spacing: 10

            GestureRow {
                icon: "cursorarrow"
                title: "Hover to open"
                detail: "Move your pointer onto the notch and the full card opens. Move away and it closes."
                HoverDemo {}
            }
            GestureRow {
                icon: "arrow.left.arrow.right"
                title: "Scroll sideways to switch"
                detail: "Two fingers left or right cycles music, clipboard, weather, meetings and devices."
                SwipeDemo {}
            }
            GestureRow {
                icon: "arrow.down"
                title: "Scroll down to expand"
                detail: "Two fingers down opens the card without hovering. Scroll up to collapse it."
                ExpandDemo {}
            }
        }

        Item { Layout.fillHeight: true }
    }
}
