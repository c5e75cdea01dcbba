import QtQuick
import QtQuick.Layouts
import Vorel

// The expanded focus card: the breathing ring beside the phase chips, the clock between its
// minute steppers, and the start/pause and restart buttons. It shows `info` and sends every
// click to the focus timer `service`; the rules live in FocusCardRules and FocusViewRules.
RowLayout {
    id: view

    // The focus payload.
    property var info
    // The focus timer service; without one the buttons do nothing.
    property QtObject service: null

    // The break the service would give now; its info is read so that the chip follows it.
    readonly property string breakPhase: {
        const current = service ? service.info : undefined
        return FocusCardRules.breakPhaseOf(info, service)
    }
    readonly property bool steppersEnabled: FocusCardRules.steppersEnabledOf(info)

    spacing: 16

    FocusRing {
        objectName: "ring"
        Layout.alignment: Qt.AlignVCenter
        Layout.preferredWidth: 78
        Layout.preferredHeight: 78
        info: view.info
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        spacing: 5

        Row {
            objectName: "phaseToggle"
            spacing: 4

            FocusPhaseChip {
                objectName: "focusChip"
                readonly property color tint: FocusViewRules.phaseColorNamed("work")
                title: FocusViewRules.chipTitleNamed("work")
                symbol: FocusViewRules.phaseSymbolNamed("work")
                foreground: FocusCardRules.chipForegroundOf(view.info, 0, tint)
                fill: FocusCardRules.chipFillOf(view.info, 0, tint)
                border: FocusCardRules.chipBorderOf(view.info, 0, tint)
                locked: FocusCardRules.chipLockedOf(view.info, 0)
                help: FocusCardRules.chipHelpOf(view.info, 0)
                onClicked: if (view.service) view.service.select(true)
            }
            FocusPhaseChip {
                objectName: "breakChip"
                readonly property color tint: FocusViewRules.phaseColorNamed(view.breakPhase)
                title: FocusViewRules.chipTitleNamed(view.breakPhase)
                symbol: FocusViewRules.phaseSymbolNamed(view.breakPhase)
                foreground: FocusCardRules.chipForegroundOf(view.info, 1, tint)
                fill: FocusCardRules.chipFillOf(view.info, 1, tint)
                border: FocusCardRules.chipBorderOf(view.info, 1, tint)
                locked: FocusCardRules.chipLockedOf(view.info, 1)
                help: FocusCardRules.chipHelpOf(view.info, 1)
                onClicked: if (view.service) view.service.select(false)
            }
        }

        RowLayout {
            objectName: "clockRow"
            spacing: 8

            FocusStepper {
                objectName: "minusStepper"
                symbol: "minus"
                active: view.steppersEnabled
                onClicked: if (view.service) view.service.adjust(-5)
            }
            NumericText {
                objectName: "clock"
                text: FocusViewRules.clockTextOf(view.info)
                countsDown: true
                spring: ({ response: 0.5, dampingFraction: 0.85 })
                color: "white"
                font.family: FocusViewRules.clockFontFamily
                font.pixelSize: 33
                font.bold: true
            }
            FocusStepper {
                objectName: "plusStepper"
                symbol: "plus"
                active: view.steppersEnabled
                onClicked: if (view.service) view.service.adjust(5)
            }
            Item { Layout.fillWidth: true }
        }

        Row {
            objectName: "controls"
            spacing: 6

            Item {
                id: mainButton
                objectName: "mainButton"
                implicitWidth: mainLabel.implicitWidth + 24
                implicitHeight: 25

                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: Qt.rgba(1, 1, 1, 0.92)
                }
                Row {
                    id: mainLabel
                    anchors.centerIn: parent
                    spacing: 5
                    SymbolIcon {
                        objectName: "mainSymbol"
                        anchors.verticalCenter: parent.verticalCenter
                        name: FocusCardRules.mainSymbolOf(view.info)
                        size: 8.5
                        color: "black"
                    }
                    Text {
                        objectName: "mainTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        text: FocusCardRules.mainTitleOf(view.info)
                        textFormat: Text.PlainText
                        color: "black"
                        font.pixelSize: 11
                        font.bold: true
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: if (view.service) view.service.toggle()
                }
            }
            FocusCircleButton {
                objectName: "restartButton"
                symbol: "arrow.counterclockwise"
                help: FocusCardRules.restartHelp
                onClicked: if (view.service) view.service.reset()
            }
        }
    }
}
