import QtQuick
import Vorel

// The focus timer's row in the medium island: the phase's symbol and title over the phase's
// progress, and the time left at the trailing edge, laid out as the generic row.
GenericRow {
    // The focus payload (FocusInfo).
    property var info: ({})

    row: FocusViewRules.mediumRowOf(info)
}
