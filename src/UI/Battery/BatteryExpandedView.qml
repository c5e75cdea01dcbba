import QtQuick
import QtQuick.Layouts
import Vorel

// The expanded card of the battery activity: level symbol, percentage, low-power badge,
// level bar and the power-source line. The rules live in BatteryCardRules.
ColumnLayout {
    id: card

    // The battery payload (BatteryInfo: percentage, isCharging, timeRemaining in seconds or undefined).
    property var info: ({})

    readonly property int percentage: info && typeof info.percentage === "number" ? info.percentage : 0
    readonly property bool charging: info ? info.isCharging === true : false
    readonly property color levelColor: BatteryCardRules.levelColorOf(percentage, charging)

    spacing: 9

    RowLayout {
        objectName: "header"
        Layout.fillWidth: true
        spacing: 10

        SymbolIcon {
            objectName: "levelSymbol"
            name: BatteryCardRules.levelSymbolOf(card.percentage, card.charging)
            size: 24
            color: card.levelColor
        }

        Row {
            Text {
                id: percentText
                objectName: "percentage"
                text: BatteryCardRules.percentText(card.percentage)
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 28
                font.bold: true
            }
            Text {
                anchors.baseline: percentText.baseline
                text: BatteryCardRules.percentSuffix
                textFormat: Text.PlainText
                color: Theme.secondaryText
                font.pixelSize: 15
                font.weight: Font.DemiBold
            }
        }

        Item { Layout.fillWidth: true }

        Rectangle {
            objectName: "lowPowerBadge"
            visible: BatteryCardRules.lowPowerMode
            implicitWidth: badgeText.implicitWidth + 14
            implicitHeight: badgeText.implicitHeight + 6
            radius: height / 2
            color: BatteryCardRules.badgeFill

            Text {
                id: badgeText
                anchors.centerIn: parent
                text: BatteryCardRules.lowPowerBadge
                textFormat: Text.PlainText
                color: BatteryCardRules.badgeColor
                font.pixelSize: 8
                font.weight: Font.Black
            }
        }
    }

    Item {
        objectName: "levelBar"
        Layout.fillWidth: true
        implicitHeight: 5

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: BatteryCardRules.barTrack
        }
        Rectangle {
            objectName: "levelFill"
            width: BatteryCardRules.barFillWidthOf(parent.width, card.percentage)
            height: parent.height
            radius: height / 2
            color: card.levelColor
        }
    }

    RowLayout {
        spacing: 5

        SymbolIcon {
            name: BatteryCardRules.plugSymbolOf(card.charging)
            size: 9
            color: Theme.secondaryText
        }
        Text {
            objectName: "statusLine"
            text: BatteryCardRules.statusLineOf(card.percentage, card.charging, card.info ? card.info.timeRemaining : undefined)
            textFormat: Text.PlainText
            color: Theme.secondaryText
            font.pixelSize: 11
            font.weight: Font.Medium
        }
    }
}
