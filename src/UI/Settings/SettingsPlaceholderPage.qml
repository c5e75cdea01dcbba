import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts

// The frame of a page whose settings are not built yet: its title over an empty form.
SettingsForm {
    id: placeholder

    property var model
    property string title

    SettingsSection {
        title: placeholder.title
        SettingsRow {
            title: "Nothing to set here yet."
        }
    }
}
