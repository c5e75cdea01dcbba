import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Vorel

// The feedback window's content: the form, or the thank-you view once the feedback is sent.
// Every text, state and enabled flag comes from the model.
ShellPane {
    id: root

    property FeedbackFormModel model: null

    width: 460
    height: 470
    movableByBackground: true

    SystemPalette { id: desktopColors }

    readonly property color secondary: Qt.rgba(desktopColors.windowText.r, desktopColors.windowText.g,
                                               desktopColors.windowText.b, 0.62)
    readonly property color tertiary: Qt.rgba(desktopColors.windowText.r, desktopColors.windowText.g,
                                              desktopColors.windowText.b, 0.38)
    readonly property bool sent: root.model ? root.model.thankYouVisible : false

    // The form.
    ColumnLayout {
        id: form
        objectName: "feedbackForm"
        visible: !root.sent
        anchors.fill: parent
        anchors.leftMargin: 30
        anchors.rightMargin: 30
        spacing: 0

        Label {
            Layout.topMargin: 32
            Layout.fillWidth: true
            text: "How's Vorel treating you?"
            font.pixelSize: 20
            font.bold: true
        }
        Label {
            Layout.topMargin: 5
            Layout.fillWidth: true
            text: "Still one person building this, so what you say here genuinely decides what gets built next."
            font.pointSize: 9.375  // 12.5 px at 96 dpi
            color: root.secondary
            wrapMode: Text.WordWrap
        }

        RowLayout {
            Layout.topMargin: 22
            spacing: 8

            Repeater {
                model: 5
                SymbolIcon {
                    id: star
                    required property int index
                    readonly property int value: index + 1
                    objectName: "star" + value
                    readonly property bool lit: root.model ? root.model.starsLit[index] : false
                    name: lit ? "star.fill" : "star"
                    size: 25
                    color: lit ? "#FFCC00" : root.secondary
                    opacity: lit ? 1 : 0.45
                    scale: root.model ? root.model.starScales[index] : 1
                    Layout.preferredWidth: 28
                    Layout.preferredHeight: 28
                    Behavior on scale { IslandSpringAnimation { response: 0.25; dampingFraction: 0.6; epsilon: 0.005 } }

                    MouseArea {
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onEntered: if (root.model) root.model.hoveredStar = star.value
                        onExited: if (root.model && root.model.hoveredStar === star.value) root.model.hoveredStar = 0
                        onClicked: if (root.model) root.model.rating = star.value
                    }
                }
            }
            Label {
                objectName: "ratingLabel"
                Layout.leftMargin: 6
                text: root.model ? root.model.ratingLabel : ""
                font.pixelSize: 12
                font.weight: Font.Medium
                color: root.secondary
            }
        }

        Label {
            Layout.topMargin: 24
            text: "What's working, and what isn't?"
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }

        Rectangle {
            Layout.topMargin: 7
            Layout.fillWidth: true
            Layout.preferredHeight: 108
            radius: 9
            color: Qt.rgba(desktopColors.windowText.r, desktopColors.windowText.g,
                           desktopColors.windowText.b, 0.09)
            border.width: editor.activeFocus ? 1 : 0
            border.color: Qt.rgba(desktopColors.highlight.r, desktopColors.highlight.g,
                                  desktopColors.highlight.b, 0.7)

            ScrollView {
                anchors.fill: parent
                anchors.margins: 7
                TextArea {
                    id: editor
                    objectName: "reviewEditor"
                    text: root.model ? root.model.review : ""
                    onTextChanged: if (root.model) root.model.review = text
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    font.pointSize: 9.375  // 12.5 px at 96 dpi
                    background: null
                    padding: 0
                    leftPadding: 5
                    topPadding: 8
                }
            }
            Label {
                objectName: "reviewPlaceholder"
                visible: root.model ? root.model.placeholderVisible : true
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                anchors.topMargin: 15
                text: "The clipboard swatches are great, the weather card won't find my city…"
                font.pointSize: 9.375  // 12.5 px at 96 dpi
                color: root.tertiary
                wrapMode: Text.WordWrap
            }
        }

        RowLayout {
            objectName: "failureRow"
            visible: root.model ? root.model.failureVisible : false
            Layout.topMargin: 10
            Layout.fillWidth: true
            spacing: 5
            SymbolIcon { name: "exclamationmark.triangle.fill"; size: 12; color: "#FF9500" }
            Label {
                Layout.fillWidth: true
                text: root.model ? root.model.failureText : ""
                font.pointSize: 8.625  // 11.5 px at 96 dpi
                color: "#FF9500"
                wrapMode: Text.WordWrap
            }
        }
        Label {
            objectName: "unavailableNote"
            visible: root.model ? !root.model.sendingAvailable : false
            Layout.topMargin: 10
            Layout.fillWidth: true
            text: root.model ? root.model.unavailableText : ""
            font.pointSize: 8.625  // 11.5 px at 96 dpi
            color: root.secondary
            wrapMode: Text.WordWrap
        }

        Item { Layout.fillHeight: true }

        RowLayout {
            Layout.bottomMargin: 22
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            Button {
                objectName: "notNowButton"
                text: "Not now"
                flat: true
                palette.buttonText: root.secondary
                onClicked: if (root.model) root.model.close()
            }
            Button {
                id: sendButton
                objectName: "sendButton"
                text: root.model ? root.model.sendTitle : "Send"
                highlighted: true
                enabled: root.model ? root.model.canSubmit : false
                onClicked: root.model.submit()
            }
        }
    }

    // The thank-you view.
    ColumnLayout {
        objectName: "thankYou"
        visible: root.sent
        anchors.centerIn: parent
        width: parent.width - 80
        spacing: 14

        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "checkmark.circle.fill"
            size: 46
            color: "#34C759"
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "Thank you — genuinely."
            font.pixelSize: 19
            font.bold: true
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "Every one of these gets read. I'll reply if it needs one."
            font.pointSize: 9.375  // 12.5 px at 96 dpi
            color: root.secondary
            wrapMode: Text.WordWrap
        }
        Button {
            objectName: "closeButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 6
            text: "Close"
            highlighted: true
            onClicked: if (root.model) root.model.close()
        }
    }

    // Return is the default action: Send on the form, Close on the thank-you view. Shift+Return
    // and Return inside the review stay line breaks there.
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: root.sent || !editor.activeFocus
        onActivated: {
            if (!root.model)
                return
            if (root.sent)
                root.model.close()
            else
                root.model.submit()
        }
    }
}
