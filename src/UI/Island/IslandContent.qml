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
                componentFor: function (p) { return content.componentFor(p ? p.kind : "") }
                styleFor: function (oldKey, p) { return content.activityStyle(oldKey, p) }
            }
        }
    }

    function componentFor(kind) {
        switch (kind) {
        case "toast": return toastView
        case "compact": return compactView
        case "medium": return mediumView
        case "expanded": return expandedView
        case "hud": return hudView
        }
        return null  // hidden: nothing at all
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

    Component {
        id: toastView
        ToastView {
            property var swapPayload
            toast: swapPayload ? swapPayload.toast : ({})
            viewModel: content.viewModel
        }
    }
    Component {
        id: compactView
        CompactActivityView {
            property var swapPayload
            activity: swapPayload ? swapPayload.activity : null
            notch: swapPayload ? swapPayload.notch : ({ width: 180, height: 32, hasPhysicalNotch: false })
        }
    }
    Component {
        id: mediumView
        MediumActivityView {
            property var swapPayload
            activity: swapPayload ? swapPayload.activity : null
            media: content.media
            weather: content.weather
        }
    }
    Component {
        id: expandedView
        ExpandedActivityView {
            property var swapPayload
            activity: swapPayload ? swapPayload.activity : null
            viewModel: content.viewModel
            media: content.media
            settings: content.settings
            calendar: content.calendar
            focusService: content.focusService
            clipboard: content.clipboard
            stats: content.stats
            weather: content.weather
        }
    }
    Component {
        id: hudView
        Item {
            property var swapPayload
            SystemHUDView {
                anchors.fill: parent
                anchors.leftMargin: 14
                anchors.rightMargin: 14
                anchors.topMargin: 10
                anchors.bottomMargin: 12
                stats: content.stats
                settings: content.settings
            }
        }
    }
}
