import QtQuick
import QtQuick.Layouts
import Vorel

// One copied item in the clipboard browser: its badge, title and subtitle on a tile.
Rectangle {
    id: card

    // A history entry map: { id, kind, title, subtitle?, color?, thumbnail? }.
    property var entry: ({})
    readonly property var source: entry && typeof entry === "object" ? entry : ({})

    implicitWidth: 104
    implicitHeight: 96
    radius: 12
    gradient: Gradient {
        GradientStop { position: 0; color: Theme.elementBackground.top }
        GradientStop { position: 1; color: Theme.elementBackground.bottom }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 9
        spacing: 3

        ClipboardBadge {
            item: card.source
            size: 22
        }
        Item { Layout.fillHeight: true }
        Text {
            objectName: "cardTitle"
            Layout.fillWidth: true
            text: ClipboardViewRules.titleOf(card.source)
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 11
            font.weight: Font.DemiBold
            font.family: ClipboardViewRules.fontFamilyOf(card.source)
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Text {
            Layout.fillWidth: true
            text: ClipboardViewRules.entrySubtitleOf(card.source)
            textFormat: Text.PlainText
            color: Theme.secondaryText
            font.pixelSize: 9
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }
}
