import QtQuick

// The island's outline, filled: square top corners against the screen edge, rounded bottom
// corners. Two plain rectangles (a rounded one for the bottom corners, a square one over its
// upper half) are drawn straight into the scene, antialiased, with no offscreen layer.
Item {
    id: shape

    property real radius: 0
    property color fillColor: "black"
    readonly property real r: Math.max(0, Math.min(radius, width / 2, height))

    Rectangle {
        // As tall as two radii, so its corners are exactly r, bottom-aligned with the island;
        // when that is taller than the island, its top runs above the window's edge.
        x: 0
        y: shape.height - height
        width: shape.width
        height: Math.max(shape.height, 2 * shape.r)
        radius: shape.r
        color: shape.fillColor
        antialiasing: true
    }

    Rectangle {
        width: shape.width
        height: Math.max(0, shape.height - shape.r)
        color: shape.fillColor
    }
}
