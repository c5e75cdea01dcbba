import QtQuick
import Vorel

// One toast as a row: its thumbnail, colour swatch or tinted symbol, then its title with the
// subtitle beneath when there is one. The row hugs the leading side, vertically centred.
Item {
    id: view

    // IslandEngineModel.firstToast
    property var toast: ({})
    // The island's view model: a click on the toast goes to its activateToast().
    property QtObject viewModel: null
    readonly property string mark: toast.mark || "symbol"

    implicitHeight: row.implicitHeight
    implicitWidth: row.implicitWidth + 28

    // A click on the toast's row is the toast's (its action, then it leaves); a click on the
    // island around it stays the island's.
    MouseArea {
        objectName: "toastClick"
        anchors.fill: row
        anchors.topMargin: -6
        anchors.bottomMargin: -6
        onClicked: if (view.viewModel && view.toast.id) view.viewModel.activateToast(view.toast.id)
    }

    Row {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        Item {
            id: leading
            anchors.verticalCenter: parent.verticalCenter
            width: view.toast.markWidth || 22
            height: view.mark === "symbol" ? symbol.implicitHeight : width

            RoundedImage {
                anchors.fill: parent
                visible: view.mark === "thumbnail"
                image: view.toast.thumbnail
                radius: 6
                strokeColor: Qt.rgba(1, 1, 1, 0.22)
                strokeWidth: 0.5
            }

            Rectangle {
                anchors.fill: parent
                visible: view.mark === "swatch"
                radius: 6
                color: view.toast.swatch || "transparent"
                border.color: Qt.rgba(1, 1, 1, 0.25)
                border.width: 0.5
            }

            SymbolIcon {
                id: symbol
                anchors.centerIn: parent
                visible: view.mark === "symbol"
                name: view.toast.symbol || ""
                size: 16
                color: view.toast.symbolColor || "white"
            }
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, row.width - leading.width - row.spacing)
            spacing: 1

            // A long title (a track's, a file's) takes two lines at most and a subtitle one,
            // both cut short with an ellipsis: the toast stays inside the medium island and
            // clear of the carousel dots under it.
            // A wrapping text's implicit width follows its width: the natural width is measured
            // apart, so the title's width does not feed back into itself.
            TextMetrics {
                id: titleMetrics
                font: title.font
                text: title.text
            }
            Text {
                id: title
                objectName: "toastTitle"
                width: Math.min(Math.ceil(titleMetrics.advanceWidth) + 1, parent.width)
                text: view.toast.title || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: "white"
                font.pixelSize: 12
                font.weight: Font.DemiBold
            }

            Text {
                objectName: "toastSubtitle"
                width: Math.min(implicitWidth, parent.width)
                visible: view.toast.hasSubtitle === true
                text: view.toast.subtitle || ""
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                color: Theme.secondaryText
                font.pixelSize: 10
            }
        }
    }
}
