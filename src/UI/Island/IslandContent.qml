import QtQuick
import Vorel

// The island's content layer: the view of the island's state (or the first toast in the medium
// island), replaced with its animations whenever the state or the focused activity changes, and
// kept below the notch band or the header band by the content model's top inset.
Item {
    id: content

    property QtObject viewModel: null
    property QtObject engineModel: null
    property bool hasHeader: false
    property QtObject settings: null
    property QtObject media: null
    property QtObject calendar: null
    property QtObject focusService: null
    property QtObject clipboard: null
    property QtObject stats: null
    property QtObject weather: null

    readonly property alias model: contentModel
    readonly property alias stateSwap: stateSwap

    IslandContentModel {
        id: contentModel
        viewModel: content.viewModel
        engineModel: content.engineModel
        hasHeader: content.hasHeader
    }

    // The state identity: the old content fades out quickly while the island springs to its new
    // size, and the new one fades in a little after the change.
    KeyedSwap {
        id: stateSwap
        objectName: "stateSwap"
        anchors.fill: parent
        anchors.topMargin: contentModel.topInset
        payload: ({ key: contentModel.stateKey, inner: contentModel.inner })
        componentFor: function (p) { return stateContent }
        styleFor: function (oldKey, p) {
            return { enter: "fade", enterDuration: 180, enterDelay: 140, enterEasing: Easing.OutQuad,
                     exit: "fade", exitDuration: 70, exitEasing: Easing.InQuad }
        }
    }

    Component {
        id: stateContent
        Item {
            id: stateItem
            // { key: the state, inner: IslandContentModel.inner }
            property var swapPayload
            readonly property alias swap: activitySwap

            // The activity identity (or the toast) under the state: a carousel change slides,
            // any other change of focus cross-fades, and a toast drops in from the top.
            KeyedSwap {
                id: activitySwap
                objectName: "activitySwap"
                anchors.fill: parent
                payload: stateItem.swapPayload ? stateItem.swapPayload.inner : ({ key: "" })
                componentFor: function (p) { return content.viewFile(p ? p.kind : "") ? stateView : null }
                styleFor: function (oldKey, p) { return content.activityStyle(oldKey, p) }
            }
        }
    }

    // The file of each kind of view; hidden shows nothing at all.
    function viewFile(kind) {
        switch (kind) {
        case "toast": return "ToastView.qml"
        case "compact": return "CompactActivityView.qml"
        case "medium": return "MediumActivityView.qml"
        case "expanded": return "ExpandedActivityView.qml"
        case "hud": return "SystemHUDView.qml"
        }
        return ""
    }

    function activityStyle(oldKey, p) {
        if (p && p.key === "toast")
            return { enter: "drop", exit: "fade" }
        if (oldKey === "toast")
            return { enter: "fade", exit: "none" }
        if (p && p.swipe) {
            const edge = p.slideEdge === "leading" || p.slideEdge === "trailing"
                || p.slideEdge === "top" || p.slideEdge === "bottom" ? p.slideEdge : "trailing"
            return { enter: "push", exit: "push", pushEdge: edge, pushSpring: Theme.carouselSpring }
        }
        return { enter: "fade", exit: "fade", enterDuration: 180, exitDuration: 180 }
    }

    // Every view of the content, in a loader that reads the view's file the first time its
    // kind is shown: the island at rest compiles and imports only the views of its state, not
    // every card of every feature. The engine keeps a file once read, so a later showing only
    // makes the item. The kind of a view never changes under it (a new kind is a new key).
    Component {
        id: stateView
        Loader {
            id: host
            property var swapPayload
            Component.onCompleted: content.loadView(host)
        }
    }

    // The HUD sits inset in the island; its file too is read on its first showing.
    Component {
        id: hudView
        Item {
            Loader {
                anchors.fill: parent
                anchors.leftMargin: 14
                anchors.rightMargin: 14
                anchors.topMargin: 10
                anchors.bottomMargin: 12
                Component.onCompleted: setSource("SystemHUDView.qml", {
                    stats: Qt.binding(() => content.stats),
                    settings: Qt.binding(() => content.settings) })
            }
        }
    }

    function loadView(host) {
        const kind = host.swapPayload ? host.swapPayload.kind : ""
        const file = content.viewFile(kind)
        switch (kind) {
        case "toast":
            host.setSource(file, {
                toast: Qt.binding(() => host.swapPayload ? host.swapPayload.toast : ({})),
                viewModel: Qt.binding(() => content.viewModel) })
            break
        case "compact":
            host.setSource(file, {
                activity: Qt.binding(() => host.swapPayload ? host.swapPayload.activity : null),
                notch: Qt.binding(() => host.swapPayload ? host.swapPayload.notch
                                                         : ({ width: 180, height: 32, hasPhysicalNotch: false })) })
            break
        case "medium":
            host.setSource(file, {
                activity: Qt.binding(() => host.swapPayload ? host.swapPayload.activity : null),
                media: Qt.binding(() => content.media),
                weather: Qt.binding(() => content.weather) })
            break
        case "expanded":
            host.setSource(file, {
                activity: Qt.binding(() => host.swapPayload ? host.swapPayload.activity : null),
                viewModel: Qt.binding(() => content.viewModel),
                media: Qt.binding(() => content.media),
                settings: Qt.binding(() => content.settings),
                calendar: Qt.binding(() => content.calendar),
                focusService: Qt.binding(() => content.focusService),
                clipboard: Qt.binding(() => content.clipboard),
                stats: Qt.binding(() => content.stats),
                weather: Qt.binding(() => content.weather) })
            break
        case "hud":
            host.sourceComponent = hudView
            break
        }
    }
}
