import QtQuick
import QtQuick.Controls.Fusion

// Two joined buttons, minus and plus, that step a setting. Each is enabled only while its
// step is possible; a click reports decremented() or incremented() and leaves the value to
// the setting.
Row {
    id: stepper

    property bool canDecrement: true
    property bool canIncrement: true
    property string accessibleName
    signal decremented()
    signal incremented()

    spacing: -1

    Button {
        objectName: "stepDown"
        text: "−"
        enabled: stepper.canDecrement
        implicitWidth: 30
        font.pixelSize: 13
        Accessible.name: stepper.accessibleName + " down"
        onClicked: stepper.decremented()
    }
    Button {
        objectName: "stepUp"
        text: "+"
        enabled: stepper.canIncrement
        implicitWidth: 30
        font.pixelSize: 13
        Accessible.name: stepper.accessibleName + " up"
        onClicked: stepper.incremented()
    }
}
