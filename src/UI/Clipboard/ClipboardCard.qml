import QtQuick
import Vorel

// One copied item in the clipboard browser: a face that suits its kind over a caption with the
// kind and its age. A click writes the entry back and shows "Copied" for a second; while the
// pointer rests on the card a bar offers the kind's actions and delete. Every text, colour and
// action comes from ClipboardCardRules; the service does the writing.
Item {
    id: card

    // A ClipboardEntry value from the service's history.
    property var entry
    // The clipboard service the card writes back through; without one the card only shows.
    property QtObject service: null

    property bool hovering: hover.hovered
    property bool copied: false
    // The outcome of the card's last action, told on the badge for a moment:
    // { text, symbol, failed } (ClipboardCardRules.outcomeOf), or null.
    property var outcome: null
    // The notation a colour card shows and copies: 0 hexadecimal, 1 RGB, 2 HSL.
    property int notation: 0

    readonly property string face: ClipboardCardRules.faceOf(entry)
    // While the hover bar shows, from the moment it starts to fade in until it has faded out,
    // the face lays itself out around the bar: { row, hint, mark, lines }.
    readonly property bool barShown: actionBar.visible
    readonly property var barLayout: ClipboardCardRules.hoverLayoutOf(entry)
    readonly property string entryId: entry && entry.id !== undefined ? entry.id : ""

    // After each click-to-copy.
    signal wroteBack()

    function copy() {
        if (service)
            service.copyToPasteboard(entryId)
        copied = true
        wroteBack()
        // Every click schedules its own reset and none is cancelled: a second click within the
        // second ends with the first one's reset.
        resetCopied.createObject(card).start()
    }

    function runAction(action) {
        if (!service)
            return
        let succeeded = true
        switch (action) {
        case "save":
            succeeded = service.saveImage(entryId)
            break
        case "open":
            service.open(entryId)
            break
        case "cycleColor":
            notation = ClipboardCardRules.nextNotationOf(notation)
            service.copyText(ClipboardCardRules.colorTextOf(entry, notation),
                             ClipboardCardRules.copiedTitleOf(notation),
                             ClipboardCardRules.swatchOf(entry))
            break
        case "copyWithoutTracking":
            service.copyText(ClipboardCardRules.cleanedLinkOf(entry),
                             ClipboardCardRules.withoutTrackingTitleOf(),
                             ClipboardCardRules.withoutTrackingTintOf())
            break
        }
        // The service's toast waits while the island is open: the card tells the result.
        const told = ClipboardCardRules.outcomeOf(action, succeeded, notation)
        if (told) {
            outcome = told
            outcomeReset.restart()
        }
    }

    readonly property real cornerRadius: 10

    width: ClipboardCardRules.cardWidth
    height: ClipboardCardRules.cardHeight
    scale: ClipboardCardRules.scaleOf(hovering)
    Behavior on scale { IslandSpringAnimation { preset: ClipboardCardRules.hoverSpring; epsilon: 0.001 } }

    Component {
        id: resetCopied
        Timer {
            interval: ClipboardCardRules.copiedMs
            onTriggered: {
                card.copied = false
                destroy()
            }
        }
    }

    Timer {
        id: outcomeReset
        interval: ClipboardCardRules.outcomeMs
        onTriggered: card.outcome = null
    }

    // One round button of the hover bar.
    component ActionButton: Rectangle {
        id: button
        property string symbol
        signal activated()

        width: ClipboardCardRules.actionButtonSize
        height: width
        radius: width / 2
        color: Qt.rgba(1, 1, 1, 0.2)

        SymbolIcon {
            anchors.centerIn: parent
            name: button.symbol
            size: 9
            font.weight: Font.Bold
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: button.activated()
        }
    }

    HoverHandler { id: hover }

    MouseArea {
        objectName: "copyArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: card.copy()
    }

    // The face and the caption inside the card's rounded corners. Each fill draws its own
    // corners (a fill of the face or the caption runs a radius further, under a plain clip):
    // a mask would need a shader effect, which the raster renderer does not draw.
    Item {
        id: body
        anchors.fill: parent

        ElementBackground {
            anchors.fill: parent
            radius: card.cornerRadius
        }

        Item {
            id: faceArea
            objectName: "face"
            width: parent.width
            height: ClipboardCardRules.faceHeight
            clip: true

            RoundedImage {
                objectName: "picture"
                width: parent.width
                height: parent.height + card.cornerRadius
                radius: card.cornerRadius
                visible: card.face === "picture"
                image: visible ? card.entry.thumbnail : undefined
            }

            SymbolIcon {
                objectName: "glyph"
                // Centred on the face; under the bar, in the room it leaves.
                readonly property rect box: card.barShown ? card.barLayout.mark
                                                          : Qt.rect(0, 0, faceArea.width, faceArea.height)
                x: box.x + (box.width - width) / 2
                y: box.y + (box.height - height) / 2
                visible: card.face === "glyph"
                name: ClipboardCardRules.symbolOf(card.entry)
                size: 20
                color: ClipboardCardRules.tintOf(card.entry)
            }

            Rectangle {
                objectName: "swatch"
                width: parent.width
                height: parent.height + card.cornerRadius
                radius: card.cornerRadius
                visible: card.face === "swatch"
                color: ClipboardCardRules.swatchOf(card.entry)

                Text {
                    objectName: "colorText"
                    x: 6
                    y: card.barShown ? card.barLayout.lines.y : 0
                    width: parent.width - 12
                    height: card.barShown ? card.barLayout.lines.height : faceArea.height
                    text: ClipboardCardRules.colorTextOf(card.entry, card.notation)
                    textFormat: Text.PlainText
                    color: ClipboardCardRules.readableInkOf(card.entry)
                    font.family: ClipboardCardRules.fixedFamily()
                    font.pixelSize: 11
                    font.weight: Font.Bold
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 8
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }

            // At rest the icon and the name stand centred together; under the bar the icon is
            // smaller, in the corner the buttons leave, and the name keeps to the room below them.
            Item {
                id: fileFace
                objectName: "fileFace"
                anchors.fill: parent
                visible: card.face === "file"

                readonly property real spacing: 5
                readonly property real iconSize: 26
                readonly property real nameTop: fileIcon.visible ? iconSize + spacing : 0
                readonly property real restTop: (height - nameTop - fileName.implicitHeight) / 2

                RoundedImage {
                    id: fileIcon
                    objectName: "fileIcon"
                    x: card.barShown ? card.barLayout.mark.x : (parent.width - width) / 2
                    y: card.barShown ? card.barLayout.mark.y : fileFace.restTop
                    width: card.barShown ? card.barLayout.mark.width : fileFace.iconSize
                    height: width
                    image: card.face === "file" ? card.entry.thumbnail : undefined
                    visible: hasImage
                }
                Text {
                    id: fileName
                    objectName: "fileName"
                    x: card.barShown ? card.barLayout.lines.x : 6
                    y: card.barShown ? card.barLayout.lines.y : fileFace.restTop + fileFace.nameTop
                    width: card.barShown ? card.barLayout.lines.width : parent.width - 12
                    height: card.barShown ? card.barLayout.lines.height : implicitHeight
                    text: card.entry ? card.entry.title : ""
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.85)
                    font.pixelSize: 9
                    font.weight: Font.Medium
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }

            Text {
                objectName: "code"
                // Under the bar, only the lines that fit the room it leaves.
                x: 6
                y: card.barShown ? card.barLayout.lines.y : 6
                width: parent.width - 12
                height: card.barShown ? card.barLayout.lines.height : parent.height - 12
                visible: card.face === "code"
                text: visible ? ClipboardCardRules.codePreviewOf(card.entry) : ""
                textFormat: Text.PlainText
                color: ClipboardCardRules.codeInk()
                font.family: ClipboardCardRules.fixedFamily()
                font.pixelSize: 8
                wrapMode: Text.Wrap
                maximumLineCount: ClipboardCardRules.codeLines()
                elide: Text.ElideRight
            }

            // The kind's symbol in the top leading corner, the title below it; under the bar
            // the title keeps to the room the bar leaves, with as many lines as fit there.
            Item {
                objectName: "textFace"
                anchors.fill: parent
                visible: card.face === "text"

                SymbolIcon {
                    id: kindSymbol
                    objectName: "kindSymbol"
                    x: ClipboardCardRules.textFaceInset
                    y: ClipboardCardRules.textFaceInset
                    name: ClipboardCardRules.symbolOf(card.entry)
                    size: ClipboardCardRules.textFaceSymbolSize
                    font.weight: Font.Bold
                    color: ClipboardCardRules.tintOf(card.entry)
                }
                Text {
                    objectName: "title"
                    x: ClipboardCardRules.textFaceInset
                    y: card.barShown ? card.barLayout.lines.y : kindSymbol.y + kindSymbol.height + 4
                    width: parent.width - 2 * ClipboardCardRules.textFaceInset
                    height: card.barShown ? card.barLayout.lines.height : implicitHeight
                    text: card.entry ? card.entry.title : ""
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.9)
                    font.family: ClipboardCardRules.titleFamilyOf(card.entry)
                    font.pixelSize: ClipboardCardRules.titleSizeOf(card.entry)
                    font.weight: ClipboardCardRules.titleWeightOf(card.entry)
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
            }
        }

        Item {
            objectName: "caption"
            y: ClipboardCardRules.faceHeight
            width: parent.width
            height: card.height - y
            clip: true

            Rectangle {
                y: -card.cornerRadius
                width: parent.width
                height: parent.height + card.cornerRadius
                radius: card.cornerRadius
                color: Qt.rgba(0, 0, 0, 0.35)
            }

            Text {
                objectName: "kindLabel"
                anchors.left: parent.left
                anchors.leftMargin: 7
                anchors.verticalCenter: parent.verticalCenter
                text: ClipboardCardRules.captionOf(card.entry)
                textFormat: Text.PlainText
                color: ClipboardCardRules.tintOf(card.entry)
                font.pixelSize: 8
                font.weight: Font.ExtraBold
            }
            Text {
                objectName: "age"
                anchors.right: parent.right
                anchors.rightMargin: 7
                anchors.verticalCenter: parent.verticalCenter
                // Read afresh whenever the card is drawn anew; the card runs no clock.
                text: { card.hovering; card.copied; return ClipboardCardRules.ageOf(card.entry) }
                textFormat: Text.PlainText
                color: Theme.secondaryText
                font.pixelSize: 8
            }
        }
    }

    Rectangle {
        objectName: "border"
        anchors.fill: parent
        radius: card.cornerRadius
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, borderOpacity)
        property real borderOpacity: ClipboardCardRules.borderOpacityOf(card.hovering)
        Behavior on borderOpacity { IslandSpringAnimation { preset: ClipboardCardRules.hoverSpring; epsilon: 0.002 } }
    }

    // The hover bar: the kind's actions and delete at the top, the hint just above the caption,
    // where the face leaves them room (ClipboardCardRules.hoverLayoutOf).
    Rectangle {
        id: actionBar
        objectName: "actionBar"
        anchors.fill: parent
        radius: card.cornerRadius
        color: Qt.rgba(0, 0, 0, 0.55)
        opacity: card.hovering ? 1 : 0
        visible: opacity > 0.01
        Behavior on opacity { IslandSpringAnimation { preset: ClipboardCardRules.hoverSpring; epsilon: 0.005 } }

        // Centred, but clear of the face's mark in the corner.
        Row {
            objectName: "actionRow"
            x: card.barLayout.row.x
            y: card.barLayout.row.y
            spacing: ClipboardCardRules.actionSpacing

            Repeater {
                model: ClipboardCardRules.actionsOf(card.entry)

                ActionButton {
                    required property string modelData
                    objectName: "action:" + modelData
                    symbol: ClipboardCardRules.actionSymbolOf(card.entry, modelData)
                    onActivated: card.runAction(modelData)
                }
            }
            ActionButton {
                objectName: "action:delete"
                symbol: "trash"
                onActivated: if (card.service) card.service.remove(card.entryId)
            }
        }

        // Over the face, just above the caption: the caption's kind and age stay readable.
        Text {
            objectName: "copyHint"
            // Out of the way while the badge tells something: the two texts would cross.
            visible: !card.copied && !card.outcome
            x: card.barLayout.hint.x
            y: card.barLayout.hint.y
            width: card.barLayout.hint.width
            height: card.barLayout.hint.height
            text: qsTr("Click to copy")
            textFormat: Text.PlainText
            color: Qt.rgba(1, 1, 1, 0.75)
            font.pixelSize: 8
            font.weight: Font.DemiBold
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 6
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            maximumLineCount: 1
        }
    }

    Rectangle {
        id: badge
        objectName: "copiedBadge"
        anchors.fill: parent
        radius: card.cornerRadius
        color: Qt.rgba(0, 0, 0, 0.6)
        opacity: card.copied || card.outcome ? 1 : 0
        visible: opacity > 0.01
        Behavior on opacity { IslandSpringAnimation { preset: Theme.microSpring; epsilon: 0.005 } }

        // An action's outcome, else the click's "Copied"; a failure in orange.
        readonly property color ink: card.outcome ? card.outcome.ink : "white"

        Column {
            anchors.centerIn: parent
            width: parent.width - 12
            spacing: 3

            SymbolIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: card.outcome ? card.outcome.symbol : "checkmark"
                size: 9
                font.weight: Font.Bold
                color: badge.ink
            }
            Text {
                objectName: "badgeText"
                width: parent.width
                text: card.outcome ? card.outcome.text : qsTr("Copied")
                textFormat: Text.PlainText
                color: badge.ink
                font.pixelSize: 9
                font.weight: Font.Bold
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
            }
        }
    }
}
