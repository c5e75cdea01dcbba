import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Vorel

// The first step: the application's icon, a welcome and a pill whose arrow bobs up towards the
// notch. Each time it is shown it greets the user with a toast on the island.
Item {
    id: step

    property OnboardingModel tour: null

    Component.onCompleted: if (tour) tour.awakeShown()

    SystemPalette { id: colors }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 0

        Image {
            id: icon
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 92
            Layout.preferredHeight: 92
            source: "qrc:/vorel/icon/vorel-icon.png"
            sourceSize: Qt.size(184, 184)
            // Read again each time: the step is seldom shown, and the image cache would keep
            // the icon for the life of the process.
            cache: false
            fillMode: Image.PreserveAspectFit
            smooth: true

            // The icon's shadow: its tile (the image but for a clear margin, 20 of 256 pixels
            // at the sides and 18 at the top, with corners of 44) blurred, 6 points lower.
            SoftGlow {
                objectName: "iconShadow"
                readonly property real unit: icon.width / 256
                z: -1  // below the icon
                x: 20 * unit - blur
                y: 18 * unit + 6 - blur
                width: 216 * unit + 2 * blur
                height: 216 * unit + 2 * blur
                radius: 44 * unit
                blur: 14
                color: Qt.rgba(0, 0, 0, 0.18)
            }
        }

        Label {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 22
            text: "Your notch is awake."
            textFormat: Text.PlainText
            font.pixelSize: 30
            font.bold: true
        }

        Label {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 10
            horizontalAlignment: Text.AlignHCenter
            text: "Vorel lives in the black bar at the top of your screen.\nIt stays out of the way until something is worth showing."
            textFormat: Text.PlainText
            font.pixelSize: 14
            lineHeight: 1.2
            opacity: 0.62
        }

        Rectangle {
            id: lookUpPill
            objectName: "lookUpPill"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 26
            implicitWidth: pill.implicitWidth + 32
            implicitHeight: pill.implicitHeight + 18
            radius: height / 2
            color: Qt.rgba(colors.highlight.r, colors.highlight.g,
                           colors.highlight.b, 0.12)
            // The accent as the pill's ink, made to read on it whatever the desktop's scheme.
            readonly property color ink: ShellColors.inkOn(colors.highlight, color, colors.window)

            Row {
                id: pill
                anchors.centerIn: parent
                spacing: 9

                SymbolIcon {
                    id: arrow
                    objectName: "bobbingArrow"
                    property real offset: 1
                    name: "arrow.up"
                    size: 13
                    font.bold: true
                    color: lookUpPill.ink
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.verticalCenterOffset: offset

                    // Between 1 point down and 3 points up, for as long as the step is shown.
                    SequentialAnimation on offset {
                        objectName: "bobbing"
                        running: step.visible
                        loops: Animation.Infinite
                        NumberAnimation { to: -3; duration: 900; easing.type: Easing.InOutQuad }
                        NumberAnimation { to: 1; duration: 900; easing.type: Easing.InOutQuad }
                    }
                }
                Label {
                    objectName: "lookUpText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Look up — that's it running right now"
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: lookUpPill.ink
                }
            }
        }
    }
}
