import QtQuick
import QtQuick.Window
import Vorel

// The root of the island's window: the island hangs from the top edge, centred, and takes the
// size, corners and shadow of its state. Its content layer (`contentLayer`) shows `content`.
Item {
    id: root

    // Given by the window that hosts the view.
    property QtObject viewModel: null
    property QtObject engine: null
    property QtObject settings: null
    property QtObject calendar: null
    // The services the cards act on or read; any may be null (tests, tools).
    property QtObject media: null
    property QtObject focusService: null
    property QtObject clipboard: null
    property QtObject stats: null
    // The weather service: its status tells the weather placeholder what to say.
    property QtObject weather: null

    // A stand-in for the island's own content (the snapshot tool's views); null shows the
    // island's content.
    property Component content: null

    readonly property alias frame: frameModel
    readonly property alias engineModel: engineModel
    readonly property alias contentLayer: contentLayer
    readonly property alias island: island

    // The spring of the change under way, as the view model publishes it with each change.
    readonly property var transitionSpring: viewModel
        ? ({ response: viewModel.springResponse, dampingFraction: viewModel.springDampingFraction })
        : Theme.microSpring
    // Without a compositing manager the window is cut to the island's outline and a shadow
    // would have nowhere to fall.
    readonly property bool compositing: {
        const w = root.Window.window
        return !w || w.compositing === undefined || w.compositing
    }
    readonly property bool shadowShown: compositing

    implicitWidth: 700
    implicitHeight: 320

    IslandFrameModel {
        id: frameModel
        viewModel: root.viewModel
        engine: root.engine
        settings: root.settings
        calendar: root.calendar
    }

    IslandEngineModel {
        id: engineModel
        engine: root.engine
    }

    Binding {
        target: Theme
        property: "islandStyle"
        value: root.settings ? root.settings.islandStyle : "black"
    }

    // Only the island's outline takes clicks (elsewhere they reach the windows below) and,
    // without a compositor, only it is drawn: tell the window where the outline is now,
    // hover scale included.
    function updateWindowRegion() {
        const w = root.Window.window
        if (!w || typeof w.setIslandOutline !== "function")
            return
        const sw = island.width * island.scale
        const sh = island.height * island.scale
        w.setIslandOutline(Qt.rect(island.x + (island.width - sw) / 2,
                                   island.y + (island.height - sh) / 2, sw, sh),
                           island.radius * island.scale)
    }

    Connections {
        target: island
        function onXChanged() { root.updateWindowRegion() }
        function onWidthChanged() { root.updateWindowRegion() }
        function onHeightChanged() { root.updateWindowRegion() }
        function onScaleChanged() { root.updateWindowRegion() }
        function onRadiusChanged() { root.updateWindowRegion() }
    }

    Component.onCompleted: updateWindowRegion()
    Window.onWindowChanged: updateWindowRegion()

    Item {
        id: island

        property real radius: frameModel.radius

        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: frameModel.width
        height: frameModel.height
        scale: frameModel.scale
        transformOrigin: Item.Center

        Behavior on width { IslandSpringAnimation { preset: root.transitionSpring } }
        Behavior on height { IslandSpringAnimation { preset: root.transitionSpring } }
        Behavior on radius { IslandSpringAnimation { preset: root.transitionSpring } }
        Behavior on scale { IslandSpringAnimation { preset: Theme.microSpring; epsilon: 0.001 } }

        // Behind the island, the state's shadow: the island's outline, lowered, with the
        // blur around it inside the item.
        IslandShadow {
            id: shadow
            objectName: "islandShadow"
            x: -blur
            y: frameModel.shadowYOffset - blur
            width: parent.width + 2 * blur
            height: parent.height + 2 * blur
            visible: root.shadowShown && frameModel.shadowOpacity > 0
            radius: island.radius
            blur: frameModel.shadowRadius
            color: Qt.rgba(0, 0, 0, frameModel.shadowOpacity)
        }

        // The island itself: its shape filled straight into the scene, the content kept
        // inside its rectangle by a plain clip and inside its corners by the views' layout.
        Item {
            id: body
            anchors.fill: parent
            clip: true

            IslandShape {
                anchors.fill: parent
                radius: island.radius
                fillColor: Theme.islandColor
            }

            // The island's click: below everything that takes its own clicks.
            MouseArea {
                anchors.fill: parent
                onClicked: if (root.viewModel) root.viewModel.toggleExpanded()
            }

            Loader {
                id: contentLayer
                objectName: "contentLayer"
                anchors.fill: parent
                sourceComponent: root.content ? root.content : islandContent
            }

            Component {
                id: islandContent
                IslandContent {
                    viewModel: root.viewModel
                    engineModel: root.engineModel
                    hasHeader: frameModel.hasHeader
                    settings: root.settings
                    media: root.media
                    calendar: root.calendar
                    focusService: root.focusService
                    clipboard: root.clipboard
                    stats: root.stats
                    weather: root.weather
                }
            }

            IslandHeaderBand {
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                height: frameModel.notchHeight
                shown: frameModel.hasHeader
                title: frameModel.headerTitle
                status: frameModel.headerStatus
                notchWidth: root.viewModel ? root.viewModel.notchWidth : 180
                swipe: root.viewModel ? root.viewModel.isCarouselSwipe : false
                slideEdge: root.viewModel ? root.viewModel.slideEdge : "trailing"
            }

            CarouselDotsRow {
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                shown: frameModel.dotsVisible
                dots: frameModel.dots
                onDotClicked: (id) => { if (root.viewModel) root.viewModel.focusActivity(id) }
            }
        }

        // Over everything the island holds, wherever a frame repaints: outside the outline only
        // the shadow, so nothing a view drew beside the island stays on the desktop. Without a
        // compositing manager the window is cut to the outline and nothing shows there.
        IslandSurround {
            anchors.fill: parent
            visible: root.compositing
            radius: island.radius
            shadow: shadow
        }
    }

    // The island's tooltip, under the island where it covers none of it; without a
    // compositing manager the window is drawn there too while it shows.
    IslandToolTipBubble {
        id: toolTip
        islandBottom: island.y + frameModel.height
        onAreaChanged: {
            const w = root.Window.window
            if (w && typeof w.setToolTipArea === "function")
                w.setToolTipArea(area)
        }
    }

    // Hover follows the island's rectangle as its state lays it out, not the springing
    // outline: a pointer that stays over a closing island is not left behind by the outline
    // sweeping past it and then springing back under it, which would read as leaving and
    // entering again and open the island once more. It takes no hover events itself, so every
    // view inside the island still gets its own.
    IslandHoverArea {
        id: hoverArea
        objectName: "hoverArea"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: frameModel.width
        height: frameModel.height
        scale: island.scale
        transformOrigin: Item.Center

        onHoveredChanged: if (root.viewModel) root.viewModel.hoverChanged(hovered)
    }
}
