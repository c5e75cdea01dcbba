import QtQuick
import QtQuick.Controls.Fusion

// The title block at the top of a tour step.
Column {
    id: header

    property string title
    property string subtitle

    width: parent ? parent.width : implicitWidth
    topPadding: 40
    bottomPadding: 24
    spacing: 6

    Label {
        x: 30
        width: header.width - 60
        horizontalAlignment: Text.AlignHCenter
        text: header.title
        textFormat: Text.PlainText
        font.pixelSize: 23
        font.bold: true
    }
    Label {
        x: 30
        width: header.width - 60
        horizontalAlignment: Text.AlignHCenter
        text: header.subtitle
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 13
        opacity: 0.62
    }
}
