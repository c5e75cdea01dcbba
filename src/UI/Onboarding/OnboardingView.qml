import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Vorel

// The welcome tour: the current step above a footer with the step dots, "Back" and the
// primary button (Return presses it). Steps are built anew each time they are shown, and slide
// in from the right as the old one fades out to the left. Dragging the background moves the
// window.
ShellPane {
    id: root

    property OnboardingModel tour: null

    width: 620
    height: 560
    movableByBackground: true

    Component {
        id: awakeStep
        AwakeStep { tour: root.tour }
    }
    Component {
        id: gestureStep
        GestureStep {}
    }
    Component {
        id: permissionStep
        PermissionStep { permissions: root.tour?.permissions ?? null }
    }

    // In tour order: awake, gestures, permissions.
    readonly property var stepComponents: [awakeStep, gestureStep, permissionStep]

    // The desktop's colours for this file's own drawing (the pane's palette follows them too).
    SystemPalette { id: desktopColors }

    Connections {
        target: root.tour
        function onStepChanged() { steps.replace(root.stepComponents[root.tour.stepIndex]) }
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        onActivated: if (root.tour) root.tour.primary()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        StackView {
            id: steps
            objectName: "tourSteps"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            // The step the tour is at; a new tour is at its first.
            initialItem: root.stepComponents[root.tour?.stepIndex ?? 0]

            // A well-damped spring's curve: quick, settling without a visible bounce.
            replaceEnter: Transition {
                NumberAnimation { property: "x"; from: 24; to: 0; duration: 350; easing.type: Easing.OutCubic }
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 260; easing.type: Easing.OutQuad }
            }
            replaceExit: Transition {
                NumberAnimation { property: "x"; from: 0; to: -24; duration: 350; easing.type: Easing.OutCubic }
                NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 220; easing.type: Easing.OutQuad }
            }
        }

        Rectangle {
            id: footer
            Layout.fillWidth: true
            implicitHeight: footerRow.implicitHeight + 36
            color: Qt.rgba(desktopColors.windowText.r, desktopColors.windowText.g,
                           desktopColors.windowText.b, 0.035)

            Rectangle {
                width: parent.width
                height: 1
                color: Qt.rgba(desktopColors.windowText.r, desktopColors.windowText.g,
                               desktopColors.windowText.b, 0.12)
            }

            RowLayout {
                id: footerRow
                anchors.fill: parent
                anchors.leftMargin: 30
                anchors.rightMargin: 30
                anchors.topMargin: 18
                anchors.bottomMargin: 18

                Row {
                    objectName: "stepDots"
                    spacing: 6
                    Repeater {
                        model: root.tour?.stepCount ?? 3
                        Rectangle {
                            required property int index
                            readonly property bool current: index === (root.tour?.stepIndex ?? 0)
                            width: current ? 18 : 6
                            height: 6
                            radius: 3
                            color: desktopColors.windowText
                            opacity: current ? 0.8 : 0.16
                            // A springy widening; not a SpringAnimation, which this Qt cannot
                            // delete safely while it runs (the window may close mid-way).
                            Behavior on width { NumberAnimation { duration: 300; easing.type: Easing.OutBack } }
                            Behavior on opacity { NumberAnimation { duration: 200 } }
                        }
                    }
                }

                Item { Layout.fillWidth: true }

                Button {
                    objectName: "tourBack"
                    visible: root.tour?.hasBack ?? false
                    text: "Back"
                    flat: true
                    onClicked: if (root.tour) root.tour.back()
                }

                Button {
                    objectName: "tourPrimary"
                    text: root.tour?.primaryTitle ?? ""
                    highlighted: true
                    font.pixelSize: 13
                    implicitHeight: 32
                    leftPadding: 16
                    rightPadding: 16
                    onClicked: if (root.tour) root.tour.primary()
                }
            }
        }
    }
}
