import QtQuick
import Vorel

// The compact island: one glyph on each side of the notch, with the notch's own width kept
// clear between them. The left glyph says what the focused activity is, the right one gives
// its figure or a sign of life. The view fills the island it is given and draws nothing
// outside its two wings.
Item {
    id: view

    // The focused activity ({ id, kind, case, payload }), or null.
    property var activity: null
    // { width, height, hasPhysicalNotch }
    property var notch: CompactGlyphRules.defaultNotch

    // How often the battery symbol has bounced, and whether it is bouncing now.
    property int bounceCount: 0
    readonly property bool bouncing: bounce.running

    readonly property var wings: CompactGlyphRules.wingsOf(view.notch, view.width)
    readonly property var leading: CompactGlyphRules.leadingOf(view.activity)
    readonly property var trailing: {
        void view.meetingTick
        return CompactGlyphRules.trailingOf(view.activity)
    }
    // A meeting's countdown moves with the clock while the compact meeting is on screen.
    property int meetingTick: 0
    readonly property bool showsMeeting: !!view.activity && view.activity["case"] === "calendar"
    readonly property var activityPayload: view.activity && typeof view.activity === "object"
                                   && view.activity.payload && typeof view.activity.payload === "object"
                                   ? view.activity.payload : ({})

    // Kept apart so that the container can declare properties of its own on this view.
    QtObject {
        id: internal
        property var shownActivity: null
        property bool ready: false
        property real bounceScale: 1
    }

    onActivityChanged: {
        if (internal.ready && visible && CompactGlyphRules.chargingFlippedOf(internal.shownActivity, activity)) {
            bounceCount += 1
            bounce.restart()
        }
        internal.shownActivity = activity
    }

    Component.onCompleted: {
        internal.shownActivity = activity
        internal.ready = true
    }

    Timer {
        interval: CalendarViewRules.refreshInterval
        repeat: true
        running: view.visible && view.showsMeeting
        onTriggered: view.meetingTick++
    }

    SequentialAnimation {
        id: bounce
        NumberAnimation {
            target: internal
            property: "bounceScale"
            to: 1.3
            duration: 140
            easing.type: Easing.OutQuad
        }
        NumberAnimation {
            target: internal
            property: "bounceScale"
            to: 1
            duration: 320
            easing.type: Easing.OutBack
        }
    }

    Item {
        id: leadingWing
        objectName: "leadingWing"
        x: 0
        width: view.wings.wing
        height: view.height
        clip: true
        visible: width > 0

        Loader {
            id: leadingGlyph
            objectName: "leadingGlyph"
            anchors.centerIn: parent
            sourceComponent: view.leading.kind === "artwork" ? artworkGlyph
                           : view.leading.kind === "focus" ? focusGlyph
                           : symbolGlyph
        }
    }

    Item {
        id: trailingWing
        objectName: "trailingWing"
        x: view.wings.wing + view.wings.gap
        width: view.wings.wing
        height: view.height
        clip: true
        visible: width > 0

        Loader {
            id: trailingGlyph
            objectName: "trailingGlyph"
            anchors.centerIn: parent
            sourceComponent: view.trailing.kind === "equalizer" ? equalizerGlyph
                           : view.trailing.kind === "text" ? textGlyph
                           : view.trailing.kind === "focusClock" ? clockGlyph
                           : null
        }
    }

    Component {
        id: symbolGlyph
        SymbolIcon {
            name: view.leading.symbol
            color: view.leading.color
            opacity: view.leading.opacity
            size: CompactGlyphRules.symbolSize
            scale: internal.bounceScale
        }
    }

    Component {
        id: artworkGlyph
        ArtworkThumb {
            objectName: "artworkGlyph"
            image: view.activityPayload.artwork
            size: CompactGlyphRules.artworkSize
        }
    }

    // The focus glyphs' files (and the shapes the ring draws with) are read when a focus
    // session is first shown.
    Component {
        id: focusGlyph
        Loader {
            Component.onCompleted: setSource("FocusCompactGlyph.qml", {
                info: Qt.binding(() => view.activityPayload),
                ring: CompactGlyphRules.focusRing,
                stroke: CompactGlyphRules.focusStroke })
        }
    }

    Component {
        id: equalizerGlyph
        EqualizerBars {
            tint: view.trailing.color
        }
    }

    Component {
        id: clockGlyph
        Loader {
            Component.onCompleted: setSource("FocusCompactClock.qml", {
                objectName: "focusClock",
                info: Qt.binding(() => view.activityPayload) })
        }
    }

    Component {
        id: textGlyph
        NumericText {
            objectName: "trailingText"
            width: Math.min(implicitWidth, trailingWing.width)
            text: view.trailing.text
            color: view.trailing.color
            font.pixelSize: view.trailing.fontSize
            font.weight: view.trailing.fontWeight
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 1
            elide: Text.ElideRight
            fontSizeMode: view.trailing.shrinksToFit ? Text.HorizontalFit : Text.FixedSize
            minimumPixelSize: Math.max(1, Math.floor(view.trailing.fontSize * view.trailing.minimumScale))
            animated: view.trailing.transition !== "none"
            countsDown: view.trailing.transition === "countsDown"
        }
    }
}
