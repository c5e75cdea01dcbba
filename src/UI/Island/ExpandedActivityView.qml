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
            sourceComponent: {
                switch (view.payloadCase) {
                case "nowPlaying": return nowPlaying
                case "battery": return battery
                case "bluetooth":
                case "generic": return generic
                case "calendar": return calendarCard
                case "clipboard": return clipboardCard
                case "weather": return weather
                case "devices": return devices
                case "focus": return focusCard
                case "systemStats": return system
                case "": return nothing
                }
                return null
            }
        }
    }

    Component {
        id: nowPlaying
        NowPlayingExpandedView {
            info: view.payload
            media: view.media
            settings: view.settings
        }
    }
    Component {
        id: battery
        BatteryExpandedView { info: view.payload }
    }
    Component {
        id: generic
        GenericRow { payload: view.payload }
    }
    Component {
        id: calendarCard
        CalendarExpandedView {
            focused: view.payload
            service: view.calendar
        }
    }
    Component {
        id: clipboardCard
        // The browser reads the history itself and keeps its category and page as its own.
        ClipboardExpandedView { service: view.clipboard }
    }
    Component {
        id: weather
        WeatherExpandedView {
            info: view.payload.hasForecast === true ? view.payload : null
            service: view.weather
        }
    }
    Component {
        id: devices
        DevicesExpandedView { devices: Array.isArray(view.payload.devices) ? view.payload.devices : [] }
    }
    Component {
        id: focusCard
        FocusExpandedView {
            info: view.payload
            service: view.focusService
        }
    }
    Component {
        id: system
        SystemHUDView {
            stats: view.stats
            settings: view.settings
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
