import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Vorel

// One optional feature in the permission step: its tile, title, detail and (while off) hint,
// and either "Enable" with the permission it needs or "On".
Control {
    id: permissionRow

    property var row: ({})
    // { isEnabled, hint }
    property var featureState: ({})
    readonly property bool isOn: featureState.isEnabled === true
    property color checkColor: "green"
    signal enable()

    Layout.fillWidth: true
    padding: 12

    background: Rectangle {
        radius: 11
        color: Qt.rgba(permissionRow.palette.windowText.r, permissionRow.palette.windowText.g,
                       permissionRow.palette.windowText.b, 0.05)
    }

    contentItem: RowLayout {
        spacing: 13

        Rectangle {
            Layout.preferredWidth: 30
            Layout.preferredHeight: 30
            Layout.alignment: Qt.AlignVCenter
            radius: 8
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.lighter(permissionRow.row.tileColor || "gray", 1.15) }
                GradientStop { position: 1; color: Qt.darker(permissionRow.row.tileColor || "gray", 1.1) }
            }
            SymbolIcon {
                anchors.centerIn: parent
                name: permissionRow.row.symbol || ""
                size: 16
                font.weight: Font.DemiBold
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                text: permissionRow.row.title || ""
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
            Label {
                Layout.fillWidth: true
                text: permissionRow.row.detail || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 12
                opacity: 0.62
            }
            Label {
                objectName: "permissionHint"
                Layout.fillWidth: true
                visible: !!permissionRow.featureState.hint
                text: permissionRow.featureState.hint || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 11
                opacity: 0.45
            }
        }

        Item { Layout.minimumWidth: 8; Layout.preferredWidth: 8 }

        // "On" and "Enable" share one place and cross-fade.
        Item {
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: Math.max(onLabel.implicitWidth, enableColumn.implicitWidth)
            implicitHeight: Math.max(onLabel.implicitHeight, enableColumn.implicitHeight)

            Row {
                id: onLabel
                objectName: "permissionOn"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: opacity > 0
                opacity: permissionRow.isOn ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
                spacing: 4
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "checkmark.circle.fill"
                    size: 14
                    color: permissionRow.checkColor
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "On"
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: permissionRow.checkColor
                }
            }

            Column {
                id: enableColumn
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: opacity > 0
                opacity: permissionRow.isOn ? 0 : 1
                Behavior on opacity { NumberAnimation { duration: 160; easing.type: Easing.OutCubic } }
                spacing: 2
                Button {
                    objectName: "enableButton"
                    anchors.right: parent.right
                    text: "Enable"
                    font.pixelSize: 11
                    implicitHeight: 24
                    enabled: !permissionRow.isOn
                    onClicked: permissionRow.enable()
                }
                Label {
                    objectName: "permissionNote"
                    anchors.right: parent.right
                    visible: text !== ""
                    text: permissionRow.row.permissionNote || ""
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    opacity: 0.45
                }
            }
        }
    }
}
