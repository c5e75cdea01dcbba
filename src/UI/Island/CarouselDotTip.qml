import QtQuick
import QtQuick.Controls

// A carousel dot's tooltip. In a file of its own so that Qt Quick Controls loads only when a
// dot is first pointed at, not with the island.
Item {
    property bool shown: false
    property string text: ""

    ToolTip.visible: shown
    ToolTip.delay: 500
    ToolTip.text: text
}
