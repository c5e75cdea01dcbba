import QtQuick
import Vorel

// The expanded island's card: the focused activity's full view, chosen by the case of its
// payload and handed the data or the service it works on; "Nothing playing" when nothing is
// focused. The card sits inset in the island's content area, at the top, centred.
Item {
    id: view

    // The focused Activity { id, kind, case, payload }, or null.
    property var activity: null
    // Read by nothing here; the island re-evaluates the card whenever it changes.
    property QtObject viewModel: null
    property QtObject media: null
    property QtObject settings: null
    property QtObject calendar: null
    property QtObject focusService: null
    property QtObject clipboard: null
    property QtObject stats: null
    property QtObject weather: null

    readonly property string payloadCase: activity && activity.case ? String(activity.case) : ""
    readonly property var payload: activity && activity.payload ? activity.payload : ({})
    readonly property Item card: loader.item

    Item {
        id: area
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.topMargin: 6
        anchors.bottomMargin: 12

        Loader {
            id: loader
            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width
            // A card of its own natural height sits at the top; one without fills the area.
            height: item && item.implicitHeight > 0 ? Math.min(item.implicitHeight, parent.height)
                                                   : parent.height
            // The card's file is read the first time a card of its kind is shown.
            readonly property string card: view.cardOf(view.payloadCase)
            property string shown: ""
            onCardChanged: view.showCard()
            Component.onCompleted: view.showCard()
        }
    }

    function cardOf(payloadCase) {
        switch (payloadCase) {
        case "nowPlaying": return "NowPlayingExpandedView.qml"
        case "battery": return "BatteryExpandedView.qml"
        case "bluetooth":
        case "generic": return "GenericRow.qml"
        case "calendar": return "CalendarExpandedView.qml"
        case "clipboard": return "ClipboardExpandedView.qml"
        case "weather": return "WeatherExpandedView.qml"
        case "devices": return "DevicesExpandedView.qml"
        case "focus": return "FocusExpandedView.qml"
        case "systemStats": return "SystemHUDView.qml"
        case "": return "nothing"
        }
        return ""
    }

    // Each card takes the data or the service it works on, bound so that it follows them.
    function showCard() {
        const card = loader.card
        if (card === loader.shown)
            return
        loader.shown = card
        switch (card) {
        case "NowPlayingExpandedView.qml":
            loader.setSource(card, { info: Qt.binding(() => view.payload),
                                     media: Qt.binding(() => view.media),
                                     settings: Qt.binding(() => view.settings) })
            break
        case "BatteryExpandedView.qml":
            loader.setSource(card, { info: Qt.binding(() => view.payload) })
            break
        case "GenericRow.qml":
            loader.setSource(card, { payload: Qt.binding(() => view.payload) })
            break
        case "CalendarExpandedView.qml":
            loader.setSource(card, { focused: Qt.binding(() => view.payload),
                                     service: Qt.binding(() => view.calendar) })
            break
        case "ClipboardExpandedView.qml":
            // The browser reads the history itself and keeps its category and page as its own.
            loader.setSource(card, { service: Qt.binding(() => view.clipboard) })
            break
        case "WeatherExpandedView.qml":
            loader.setSource(card, {
                info: Qt.binding(() => view.payload.hasForecast === true ? view.payload : null),
                service: Qt.binding(() => view.weather) })
            break
        case "DevicesExpandedView.qml":
            loader.setSource(card, {
                devices: Qt.binding(() => Array.isArray(view.payload.devices) ? view.payload.devices : []) })
            break
        case "FocusExpandedView.qml":
            loader.setSource(card, { info: Qt.binding(() => view.payload),
                                     service: Qt.binding(() => view.focusService) })
            break
        case "SystemHUDView.qml":
            loader.setSource(card, { stats: Qt.binding(() => view.stats),
                                     settings: Qt.binding(() => view.settings) })
            break
        case "nothing":
            loader.sourceComponent = nothing
            break
        default:
            loader.sourceComponent = null
        }
    }

    Component {
        id: nothing
        Text {
            objectName: "nothingPlaying"
            text: qsTr("Nothing playing")
            textFormat: Text.PlainText
            color: Theme.secondaryText
            font.pixelSize: 13
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
