import QtQuick
import Vorel

// Three short bars bouncing out of step: something is playing. They move in a few steps a
// second (the island then redraws only that often), and only while shown.
EqualizerSteps {
    running: visible && Window.window !== null && Window.window.visible
}
