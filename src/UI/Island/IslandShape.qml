import QtQuick
import QtQuick.Shapes

// The island's outline: square top corners against the screen edge, rounded bottom corners.
Shape {
    id: shape

    property real radius: 0
    property color fillColor: "black"
    readonly property real r: Math.max(0, Math.min(radius, width / 2, height))

    // Shapes are not antialiased by themselves: a multisampled layer smooths the corners.
    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
    layer.samples: 4
    layer.smooth: true

    ShapePath {
        fillColor: shape.fillColor
        strokeWidth: -1
        startX: 0
        startY: 0
        PathLine { x: shape.width; y: 0 }
        PathLine { x: shape.width; y: shape.height - shape.r }
        PathArc {
            x: shape.width - shape.r
            y: shape.height
            radiusX: shape.r
            radiusY: shape.r
        }
        PathLine { x: shape.r; y: shape.height }
        PathArc {
            x: 0
            y: shape.height - shape.r
            radiusX: shape.r
            radiusY: shape.r
        }
        PathLine { x: 0; y: 0 }
    }
}
