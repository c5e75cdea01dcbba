import QtQuick
import QtQuick.Layouts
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

    implicitWidth: line.implicitWidth
    implicitHeight: line.implicitHeight

    // The layout sits inside a plain item so that it always follows the width its host ends
    // up giving (a Loader and anchors may each set one in turn): a root RowLayout could keep
    // the arrangement of the first width and push the level past the edge.
    RowLayout {
        id: line
        anchors.fill: parent
        spacing: 10

        Row {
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

        ColumnLayout {
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            spacing: 1

            Text {
                objectName: "title"
                Layout.fillWidth: true
                text: DeviceViewRules.mediumTitleOf(row.list)
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 12
                font.weight: Font.DemiBold
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            Text {
                objectName: "names"
                Layout.fillWidth: true
                text: DeviceViewRules.mediumNamesOf(row.list)
                textFormat: Text.PlainText
                color: Theme.secondaryText
                font.pixelSize: 10
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }

        Text {
            objectName: "headlineLevel"
            visible: row.headline >= 0
            text: DeviceViewRules.levelTextOf(row.headline)
            textFormat: Text.PlainText
            color: DeviceViewRules.levelColorOf(row.headline)
            font.pixelSize: 11
            font.bold: true
        }
    }
}
