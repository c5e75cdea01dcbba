import QtQuick
import QtQuick.Controls.Fusion

// The root of the application's own windows: a pane whose palette is the desktop's, light or
// dark, and follows it when the desktop changes it while the window is open.
Pane {
    id: pane

    // A window without a title bar of its own is moved by dragging its background.
    property bool movableByBackground: false

    padding: 0

    SystemPalette { id: desktop; colorGroup: SystemPalette.Active }
    SystemPalette { id: desktopDisabled; colorGroup: SystemPalette.Disabled }

    palette.window: desktop.window
    palette.windowText: desktop.windowText
    palette.base: desktop.base
    palette.alternateBase: desktop.alternateBase
    palette.text: desktop.text
    palette.button: desktop.button
    palette.buttonText: desktop.buttonText
    palette.highlight: desktop.highlight
    palette.highlightedText: desktop.highlightedText
    palette.light: desktop.light
    palette.midlight: desktop.midlight
    palette.mid: desktop.mid
    palette.dark: desktop.dark
    palette.shadow: desktop.shadow
    palette.placeholderText: desktop.placeholderText
    palette.disabled.windowText: desktopDisabled.windowText
    palette.disabled.text: desktopDisabled.text
    palette.disabled.buttonText: desktopDisabled.buttonText
    palette.disabled.button: desktopDisabled.button
    palette.disabled.base: desktopDisabled.base

    // Under everything the window's own view adds, so only its background reaches it.
    MouseArea {
        objectName: "windowDragArea"
        anchors.fill: parent
        enabled: pane.movableByBackground
        onPressed: pane.Window.window?.startSystemMove()
    }
}
