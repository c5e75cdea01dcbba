import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Vorel

// The About page: a centred column with the icon, the name, the taglines, the version, the
// maker's credit and the contact links.
ScrollView {
    id: page

    property AboutSettingsModel model: null
    property string title

    contentWidth: availableWidth
    contentHeight: column.implicitHeight + 28
    clip: true
    ScrollBar.vertical.policy: ScrollBar.AsNeeded

    ColumnLayout {
        id: column
        y: 14
        width: page.availableWidth
        spacing: 6

        Image {
            objectName: "appIcon"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 88
            Layout.preferredHeight: 88
            source: (page.model?.iconSource ?? "")
            sourceSize: Qt.size(176, 176)
            fillMode: Image.PreserveAspectFit
            smooth: true
            mipmap: true
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: (page.model?.name ?? "")
            textFormat: Text.PlainText
            font.pixelSize: 22
            font.bold: true
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: (page.model?.tagline ?? "")
            textFormat: Text.PlainText
            font.pixelSize: 13
            opacity: 0.62
        }
        Label {
            objectName: "summary"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 2
            Layout.maximumWidth: 280
            Layout.preferredWidth: Math.min(280, implicitWidth)
            text: (page.model?.summary ?? "")
            textFormat: Text.PlainText
            font.pixelSize: 11
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            opacity: 0.42
        }
        Label {
            objectName: "versionLine"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 6
            text: (page.model?.versionLine ?? "")
            textFormat: Text.PlainText
            font.pixelSize: 11
            opacity: 0.42
        }
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            Layout.preferredWidth: 160
            Layout.preferredHeight: 1
            color: Qt.rgba(page.palette.windowText.r, page.palette.windowText.g,
                           page.palette.windowText.b, 0.15)
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: page.availableWidth - 40
            text: (page.model?.credit ?? "")
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.Medium
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            opacity: 0.62
        }
        Row {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 2
            spacing: 14
            Repeater {
                model: (page.model?.links ?? [])
                Label {
                    required property var modelData
                    required property int index
                    objectName: "link_" + index
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    text: modelData.text
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.underline: linkArea.containsMouse
                    color: page.palette.link
                    MouseArea {
                        id: linkArea
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: page.model.openLink(parent.index)
                    }
                }
            }
        }
    }
}
