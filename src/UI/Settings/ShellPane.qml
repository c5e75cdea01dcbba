import QtQuick
import QtQuick.Controls.Fusion
import Vorel

// The root of the application's own windows: a pane whose palette is the desktop's, light or
// dark, and follows it when the desktop changes it while the window is open. Each colour group
// is set on its own: a role set for all groups at once would leave disabled controls in the
// active colours. A disabled control's text (and a highlighted one's fill) is faded where the
// desktop's scheme gives no disabled colour of its own.
Pane {
    id: pane

    // A window without a title bar of its own is moved by dragging its background.
    property bool movableByBackground: false

    padding: 0
    // The rows' own size for every control that names none, whatever size the desktop's
    // theme gives its fonts: the windows are laid out in fixed sizes around it.
    font.pixelSize: 13

    SystemPalette { id: desktop; colorGroup: SystemPalette.Active }
    SystemPalette { id: desktopInactive; colorGroup: SystemPalette.Inactive }
    SystemPalette { id: desktopDisabled; colorGroup: SystemPalette.Disabled }

    palette.active.window: desktop.window
    palette.active.windowText: desktop.windowText
    palette.active.base: desktop.base
    palette.active.alternateBase: desktop.alternateBase
    palette.active.text: desktop.text
    palette.active.button: desktop.button
    palette.active.buttonText: desktop.buttonText
    palette.active.highlight: desktop.highlight
    palette.active.highlightedText: desktop.highlightedText
    palette.active.light: desktop.light
    palette.active.midlight: desktop.midlight
    palette.active.mid: desktop.mid
    palette.active.dark: desktop.dark
    palette.active.shadow: desktop.shadow
    palette.active.placeholderText: desktop.placeholderText
    palette.inactive.window: desktopInactive.window
    palette.inactive.windowText: desktopInactive.windowText
    palette.inactive.base: desktopInactive.base
    palette.inactive.alternateBase: desktopInactive.alternateBase
    palette.inactive.text: desktopInactive.text
    palette.inactive.button: desktopInactive.button
    palette.inactive.buttonText: desktopInactive.buttonText
    palette.inactive.highlight: desktopInactive.highlight
    palette.inactive.highlightedText: desktopInactive.highlightedText
    palette.inactive.light: desktopInactive.light
    palette.inactive.midlight: desktopInactive.midlight
    palette.inactive.mid: desktopInactive.mid
    palette.inactive.dark: desktopInactive.dark
    palette.inactive.shadow: desktopInactive.shadow
    palette.inactive.placeholderText: desktopInactive.placeholderText
    palette.disabled.window: desktopDisabled.window
    palette.disabled.windowText: ShellColors.disabledColor(desktopDisabled.windowText, desktop.windowText, desktop.window)
    palette.disabled.base: desktopDisabled.base
    palette.disabled.alternateBase: desktopDisabled.alternateBase
    palette.disabled.text: ShellColors.disabledColor(desktopDisabled.text, desktop.text, desktop.base)
    palette.disabled.button: desktopDisabled.button
    palette.disabled.buttonText: ShellColors.disabledColor(desktopDisabled.buttonText, desktop.buttonText, desktop.button)
    palette.disabled.highlight: ShellColors.disabledColor(desktopDisabled.highlight, desktop.highlight, desktop.button)
    palette.disabled.highlightedText: ShellColors.disabledColor(desktopDisabled.highlightedText, desktop.highlightedText, desktop.highlight)
    palette.disabled.light: desktopDisabled.light
    palette.disabled.midlight: desktopDisabled.midlight
    palette.disabled.mid: desktopDisabled.mid
    palette.disabled.dark: desktopDisabled.dark
    palette.disabled.shadow: desktopDisabled.shadow
    palette.disabled.placeholderText: ShellColors.disabledColor(desktopDisabled.placeholderText, desktop.placeholderText, desktop.base)

    // Under everything the window's own view adds, so only its background reaches it.
    MouseArea {
        objectName: "windowDragArea"
        anchors.fill: parent
        enabled: pane.movableByBackground
        onPressed: pane.Window.window?.startSystemMove()
    }
}
