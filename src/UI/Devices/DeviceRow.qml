import QtQuick
import QtQuick.Layouts
import Vorel

// One device in the expanded list: symbol, name, and its battery (bolt, bar and level), or
// whether it is connected, with a tooltip saying why there is no level.
Item {
    id: row

    // One device of the payload (ConnectedDeviceInfo).
    property var device: ({})

    readonly property bool hasLevel: DeviceViewRules.hasLevel(device)
    readonly property int level: DeviceViewRules.levelOf(device)
    readonly property color levelColor: DeviceViewRules.levelColorOf(level)

    implicitHeight: 28
    implicitWidth: line.implicitWidth + 18

    // Dimmed here, not on the row itself: the row's own opacity belongs to its entrance.
    Item {
        id: body
        objectName: "body"
        anchors.fill: parent
        opacity: DeviceViewRules.rowOpacityOf(row.device)

        ElementBackground {
            anchors.fill: parent
            radius: 7
        }

        RowLayout {
            id: line
            anchors.fill: parent
            anchors.leftMargin: 9
            anchors.rightMargin: 9
            spacing: 9

            SymbolIcon {
                Layout.preferredWidth: 22
                name: DeviceViewRules.symbolOf(row.device)
                size: 12
                color: DeviceViewRules.symbolColor
            }

            Text {
                objectName: "name"
                // Whole pixels, rounded up: a layout that rounds the natural width down
                // would cut short a name that fits.
                Layout.fillWidth: true
                Layout.preferredWidth: Math.ceil(implicitWidth)
                Layout.maximumWidth: Math.ceil(implicitWidth)
                text: row.device && typeof row.device.name === "string" ? row.device.name : ""
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 11
                font.weight: Font.DemiBold
                maximumLineCount: 1
                elide: Text.ElideRight
            }

            Item {
                Layout.fillWidth: true
            }

            SymbolIcon {
                objectName: "bolt"
                visible: row.hasLevel && DeviceViewRules.showsBoltOf(row.device)
                name: "bolt.fill"
                size: 8
                color: DeviceViewRules.chargingColor
            }

            Item {
                visible: row.hasLevel
                implicitWidth: DeviceViewRules.rowBarWidth
                implicitHeight: 4

                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: DeviceViewRules.barTrack
                }
                Rectangle {
                    objectName: "levelFill"
                    width: DeviceViewRules.barWidthOf(row.level)
                    height: parent.height
                    radius: height / 2
                    color: row.levelColor
                }
            }

            Text {
                objectName: "level"
                visible: row.hasLevel
                Layout.preferredWidth: 32
                horizontalAlignment: Text.AlignRight
                text: DeviceViewRules.levelTextOf(row.level)
                textFormat: Text.PlainText
                color: row.levelColor
                font.pixelSize: 10
                font.bold: true
            }

            Text {
                objectName: "status"
                visible: !row.hasLevel
                text: DeviceViewRules.statusTextOf(row.device)
                textFormat: Text.PlainText
                color: Theme.secondaryText
                font.pixelSize: 9
                font.weight: Font.Medium

                HoverHandler {
                    id: hover
                }
                IslandToolTip {
                    shown: hover.hovered
                    text: DeviceViewRules.noBatteryReasonOf(row.device)
                }
            }
        }
    }
}
