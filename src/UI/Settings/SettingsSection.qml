import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts

// One group of a settings form: an optional header over a rounded box of rows, each row
// separated from the one above by a hairline.
ColumnLayout {
    id: section

    property string title
    default property alias rows: box.data

    Layout.fillWidth: true
    spacing: 6

    SystemPalette { id: colors }

    Label {
        visible: section.title.length > 0
        text: section.title
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.weight: Font.DemiBold
        opacity: 0.75
        leftPadding: 4
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: box.implicitHeight
        radius: 8
        color: colors.base
        border.width: 1
        border.color: Qt.rgba(colors.windowText.r, colors.windowText.g,
                              colors.windowText.b, 0.1)

        Column {
            id: box
            width: parent.width
        }
    }
}
