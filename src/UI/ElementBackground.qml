import QtQuick
import Vorel

// The background of cards, rows and tiles inside the island, by the island style setting: a
// plain colour (both stops the same) or a fade from top to bottom.
Rectangle {
    gradient: Gradient {
        GradientStop { position: 0; color: Theme.elementBackground.top }
        GradientStop { position: 1; color: Theme.elementBackground.bottom }
    }
}
