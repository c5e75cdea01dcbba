import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts

// A labelled slider with its current value in a small capsule. The capsule shows valueText,
// the page's text of the stored value, also when that value lies outside the slider's range.
// Moving the slider reports moved(value), in steps of stepSize.
ColumnLayout {
    id: valueSlider

    property string title
    property real value
    property real from: 0
    property real to: 1
    property real stepSize: 0.1
    property string valueText
    signal moved(real value)

    spacing: 6

    SystemPalette { id: colors }

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 2

        Label {
            text: valueSlider.title
            textFormat: Text.PlainText
            font.pixelSize: 13
        }
        Item { Layout.fillWidth: true }
        Label {
            id: capsuleText
            objectName: "valueCapsule"
            text: valueSlider.valueText
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.DemiBold
            leftPadding: 8
            rightPadding: 8
            topPadding: 3
            bottomPadding: 3
            background: Rectangle {
                radius: height / 2
                color: Qt.rgba(colors.windowText.r, colors.windowText.g,
                               colors.windowText.b, 0.09)
            }
        }
    }

    Slider {
        objectName: "valueSliderControl"
        Layout.fillWidth: true
        Layout.bottomMargin: 2
        from: valueSlider.from
        to: valueSlider.to
        stepSize: valueSlider.stepSize
        snapMode: Slider.SnapAlways
        value: valueSlider.value
        Accessible.name: valueSlider.title
        onMoved: valueSlider.moved(value)
    }
}
