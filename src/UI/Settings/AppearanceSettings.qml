import QtQuick
import QtQuick.Controls.Fusion
import Vorel

// The Appearance page: the island's element style, the now-playing accent and glow, and the
// carousel's dots. Every control writes its setting through the page's model.
SettingsForm {
    id: page

    property AppearanceSettingsModel model: null
    property string title

    SettingsSection {
        title: "Elements"
        Control {
            width: parent.width
            topPadding: 6 + 9
            bottomPadding: 6 + 9
            contentItem: Item {
                implicitHeight: cards.implicitHeight
                Row {
                    id: cards
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 14
                    Repeater {
                        model: (page.model?.styles ?? [])
                        StyleChoice {
                            id: styleChoice
                            required property var modelData
                            objectName: "style_" + modelData.value
                            label: modelData.label
                            // Exact: a stored style the island does not know selects no card.
                            isSelected: (page.model?.islandStyle ?? "") === modelData.value
                            onActivated: page.model.islandStyle = modelData.value

                            // One element on the notch-black island.
                            Rectangle {
                                anchors.fill: parent
                                radius: styleChoice.cornerRadius
                                color: "black"
                                Rectangle {
                                    anchors.fill: parent
                                    anchors.leftMargin: 14
                                    anchors.rightMargin: 14
                                    anchors.topMargin: 10
                                    anchors.bottomMargin: 10
                                    radius: 6
                                    gradient: Gradient {
                                        GradientStop { position: 0; color: modelData.top }
                                        GradientStop { position: 1; color: modelData.bottom }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
        SettingsCaptionRow {
            text: "Background of tiles, rows and cards inside the island. The island itself stays notch-black."
        }
    }

    SettingsSection {
        title: "Accent"
        SettingsRow {
            title: "Accent color"
            ComboBox {
                id: accentPicker
                objectName: "accentPicker"
                model: (page.model?.accentItems ?? [])
                textRole: "title"
                valueRole: "value"
                implicitWidth: 200
                currentIndex: (page.model?.accentIndex ?? -1)
                onActivated: index => {
                    page.model.chooseAccentItem(index)
                    currentIndex = Qt.binding(() => (page.model?.accentIndex ?? -1))
                }
            }
        }
        SettingsRow {
            Row {
                spacing: 10
                Repeater {
                    model: (page.model?.swatches ?? [])
                    Rectangle {
                        required property var modelData
                        readonly property bool chosen: (page.model?.accentMode ?? "") === modelData.name
                        objectName: "swatch_" + modelData.name
                        width: 18
                        height: 18
                        radius: 9
                        color: modelData.color
                        border.width: 2
                        border.color: chosen ? accentPicker.palette.highlight : Qt.rgba(0, 0, 0, 0.15)
                        Accessible.role: Accessible.RadioButton
                        Accessible.name: modelData.name
                        Accessible.checked: chosen
                        TapHandler {
                            onTapped: page.model.accentMode = parent.modelData.name
                        }
                    }
                }
            }
        }
        SettingsToggleRow {
            objectName: "artworkGlow"
            title: "Artwork glow"
            on: (page.model?.artworkGlow ?? false)
            onToggled: checked => page.model.artworkGlow = checked
        }
    }

    SettingsSection {
        title: "Carousel"
        SettingsToggleRow {
            objectName: "showCarouselDots"
            title: "Activity dots"
            description: "Shows which activity is focused when several are live."
            on: (page.model?.showCarouselDots ?? false)
            onToggled: checked => page.model.showCarouselDots = checked
        }
    }
}
