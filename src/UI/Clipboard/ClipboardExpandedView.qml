import QtQuick
import QtQuick.Layouts
import Vorel

// The clipboard browser: chips that filter the history by category, a pager over pages of
// five, and the page's copies as cards (or a short text when there is nothing to show).
// `category` and `page` are the view's own state: a new view opens on all copies and the
// first page. The rules live in ClipboardBrowserRules; the cards copy and delete.
ColumnLayout {
    id: view

    // The clipboard service; its `history` lists the copies (ClipboardEntry values), newest first.
    property QtObject service: null
    property string category: "all"
    property int page: 0

    readonly property var history: ClipboardBrowserRules.historyOf(service ? service.history : undefined)
    readonly property var categories: ClipboardBrowserRules.categoriesOf(history)
    readonly property var entries: ClipboardBrowserRules.filteredOf(history, category)
    readonly property int pageCount: ClipboardBrowserRules.pageCountOf(entries.length)
    readonly property int shownPage: ClipboardBrowserRules.currentPageOf(page, entries.length)
    readonly property var pageEntries: ClipboardBrowserRules.pageEntriesOf(entries, page)
    // The page's cards by entry id: a card whose entry stays on the page keeps its state.
    readonly property ClipboardPageModel pageModel: ClipboardPageModel { entries: view.pageEntries }
    // The number of copies as last seen. Only a change of it that the service announces
    // resets the view: not the service arriving, and not a copy at the history limit that
    // drops the oldest one.
    property int seenCount: 0

    function countNow() {
        return ClipboardBrowserRules.historyOf(service ? service.history : undefined).length
    }

    // A new copy (or a removed one) brings the newest copy into view.
    Connections {
        target: view.service
        ignoreUnknownSignals: true
        function onHistoryChanged() {
            const count = view.countNow()
            if (count === view.seenCount)
                return
            view.seenCount = count
            view.category = ClipboardBrowserRules.categoryAfterChangeOf(view.category, view.service.history)
            view.page = 0
        }
    }
    onServiceChanged: seenCount = countNow()
    onCategoryChanged: page = 0
    Component.onCompleted: {
        seenCount = countNow()
        page = 0
    }

    spacing: 7

    // A step of the pager: a chevron that goes to `target`, dimmed while it cannot.
    component PageStep: Item {
        id: step
        property string symbol
        property int target

        width: 16
        height: 20

        SymbolIcon {
            anchors.centerIn: parent
            name: step.symbol
            size: 9
            font.weight: Font.Bold
            color: Qt.rgba(1, 1, 1, step.enabled ? 0.85 : 0.2)
        }
        MouseArea {
            anchors.fill: parent
            onClicked: view.page = step.target
        }
    }

    RowLayout {
        objectName: "header"
        visible: view.categories.length >= 2 || view.pageCount >= 2
        Layout.fillWidth: true
        Layout.preferredHeight: 20
        spacing: 6

        Row {
            visible: view.categories.length >= 2
            spacing: 5

            Repeater {
                model: view.categories

                Rectangle {
                    id: chip
                    required property string modelData
                    readonly property bool selected: modelData === view.category
                    // 0 unselected, 1 selected; springs when the category changes.
                    property real selection: selected ? 1 : 0
                    readonly property color foreground: Qt.rgba(1 - selection, 1 - selection, 1 - selection,
                                                                0.75 + 0.25 * selection)

                    objectName: "chip:" + modelData
                    width: chipLabel.implicitWidth + 16
                    height: 20
                    radius: height / 2
                    color: Qt.rgba(1, 1, 1, 0.08 + 0.84 * selection)

                    Behavior on selection { IslandSpringAnimation { preset: Theme.microSpring; epsilon: 0.005 } }

                    Row {
                        id: chipLabel
                        anchors.centerIn: parent
                        spacing: 3.5

                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: name.length > 0
                            name: ClipboardBrowserRules.iconOf(chip.modelData)
                            size: 8
                            font.weight: Font.Bold
                            color: chip.foreground
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: ClipboardBrowserRules.titleOf(chip.modelData)
                            textFormat: Text.PlainText
                            color: chip.foreground
                            font.pixelSize: 10
                            font.weight: Font.DemiBold
                        }
                    }

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: view.category = chip.modelData
                    }
                }
            }
        }

        Item { Layout.fillWidth: true; Layout.minimumWidth: 4 }

        Rectangle {
            objectName: "pager"
            visible: view.pageCount >= 2
            implicitWidth: pagerRow.implicitWidth + 8
            implicitHeight: 20
            radius: height / 2
            color: Qt.rgba(1, 1, 1, 0.08)

            Row {
                id: pagerRow
                anchors.centerIn: parent
                spacing: 2

                PageStep {
                    objectName: "pageBack"
                    symbol: "chevron.left"
                    enabled: view.shownPage > 0
                    target: view.shownPage - 1
                }
                Text {
                    objectName: "pageText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: ClipboardBrowserRules.pageTextOf(view.page, view.entries.length)
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.7)
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                    font.family: ClipboardCardRules.fixedFamily()
                }
                PageStep {
                    objectName: "pageForward"
                    symbol: "chevron.right"
                    enabled: view.shownPage < view.pageCount - 1
                    target: view.shownPage + 1
                }
            }
        }
    }

    Item {
        objectName: "emptyState"
        visible: view.entries.length === 0
        Layout.fillWidth: true
        Layout.preferredHeight: 96

        Column {
            anchors.centerIn: parent
            spacing: 5

            SymbolIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: ClipboardBrowserRules.emptySymbolOf(view.category)
                size: 17
                color: Qt.rgba(1, 1, 1, 0.25)
            }
            Text {
                objectName: "emptyText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: ClipboardBrowserRules.emptyTextOf(view.category)
                textFormat: Text.PlainText
                color: Theme.secondaryText
                font.pixelSize: 11
            }
        }
    }

    Row {
        objectName: "cards"
        visible: view.entries.length > 0
        Layout.preferredHeight: 96
        spacing: 8

        // Cards that stay slide to their new places; new ones enter with the cascade.
        // Each ends exactly on its place, not within the spring's epsilon of it: a caption
        // left a fraction of a pixel off draws its capitals unevenly.
        move: Transition {
            SequentialAnimation {
                IslandSpringAnimation { properties: "x"; preset: Theme.microSpring }
                PropertyAction { properties: "x" }
            }
        }

        Repeater {
            model: view.pageModel

            ClipboardCard {
                objectName: "clipboardCard"
                entry: model.entry
                service: view.service
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined

                CascadeIn { index: model.index }
            }
        }
    }

    Item { Layout.fillHeight: true }
}
