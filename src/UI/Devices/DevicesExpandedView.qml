import QtQuick
import QtQuick.Layouts
import Vorel

// The devices activity's expanded card: one row for each of the first five devices, each
// rising into place after the one above it.
ColumnLayout {
    id: list

    // The payload's devices (ConnectedDeviceInfo values), in the service's order.
    property var devices: []

    spacing: 6

    Repeater {
        model: DeviceRowsModel {
            devices: Array.isArray(list.devices) ? list.devices : []
        }
        DeviceRow {
            objectName: "deviceRow"
            Layout.fillWidth: true
            device: model.device

            CascadeIn { index: model.index }
        }
    }
}
