import QtQuick
import QtQuick.Layouts
import Vorel

// The expanded weather card: the current conditions large with the day's figures beside
// them, then a strip of the next hours when the forecast has any. Without a forecast it shows
// the placeholder row. It fills the width it is given and sits at the top of its box.
Item {
    id: view

    // The weather payload (WeatherPayload): { hasForecast, place, code, isDay, temperature, unit, apparent,
    // high, low, humidity, wind, windUnit, precipitationChance, timeZone, hourly: [...] }
    property var info: null
    // The weather service, whose status the placeholder shows.
    property QtObject service: null
    readonly property var shown: WeatherViewRules.presentation(info)
    readonly property bool hasForecast: shown.hasForecast === true
    readonly property var hours: hasForecast ? shown.hours : []
    readonly property var days: hasForecast ? shown.days : []

    implicitHeight: hasForecast ? card.implicitHeight : placeholder.implicitHeight

    WeatherPlaceholderRow {
        id: placeholder
        objectName: "placeholder"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        visible: !view.hasForecast
        service: view.service
    }

    Column {
        id: card
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        visible: view.hasForecast
        spacing: 9

        RowLayout {
            objectName: "current"
            width: parent.width
            spacing: 12

            CascadeIn { index: 0 }

            Item {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 38
                Layout.preferredHeight: 38
                SymbolIcon {
                    objectName: "symbol"
                    anchors.centerIn: parent
                    name: view.hasForecast ? view.shown.symbol : ""
                    size: 30
                    color: view.hasForecast ? view.shown.symbolColor : "white"
                }
            }

            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                spacing: 0

                Row {
                    NumericText {
                        id: temperature
                        objectName: "temperature"
                        text: view.hasForecast ? view.shown.temperature : ""
                        color: "white"
                        font.pixelSize: 30
                        font.bold: true
                    }
                    Text {
                        objectName: "unit"
                        anchors.bottom: temperature.bottom
                        anchors.bottomMargin: 5
                        text: view.hasForecast ? view.shown.unit : ""
                        textFormat: Text.PlainText
                        color: Theme.secondaryText
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                    }
                }

                Text {
                    objectName: "feels"
                    Layout.fillWidth: true
                    text: view.hasForecast ? view.shown.feels : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.secondaryText
                    font.pointSize: 7.875  // 10.5 px at 96 dpi
                    font.weight: Font.Medium
                }
            }

            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                // A spacer of at least 6 and the row's spacing again before the figures.
                Layout.leftMargin: 6 + 12
                spacing: 3

                Row {
                    Layout.alignment: Qt.AlignRight
                    spacing: 5
                    WeatherMetric {
                        objectName: "high"
                        symbol: "arrow.up"
                        text: view.hasForecast ? view.shown.high : ""
                    }
                    WeatherMetric {
                        objectName: "low"
                        symbol: "arrow.down"
                        text: view.hasForecast ? view.shown.low : ""
                    }
                }
                Row {
                    Layout.alignment: Qt.AlignRight
                    spacing: 5
                    WeatherMetric {
                        objectName: "humidity"
                        symbol: "humidity.fill"
                        text: view.hasForecast ? view.shown.humidity : ""
                    }
                    WeatherMetric {
                        objectName: "wind"
                        symbol: "wind"
                        text: view.hasForecast ? view.shown.wind : ""
                    }
                }
                WeatherMetric {
                    objectName: "precipitation"
                    Layout.alignment: Qt.AlignRight
                    visible: view.hasForecast && view.shown.showsPrecipitation === true
                    symbol: "umbrella.fill"
                    text: view.hasForecast ? view.shown.precipitation : ""
                }
            }
        }

        Item {
            objectName: "hours"
            width: parent.width
            height: hourRow.implicitHeight + 12
            visible: view.hours.length > 0

            CascadeIn { index: 1 }

            ElementBackground {
                anchors.fill: parent
                radius: 9
            }

            Row {
                id: hourRow
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width

                Repeater {
                    model: view.hours

                    Column {
                        objectName: "hourCell"
                        required property var modelData
                        width: hourRow.width / Math.max(1, view.hours.length)
                        spacing: 3

                        Text {
                            objectName: "hourLabel"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: modelData.label
                            textFormat: Text.PlainText
                            color: Theme.secondaryText
                            font.pointSize: 6.375  // 8.5 px at 96 dpi
                            font.weight: Font.DemiBold
                        }
                        SymbolIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            height: 15
                            name: modelData.symbol
                            size: 12
                            color: modelData.symbolColor
                        }
                        Text {
                            objectName: "hourTemperature"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: modelData.temperature
                            textFormat: Text.PlainText
                            color: "white"
                            font.pixelSize: 10
                            font.bold: true
                        }
                    }
                }
            }
        }

        Row {
            objectName: "days"
            width: parent.width
            spacing: 5
            visible: view.days.length > 0

            CascadeIn { index: 2 }

            Repeater {
                model: view.days

                Item {
                    objectName: "dayTile"
                    required property var modelData
                    width: (parent.width - 5 * Math.max(0, view.days.length - 1)) / Math.max(1, view.days.length)
                    height: 22

                    ElementBackground {
                        anchors.fill: parent
                        radius: 7
                    }

                    Row {
                        anchors.centerIn: parent
                        spacing: 5

                        Text {
                            objectName: "dayLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData.label
                            textFormat: Text.PlainText
                            color: Theme.secondaryText
                            font.pixelSize: 9
                            font.bold: true
                        }
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: modelData.symbol
                            size: 9
                            color: modelData.symbolColor
                        }
                        Text {
                            objectName: "dayHigh"
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData.high
                            textFormat: Text.PlainText
                            color: "white"
                            font.pointSize: 7.125  // 9.5 px at 96 dpi
                            font.bold: true
                        }
                    }
                }
            }
        }
    }
}
