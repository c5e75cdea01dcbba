import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts

// A settings page in the grouped style: a scrolling column of sections on the window's
// background. Its children are the sections.
ScrollView {
    id: form

    default property alias sections: column.data

    contentWidth: availableWidth
    contentHeight: column.implicitHeight + 36
    clip: true

    ColumnLayout {
        id: column
        x: 20
        y: 18
        width: form.availableWidth - 40
        spacing: 18
    }
}
