import QtQuick
import QtQuick.Shapes
import Vorel

// The processor history as a line over a faint filled area; nothing with fewer than two values.
Shape {
    id: spark

    property var values: []
    property color tint: "white"

    ShapePath {
        strokeColor: "transparent"
        fillColor: Qt.rgba(spark.tint.r, spark.tint.g, spark.tint.b, 0.18)
        PathPolyline { path: SystemHUDRules.sparklineAreaOf(spark.values, spark.width, spark.height) }
    }
    ShapePath {
        strokeColor: spark.tint
        strokeWidth: 1.5
        fillColor: "transparent"
        capStyle: ShapePath.RoundCap
        joinStyle: ShapePath.RoundJoin
        PathPolyline { path: SystemHUDRules.sparklineOf(spark.values, spark.width, spark.height) }
    }
}
