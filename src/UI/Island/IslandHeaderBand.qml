import QtQuick
import Vorel

// The expanded island's header: a title left of the notch and a status right of it, in the
// notch band at the island's top. Fades in and out; keeps its last texts while fading out.
// During a carousel swipe the new texts push the old ones out with the cards, on the same
// spring and from the same edge, so the header changes with the slide.
Item {
    id: band

    property bool shown: false
    property string title
    property string status
    property real notchWidth: 180
    // The carousel swipe under way, if any, and the edge the new card comes in from.
    property bool swipe: false
    property string slideEdge: "trailing"

    property string shownTitle
    property string shownStatus
    property string leavingTitle
    property string leavingStatus
    // 0 when a pushed change starts, 1 once the new texts are in place.
    property real pushProgress: 1
    // Where the new texts come in from, fixed when the push starts, as the cards' is.
    property real pushFrom: 0
    readonly property real sideWidth: Math.max(0, (width - 36 - notchWidth) / 2 - 4)
    // The texts are made the first time the band shows: until the island first expands it lays
    // out no text, and its start-up does not wait for the font database.
    property bool textsMade: false

    onShownChanged: remember()
    onTitleChanged: remember()
    onStatusChanged: remember()
    Component.onCompleted: remember()

    function remember() {
        if (!shown)
            return
        textsMade = true
        if (title === shownTitle && status === shownStatus)
            return
        const from = slideEdge === "leading" ? -width : slideEdge === "trailing" ? width : 0
        // A title and a status that change together are one change: the second one joins
        // the push the first one started.
        const joining = push.running && pushProgress === 0
        if (swipe && opacity > 0.99 && from !== 0 && !joining) {
            pushFrom = from
            leavingTitle = shownTitle
            leavingStatus = shownStatus
            push.stop()
            pushProgress = 0
            push.start()
        }
        shownTitle = title
        shownStatus = status
    }

    opacity: shown ? 1 : 0
    visible: opacity > 0

    Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.OutQuad } }

    IslandSpringAnimation {
        id: push
        target: band
        property: "pushProgress"
        from: 0
        to: 1
        preset: Theme.carouselSpring
        // At rest when the texts are within a quarter point of their place, as the cards.
        epsilon: 0.25 / Math.max(1, band.width)
    }

    component HeaderTexts: Item {
        id: texts
        property string title
        property string status
        width: band.width
        height: band.height

        Text {
            anchors.left: parent.left
            anchors.leftMargin: 18
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, band.sideWidth)
            text: texts.title
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 11
            font.bold: true
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 11 * 0.75
            elide: Text.ElideRight
        }

        Text {
            anchors.right: parent.right
            anchors.rightMargin: 18
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, band.sideWidth)
            horizontalAlignment: Text.AlignRight
            text: texts.status
            textFormat: Text.PlainText
            color: Theme.secondaryText
            font.pixelSize: 10
            font.weight: Font.Medium
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10 * 0.75
            elide: Text.ElideRight
        }
    }

    Loader {
        active: band.textsMade
        sourceComponent: Item {
            HeaderTexts {
                id: current
                objectName: "headerCurrent"
                x: (1 - band.pushProgress) * band.pushFrom
                title: band.shownTitle
                status: band.shownStatus
            }

            HeaderTexts {
                objectName: "headerLeaving"
                visible: push.running
                x: current.x - band.pushFrom
                title: band.leavingTitle
                status: band.leavingStatus
            }
        }
    }
}
