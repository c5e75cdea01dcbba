import QtQuick
import QtQuick.Layouts
import Vorel

// The clipboard activity's row in the medium card: a badge of the newest copy, its title and
// detail, and a tag naming its kind. The payload's text is drawn as given: the service decides
// what may be shown. The rules live in ClipboardViewRules.
RowLayout {
    id: row

    // The clipboard payload (ClipboardInfo: latest, detail?, count, kind, color?, thumbnail?).
    property var info: ({})

    readonly property var clip: info && typeof info === "object" ? info : ({})

    spacing: 10

    ClipboardBadge {
        objectName: "badge"
        item: row.clip
        size: 26
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 1

        Text {
            objectName: "latest"
            Layout.fillWidth: true
            text: ClipboardViewRules.titleOf(row.clip)
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 12
            font.weight: Font.DemiBold
            font.family: ClipboardViewRules.fontFamilyOf(row.clip)
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        Text {
            objectName: "detail"
            Layout.fillWidth: true
            text: ClipboardViewRules.detailLineOf(row.clip)
            textFormat: Text.PlainText
            color: Theme.secondaryText
            font.pixelSize: 10
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }

    Item {
        Layout.preferredWidth: 6
    }

    Rectangle {
        objectName: "tag"
        implicitWidth: tagText.implicitWidth + 12
        implicitHeight: tagText.implicitHeight + 6
        radius: height / 2
        color: ClipboardViewRules.tagFillOf(row.clip)

        Text {
            id: tagText
            objectName: "tagText"
            anchors.centerIn: parent
            text: ClipboardViewRules.tagTextOf(row.clip)
            textFormat: Text.PlainText
            color: ClipboardViewRules.tintOf(row.clip)
            font.pixelSize: 8
            font.weight: Font.ExtraBold
        }
    }
}
