import QtQuick
import Vorel

// The weather activity's medium row: the sky's symbol, the temperature with its unit, the
// condition and place, and the day's high and low. Without a forecast it shows the
// placeholder row. The caller gives it its width and side padding.
Item {
    id: view

    // The weather payload (WeatherPayload): { hasForecast, place, code, isDay, temperature, unit, high, low, ... }
    property var info: null
    // The weather service, whose status the placeholder shows.
    property QtObject service: null
    readonly property var shown: WeatherViewRules.presentation(info)
    readonly property bool hasForecast: shown.hasForecast === true

    implicitHeight: hasForecast ? forecastRow.implicitHeight : placeholder.implicitHeight

    WeatherPlaceholderRow {
        id: placeholder
        objectName: "placeholder"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: !view.hasForecast
        service: view.service
    }

    Item {
        id: forecastRow
        objectName: "forecast"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: view.hasForecast
        // The row's spacing of 10 on each side of a spacer of at least 6 keeps the text 26
        // from the high and low.
        implicitWidth: symbol.width + 10 + Math.max(temperature.implicitWidth, subtitle.implicitWidth) + 26
                       + highLow.implicitWidth
        implicitHeight: Math.max(symbol.implicitHeight, lines.implicitHeight, highLow.implicitHeight)
        height: implicitHeight

        SymbolIcon {
            id: symbol
            objectName: "symbol"
            anchors.left: parent.left
            y: Math.ceil((parent.height - height) / 2)
            width: 22
            name: view.hasForecast ? view.shown.symbol : ""
            size: 16
            color: view.hasForecast ? view.shown.symbolColor : "white"
        }

        Column {
            id: lines
            anchors.left: symbol.right
            anchors.leftMargin: 10
            anchors.right: highLow.left
            anchors.rightMargin: 26
            y: Math.ceil((parent.height - height) / 2)
            spacing: 1

            NumericText {
                id: temperature
                objectName: "temperature"
                text: view.hasForecast ? view.shown.temperatureWithUnit : ""
                color: "white"
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }

            Text {
                id: subtitle
                objectName: "subtitle"
                width: parent.width
                text: view.hasForecast ? view.shown.subtitle : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.secondaryText
                font.pixelSize: 10
            }
        }

        Row {
            id: highLow
            objectName: "highLow"
            anchors.right: parent.right
            width: Math.ceil(implicitWidth)
            y: Math.ceil((parent.height - height) / 2)
            spacing: 4

            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "arrow.up"
                size: 7
                color: Theme.secondaryText
            }
            Text {
                objectName: "high"
                anchors.verticalCenter: parent.verticalCenter
                text: view.hasForecast ? view.shown.high : ""
                textFormat: Text.PlainText
                color: Theme.secondaryText
                font.pixelSize: 10
                font.weight: Font.DemiBold
            }
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 2
                name: "arrow.down"
                size: 7
                color: Theme.secondaryText
            }
            Text {
                objectName: "low"
                anchors.verticalCenter: parent.verticalCenter
                text: view.hasForecast ? view.shown.low : ""
                textFormat: Text.PlainText
                color: Theme.secondaryText
                font.pixelSize: 10
                font.weight: Font.DemiBold
            }
        }
    }
}
