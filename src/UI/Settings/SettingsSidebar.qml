import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Vorel

// The settings window's list of pages, grouped by section. A click selects a page; with the
// list focused, the up and down arrows move the selection.
Control {
    id: sidebar

    property SettingsWindowModel model: null

    focusPolicy: Qt.StrongFocus
    Keys.onUpPressed: if (sidebar.model) sidebar.model.selectPrevious()
    Keys.onDownPressed: if (sidebar.model) sidebar.model.selectNext()

    background: Rectangle {
        color: Qt.tint(sidebar.palette.window,
                       Qt.rgba(sidebar.palette.windowText.r, sidebar.palette.windowText.g,
                               sidebar.palette.windowText.b, 0.035))
    }

    contentItem: Flickable {
        contentHeight: list.implicitHeight + 20
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: list
            x: 10
            y: 12
            width: parent.width - 20
            spacing: 2

            Repeater {
                model: sidebar.model?.sections ?? []

                Column {
                    required property var modelData
                    required property int index
                    width: list.width
                    spacing: 2
                    topPadding: index === 0 ? 0 : 10

                    Label {
                        text: modelData.title
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        opacity: 0.5
                        leftPadding: 8
                        bottomPadding: 2
                    }

                    Repeater {
                        model: modelData.tabs

                        ItemDelegate {
                            id: entry
                            required property var modelData
                            readonly property bool selected: sidebar.model?.selection === modelData.id
                            objectName: "sidebar_" + modelData.id
                            width: list.width
                            height: 30
                            padding: 4
                            leftPadding: 6
                            focusPolicy: Qt.NoFocus
                            highlighted: selected
                            Accessible.name: modelData.title
                            onClicked: {
                                sidebar.forceActiveFocus()
                                sidebar.model.selection = modelData.id
                            }

                            background: Rectangle {
                                radius: 6
                                color: entry.selected ? sidebar.palette.highlight
                                     : entry.hovered ? Qt.rgba(sidebar.palette.windowText.r,
                                                               sidebar.palette.windowText.g,
                                                               sidebar.palette.windowText.b, 0.06)
                                     : "transparent"
                            }

                            contentItem: RowLayout {
                                spacing: 8
                                SettingsIconTile {
                                    symbol: entry.modelData.icon
                                    tint: entry.modelData.tint
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: entry.modelData.title
                                    textFormat: Text.PlainText
                                    font.pixelSize: 13
                                    elide: Text.ElideRight
                                    color: entry.selected ? sidebar.palette.highlightedText
                                                          : sidebar.palette.windowText
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
