import QtQuick
import Vorel

// The devices activity's row in the medium card: up to three symbols, the count and the
// first names, and the first battery level in the list. The rules live in DeviceViewRules.
// The texts give way when room is short (they elide); the level keeps its full width.
Item {
    id: row

    // The payload's devices (ConnectedDeviceInfo values), in the service's order.
    property var devices: []

    readonly property var list: Array.isArray(devices) ? devices : []
    readonly property int headline: DeviceViewRules.headlineLevelOf(list)
    // The height the items are centred in: the row's own, or its content's when it is given
    // less (the items then hang below it). Offsets are rounded up to whole pixels.
    readonly property real band: Math.max(height, tallest)
    readonly property real tallest: Math.max(symbols.implicitHeight, lines.implicitHeight,
                                             level.visible ? level.implicitHeight : 0)

    implicitWidth: symbols.implicitWidth + 10 + lines.naturalWidth
                   + (level.visible ? 10 + level.implicitWidth : 0)
    implicitHeight: tallest

    // The items hang on the row itself (no layout of their own in between), so they always
    // follow the width the host ends up giving (a Loader and anchors may each set one in turn).
    Row {
        id: symbols
        anchors.left: parent.left
        width: Math.ceil(implicitWidth)
        y: Math.ceil((row.band - height) / 2)
        spacing: 6
        Repeater {
            model: DeviceViewRules.mediumSymbolsOf(row.list)
            SymbolIcon {
                required property string modelData
                name: modelData
                size: 13
                color: DeviceViewRules.symbolColor
            }
        }
    }

    Column {
        id: lines
        readonly property real naturalWidth: Math.max(title.implicitWidth, names.implicitWidth)
        anchors.left: symbols.right
        anchors.leftMargin: 10
        anchors.right: level.visible ? level.left : parent.right
        anchors.rightMargin: level.visible ? 10 : 0
        y: Math.ceil((row.band - height) / 2)
        spacing: 1

        Text {
            id: title
            objectName: "title"
            width: parent.width
            text: DeviceViewRules.mediumTitleOf(row.list)
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 12
            font.weight: Font.DemiBold
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        Text {
            id: names
            objectName: "names"
            width: parent.width
            text: DeviceViewRules.mediumNamesOf(row.list)
            textFormat: Text.PlainText
            color: Theme.secondaryText
            font.pixelSize: 10
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }

    Text {
        id: level
        objectName: "headlineLevel"
        anchors.right: parent.right
        width: Math.ceil(implicitWidth)
        y: Math.ceil((row.band - height) / 2)
        visible: row.headline >= 0
        text: DeviceViewRules.levelTextOf(row.headline)
        textFormat: Text.PlainText
        color: DeviceViewRules.levelColorOf(row.headline)
        font.pixelSize: 11
        font.bold: true
    }
}
