import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Vorel

// The last step: every optional feature with the permission it needs and its "Enable".
Item {
    id: step

    property PermissionStepModel permissions: null

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        StepHeader {
            Layout.fillWidth: true
            title: "Turn on what you want"
            subtitle: PlatformWording.permissionStepSubtitle
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 30
            Layout.rightMargin: 30
            spacing: 8

            Repeater {
                model: step.permissions?.rows ?? []
                PermissionRow {
                    required property var modelData
                    objectName: "permission_" + modelData.feature
                    row: modelData
                    featureState: step.permissions?.states[modelData.feature] ?? ({})
                    checkColor: step.permissions?.enabledColor ?? "green"
                    onEnable: if (step.permissions) step.permissions.enable(modelData.feature)
                }
            }
        }

        Label {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 16
            text: "Nothing here is required, and you can change any of it later in Settings."
            textFormat: Text.PlainText
            font.pixelSize: 12
            opacity: 0.45
        }

        Item { Layout.fillHeight: true }
    }
}
