import QtQuick
import QtQuick.Controls.Fusion

// A settings row with a switch. The switch always shows `on`, the setting as the page reads
// it; a flip reports toggled(checked) and leaves the value to the setting.
SettingsRow {
    id: row

    property bool on
    property bool switchEnabled: true
    signal toggled(bool checked)

    SettingsSwitch {
        id: control
        objectName: "settingsSwitch"
        checked: row.on
        enabled: row.switchEnabled
        Accessible.name: row.title
        onToggled: {
            row.toggled(checked)
            checked = Qt.binding(() => row.on)
        }
    }
}
