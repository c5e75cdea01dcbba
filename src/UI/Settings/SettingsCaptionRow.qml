import QtQuick
import QtQuick.Controls.Fusion

// A row of a settings section holding only a note in the caption size, dimmed.
Control {
    id: row

    property string text

    width: parent ? parent.width : implicitWidth
    padding: 12
    topPadding: 8
    bottomPadding: 8

    contentItem: Label {
        text: row.text
        textFormat: Text.PlainText
        font.pixelSize: 11
        opacity: 0.62
        wrapMode: Text.Wrap
    }

    Rectangle {
        visible: row.y > 0
        width: parent.width - 12
        x: 12
        height: 1
        color: Qt.rgba(row.palette.windowText.r, row.palette.windowText.g,
                       row.palette.windowText.b, 0.08)
    }
}
