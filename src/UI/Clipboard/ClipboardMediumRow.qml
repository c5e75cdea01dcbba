import QtQuick
import Vorel

// The clipboard activity's row in the medium card: a badge of the newest copy, its title and
// detail, and a tag naming its kind. The payload's text is drawn as given: the service decides
// what may be shown. The rules live in ClipboardViewRules.
Item {
    id: row

    // The clipboard payload (ClipboardInfo: latest, detail?, count, kind, color?, thumbnail?).
    property var info: ({})

    readonly property var clip: info && typeof info === "object" ? info : ({})

    readonly property real spacing: 10
    // Kept free between the texts and the tag.
    readonly property real gap: 6
    // The height the items are centred in: the row's own, or its content's when it is given
    // less (the items then hang below it). Offsets are rounded up to whole pixels.
    readonly property real band: Math.max(height, tallest)
    readonly property real tallest: Math.max(badge.implicitHeight, lines.implicitHeight, tag.implicitHeight)

    implicitWidth: badge.implicitWidth + 3 * spacing + lines.naturalWidth + gap + tag.implicitWidth
    implicitHeight: tallest

    ClipboardBadge {
        id: badge
        objectName: "badge"
        anchors.left: parent.left
        y: Math.ceil((row.band - height) / 2)
        item: row.clip
        size: 26
    }

    Column {
        id: lines
        readonly property real naturalWidth: Math.max(latest.implicitWidth, detail.implicitWidth)
        anchors.left: badge.right
        anchors.leftMargin: row.spacing
        anchors.right: tag.left
        anchors.rightMargin: 2 * row.spacing + row.gap
        y: Math.ceil((row.band - height) / 2)
        spacing: 1

        Text {
            id: latest
            objectName: "latest"
            width: parent.width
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
            id: detail
            objectName: "detail"
            width: parent.width
            text: ClipboardViewRules.detailLineOf(row.clip)
            textFormat: Text.PlainText
            color: Theme.secondaryText
            font.pixelSize: 10
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }

    Rectangle {
        id: tag
        objectName: "tag"
        anchors.right: parent.right
        width: Math.ceil(implicitWidth)
        y: Math.ceil((row.band - height) / 2)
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
