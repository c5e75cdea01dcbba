import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts

// A row of a settings section: a title, an optional description under it and a trailing
// control (the row's children). A row without a title holds its control alone, at its leading
// edge. Rows after the first draw a hairline above themselves.
Control {
    id: row

    property string title
    property string description
    default property alias trailing: slot.data

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(40, layout.implicitHeight + 18)
    leftPadding: 12
    rightPadding: 12

    Rectangle {
        visible: row.y > 0
        x: 12
        width: row.width - 12
        height: 1
        color: Qt.rgba(row.palette.windowText.r, row.palette.windowText.g,
                       row.palette.windowText.b, 0.08)
    }

    contentItem: RowLayout {
        id: layout
        spacing: 12

        ColumnLayout {
            visible: row.title.length > 0 || row.description.length > 0
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2

            Label {
                Layout.fillWidth: true
                text: row.title
                textFormat: Text.PlainText
                font.pixelSize: 13
                wrapMode: Text.Wrap
            }
            Label {
                Layout.fillWidth: true
                visible: row.description.length > 0
                text: row.description
                textFormat: Text.PlainText
                font.pixelSize: 11
                opacity: 0.62
                wrapMode: Text.Wrap
            }
        }

        Row {
            id: slot
            Layout.fillWidth: row.title.length === 0
            Layout.alignment: Qt.AlignVCenter | (row.title.length > 0 ? Qt.AlignRight : Qt.AlignLeft)
            spacing: 8
        }
    }
}
