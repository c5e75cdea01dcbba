import QtQuick
import QtQuick.Layouts
import Vorel

// The devices activity's row in the medium card: up to three symbols, the count and the
// first names, and the first battery level in the list. The rules live in DeviceViewRules.
RowLayout {
    id: row

    // The payload's device maps, in the service's order.
    property var devices: []

    readonly property var list: Array.isArray(devices) ? devices : []
    readonly property int headline: DeviceViewRules.headlineLevelOf(list)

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
        spacing: 1

        Text {
            objectName: "title"
            text: DeviceViewRules.mediumTitleOf(row.list)
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 12
            font.weight: Font.DemiBold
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
