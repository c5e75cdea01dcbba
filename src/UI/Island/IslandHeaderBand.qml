import QtQuick
import Vorel

// The expanded island's header: a title left of the notch and a status right of it, in the
// notch band at the island's top. Fades in and out; keeps its last texts while fading out.
Item {
    id: band

    property bool shown: false
    property string title
    property string status
    property real notchWidth: 180

    property string shownTitle
    property string shownStatus
    readonly property real sideWidth: Math.max(0, (width - 36 - notchWidth) / 2 - 4)

    onShownChanged: remember()
    onTitleChanged: remember()
    onStatusChanged: remember()
    Component.onCompleted: remember()

    function remember() {
        if (shown) {
            shownTitle = title
            shownStatus = status
        }
    }

    opacity: shown ? 1 : 0
    visible: opacity > 0

    Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.OutQuad } }

    Text {
        anchors.left: parent.left
        anchors.leftMargin: 18
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, band.sideWidth)
        text: band.shownTitle
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 11
        font.bold: true
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 11 * 0.75
        elide: Text.ElideRight
    }

    Text {
        anchors.right: parent.right
        anchors.rightMargin: 18
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, band.sideWidth)
        horizontalAlignment: Text.AlignRight
        text: band.shownStatus
        textFormat: Text.PlainText
        color: Theme.secondaryText
        font.pixelSize: 10
        font.weight: Font.Medium
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 10 * 0.75
        elide: Text.ElideRight
    }
}
