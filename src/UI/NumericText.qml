import QtQuick
import Vorel

// A text whose changed characters roll when its value changes: up when the figure counts up,
// down when it counts down, on the island's spring; characters that stay the same stay put.
// It is used like a Text (text, font, color, alignment, eliding, shrinking to fit) and has
// the implicit size of its text. Nothing runs unless the text changes while it is shown.
Item {
    id: root

    property string text
    // Whether the digits roll as if counting down (true) or up (false).
    property bool countsDown: false
    // False shows every change at once, without a roll.
    property bool animated: true
    property color color: "black"
    property var spring: ({ response: 0.5, dampingFraction: 0.85 })

    property alias font: label.font
    property alias horizontalAlignment: label.horizontalAlignment
    property alias verticalAlignment: label.verticalAlignment
    property alias elide: label.elide
    property alias fontSizeMode: label.fontSizeMode
    property alias minimumPixelSize: label.minimumPixelSize
    property alias minimumPointSize: label.minimumPointSize
    property alias maximumLineCount: label.maximumLineCount
    property alias wrapMode: label.wrapMode
    readonly property alias contentWidth: label.contentWidth
    readonly property alias contentHeight: label.contentHeight
    readonly property alias truncated: label.truncated
    readonly property alias fontInfo: label.fontInfo

    // Whether a roll is under way, and how many have started: for tests and for callers that
    // want to know. The plain text gives way to the rolling characters only while there are
    // some: the figure is never blank.
    readonly property bool rolling: roll.running && roller.segments.length > 0
    property int rollCount: 0

    // Kept apart so that a view built on this one can use any property name of its own.
    QtObject {
        id: roller
        // The roll's advance: 0 shows the old characters, 1 the new ones.
        property real progress: 1
        property string settledText
        property var segments: []
        property bool ready: false
        // The line the roll keeps to, from the baseline (NumericTextRoll.rollBand).
        property real bandTop: 0
        property real bandBottom: 0
        // The advance as drawn: whole-point steps of the characters' travel.
        readonly property real shown: NumericTextRoll.steppedProgressOf(progress, rollRow.travel)
    }

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    function startRoll(from) {
        // A first value, an empty one or a text cut short appears at once.
        if (!roller.ready || !animated || !visible || from === "" || text === "" || label.truncated) {
            roll.running = false
            roller.segments = []
            roller.progress = 1
            return
        }
        // A value that arrives while the last one still rolls rolls on from that value.
        // Stopping the roll clears its segments, so the new ones are set after the stop.
        const segments = NumericTextRoll.segmentsOf(from, text)
        const band = NumericTextRoll.rollBandOf(Qt.font({
            family: label.fontInfo.family, pixelSize: label.fontInfo.pixelSize,
            weight: label.fontInfo.weight, italic: label.fontInfo.italic }), from, text)
        roll.running = false
        roller.bandTop = band.top
        roller.bandBottom = band.bottom
        roller.segments = segments
        roller.progress = 0
        rollCount += 1
        roll.restart()
    }

    onTextChanged: {
        const from = roller.settledText
        roller.settledText = text
        startRoll(from)
    }

    Component.onCompleted: {
        roller.settledText = text
        roller.ready = true
    }

    // The roll follows the island's spring, sampled about a point of travel at a time but no
    // faster than every 50 ms, rather than at the display's rate: a roll is a handful of frames
    // at any size.
    StepClock {
        id: roll
        objectName: "roll"
        stepMs: NumericTextRoll.rollStepMsOf(rollRow.travel, root.spring.response, root.spring.dampingFraction)
        // Over once the characters stand where they end, not when the spring's last
        // invisible swing has died down.
        durationMs: NumericTextRoll.rollEndMsOf(rollRow.travel, root.spring.response, root.spring.dampingFraction)
        onElapsedMsChanged: roller.progress = NumericTextRoll.springProgressAtMs(
            elapsedMs, root.spring.response, root.spring.dampingFraction)
        onRunningChanged: if (!running) {
            roller.progress = 1
            roller.segments = []
        }
    }

    Text {
        id: label
        anchors.fill: parent
        text: root.text
        color: root.color
        textFormat: Text.PlainText
        opacity: root.rolling ? 0 : 1
    }

    // The roll stays inside the characters' own line, as a rolling counter's does: they come
    // and go at the top of the tallest and the bottom of the lowest, never through the room
    // the font keeps above or below them, nor over what lies beside the text. Sideways it has
    // room, so that a wider old figure rolls out whole over a narrower new one.
    Item {
        id: rollLine
        objectName: "numericRollLine"
        readonly property real slack: label.fontInfo.pixelSize
        visible: root.rolling
        clip: true
        x: -slack
        y: label.baselineOffset + roller.bandTop
        width: root.width + 2 * slack
        height: roller.bandBottom - roller.bandTop

        Row {
            id: rollRow
            objectName: "numericRoll"
            y: -rollLine.y
            height: root.height
            x: rollLine.slack + (label.horizontalAlignment === Text.AlignRight ? root.width - width
               : label.horizontalAlignment === Text.AlignHCenter ? (root.width - width) / 2 : 0)

            // How far a rolling character travels, and which way: new characters come from
            // below when counting up and from above when counting down.
            readonly property real travel: (root.countsDown ? -1 : 1) * label.fontInfo.pixelSize * 0.8

            Repeater {
                model: roller.segments

                Item {
                    id: segment
                    objectName: "rollSegment"
                    required property var modelData
                    readonly property real shown: Math.max(0, Math.min(1, roller.shown))

                    width: incoming.implicitWidth
                    height: rollRow.height

                    Text {
                        id: outgoing
                        visible: segment.modelData.changed
                        anchors.horizontalCenter: parent.horizontalCenter
                        height: parent.height
                        y: -roller.shown * rollRow.travel
                        opacity: 1 - segment.shown
                        text: segment.modelData.from
                        textFormat: Text.PlainText
                        color: root.color
                        verticalAlignment: label.verticalAlignment
                        font.family: label.fontInfo.family
                        font.pixelSize: label.fontInfo.pixelSize
                        font.weight: label.fontInfo.weight
                        font.italic: label.fontInfo.italic
                    }

                    Text {
                        id: incoming
                        height: parent.height
                        y: segment.modelData.changed ? (1 - roller.shown) * rollRow.travel : 0
                        opacity: segment.modelData.changed ? segment.shown : 1
                        text: segment.modelData.to
                        textFormat: Text.PlainText
                        color: root.color
                        verticalAlignment: label.verticalAlignment
                        font.family: label.fontInfo.family
                        font.pixelSize: label.fontInfo.pixelSize
                        font.weight: label.fontInfo.weight
                        font.italic: label.fontInfo.italic
                    }
                }
            }
        }
    }
}
