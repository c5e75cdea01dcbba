import QtQuick
import QtQuick.Controls.Fusion
import Vorel

// The Calendar page: the meeting activity and how long before an event it counts down.
SettingsForm {
    id: page

    property CalendarSettingsModel model: null
    property string title

    SettingsSection {
        SettingsToggleRow {
            objectName: "calendarEnabled"
            title: "Calendar activity"
            description: "Keeps your next event in the carousel with a Join button for Teams, Zoom, Meet and Webex."
            on: (page.model?.calendarEnabled ?? false)
            onToggled: checked => page.model.calendarEnabled = checked
        }
    }

    SettingsSection {
        title: "Countdown"
        SettingsSliderRow {
            objectName: "calendarLeadMinutes"
            title: "Time before event"
            enabled: (page.model?.leadEnabled ?? false)
            value: (page.model?.leadMinutes ?? 0)
            from: (page.model?.leadMinimum ?? 0)
            to: (page.model?.leadMaximum ?? 1)
            stepSize: (page.model?.leadStep ?? 1)
            valueText: (page.model?.leadMinutesText ?? "")
            onMoved: value => page.model.leadMinutes = value
        }
        SettingsCaptionRow {
            text: "The next event stays in the carousel all day; it escalates to a prominent countdown this many minutes before it starts."
        }
    }
}
