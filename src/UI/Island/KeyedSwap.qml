import QtQuick
import Vorel

// Shows one item for the current key of `payload`. When the key changes, the item on show
// leaves with its exit animation and is destroyed, and a new item, made afresh so that any
// state of its own starts again, enters with its enter animation. While the key stays, each new
// `payload` is handed to the item on show in place; a leaving item keeps the payload it had.
//
// Everything a change needs comes with the one `payload` value ({ key, ... }), so the key, the
// view and the animation can never be read out of step: `componentFor(payload)` gives the
// view to make and `styleFor(oldKey, payload)` how the change animates. Each item made gets the
// payload in its `swapPayload` property (declare `property var swapPayload` on the component's
// root; the name keeps clear of the views' own properties) and fills this item.
Item {
    id: swap

    property var payload: ({ key: "" })
    property var componentFor: function (payload) { return null }
    // Returns any of: enter ("none", "fade", "push", "drop": fades in while moving down from the
    // top edge), exit ("none", "fade", "push": out at the edge opposite pushEdge),
    // enterDuration, enterDelay, enterEasing, exitDuration, exitEasing, pushEdge ("leading",
    // "trailing", "top", "bottom": where a pushed item comes in from), pushSpring.
    property var styleFor: function (oldKey, payload) { return {} }
    // Whether the first item (made when the swap itself is made) runs its enter animation.
    property bool animateFirst: false

    readonly property Item current: d.current
    readonly property string currentKey: d.currentKey
    // How many leaving items are still on screen.
    readonly property int leavingCount: d.leaving

    QtObject {
        id: d
        property Item current: null
        property string currentKey: ""
        property bool made: false
        property int leaving: 0
        // Items pushed out by the last push, still on screen beside the item coming in.
        property var pushedOut: []
        // Items on their way in by a push, with the spring that moves them.
        property var pushes: []
        // Items fading out, with their fades.
        property var fading: []
    }

    function keyOf(p) { return p && p.key !== undefined ? String(p.key) : "" }

    function styleOf(oldKey, p) {
        const s = Object.assign({
            enter: "fade", exit: "fade", enterDuration: 180, enterDelay: 0,
            enterEasing: Easing.OutQuad, exitDuration: 180, exitEasing: Easing.OutQuad,
            pushEdge: "leading", pushSpring: Theme.carouselSpring
        }, swap.styleFor(oldKey, p) || {})
        return s
    }

    onPayloadChanged: {
        if (!d.made)
            return
        if (keyOf(swap.payload) !== d.currentKey)
            swap.replace(true)
        else if (d.current)
            d.current.swapPayload = swap.payload
    }
    Component.onCompleted: {
        d.made = true
        swap.replace(swap.animateFirst)
    }
    Component.onDestruction: d.made = false

    function offset(edge) {
        switch (edge) {
        case "leading": return Qt.point(-swap.width, 0)
        case "trailing": return Qt.point(swap.width, 0)
        case "top": return Qt.point(0, -swap.height)
        case "bottom": return Qt.point(0, swap.height)
        }
        return Qt.point(0, 0)
    }

    function replace(animated) {
        const style = swap.styleOf(d.currentKey, swap.payload)
        const old = d.current
        d.current = null
        d.currentKey = keyOf(swap.payload)
        const component = swap.componentFor(swap.payload)
        const item = component ? component.createObject(swap, { swapPayload: swap.payload }) : null
        if (item) {
            item.width = Qt.binding(() => swap.width)
            item.height = Qt.binding(() => swap.height)
            d.current = item
        }
        if (animated && item && old && style.enter === "push" && style.exit === "push") {
            swap.push(old, item, style)
            return
        }
        // Items pushed out beside the one now leaving go with it at once.
        for (const gone of d.pushedOut)
            gone.destroy()
        d.leaving -= d.pushedOut.length
        d.pushedOut = []
        if (old)
            swap.leave(old, animated, style)
        if (item && animated)
            swap.enter(item, style)
    }

    // The old item and the new one move as one strip: one spring moves the new item in from
    // pushEdge, and the old one stays glued to its far side, whatever size the swap takes
    // meanwhile, until the new one has settled; then the old one is gone.
    function push(old, item, style) {
        const from = swap.offset(style.pushEdge)
        const ux = from.x === 0 ? 0 : (from.x < 0 ? -1 : 1)
        const uy = from.y === 0 ? 0 : (from.y < 0 ? -1 : 1)
        // An item still on its way in leaves from where it is now, without a jump.
        const running = d.pushes.filter(e => e.item === old)
        for (const e of running) {
            e.spring.stop()
            e.spring.destroy()
        }
        d.pushes = d.pushes.filter(e => e.item !== old)
        const startX = old.x + ux * swap.width
        const startY = old.y + uy * swap.height
        // A strip still leaving from an earlier push is out of sight by now.
        for (const gone of d.pushedOut)
            gone.destroy()
        d.leaving -= d.pushedOut.length
        d.pushedOut = [old]
        d.leaving += 1
        old.width = old.width
        old.height = old.height
        old.enabled = false
        old.z = -1
        old.x = Qt.binding(() => item.x - ux * swap.width)
        old.y = Qt.binding(() => item.y - uy * swap.height)
        item.x = startX
        item.y = startY
        const axis = ux !== 0 ? "x" : "y"
        const spring = springAnimation.createObject(swap, { target: item, property: axis, to: 0,
                                                            preset: style.pushSpring })
        d.pushes = d.pushes.concat([{ item: item, spring: spring }])
        spring.finishedOnce.connect(() => {
            d.pushes = d.pushes.filter(e => e.spring !== spring)
            const i = d.pushedOut.indexOf(old)
            if (i >= 0) {
                d.pushedOut.splice(i, 1)
                d.leaving -= 1
                old.destroy()
            }
        })
        spring.start()
    }

    function enter(item, style) {
        switch (style.enter) {
        case "fade":
        case "drop": {
            item.opacity = 0
            const fade = fadeAnimation.createObject(swap, {
                target: item, to: 1, duration: style.enterDuration, delay: style.enterDelay,
                easingType: style.enterEasing })
            if (style.enter === "drop") {
                item.y = -Math.min(12, swap.height / 3)
                slideAnimation.createObject(swap, {
                    target: item, property: "y", to: 0, duration: style.enterDuration,
                    delay: style.enterDelay, easingType: style.enterEasing }).start()
            }
            fade.start()
            break
        }
        case "push": {
            const from = swap.offset(style.pushEdge)
            item.x = from.x
            item.y = from.y
            springAnimation.createObject(swap, { target: item, property: "x", to: 0, preset: style.pushSpring }).start()
            springAnimation.createObject(swap, { target: item, property: "y", to: 0, preset: style.pushSpring }).start()
            break
        }
        }
    }

    function leave(item, animated, style) {
        // A leaving item no longer follows the swap's size or payload and takes no input.
        item.width = item.width
        item.height = item.height
        item.enabled = false
        item.z = -1
        if (!animated || style.exit === "none" || (style.exit === "fade" && style.exitDuration <= 0)) {
            item.destroy()
            return
        }
        // Only the latest item fades out: one still fading from an earlier change lies under
        // it and the item coming in, so it goes at once. A burst of changes never piles up
        // items and their bindings.
        for (const f of d.fading) {
            f.fade.stop()
            f.fade.destroy()
            f.item.destroy()
        }
        d.leaving -= d.fading.length
        d.fading = []
        d.leaving += 1
        let done = () => { d.leaving -= 1; item.destroy() }
        if (style.exit === "push") {
            // Out at the edge opposite the one the new item comes in from.
            const to = swap.offset(style.pushEdge)
            const sx = springAnimation.createObject(swap, { target: item, property: "x", to: -to.x, preset: style.pushSpring })
            const sy = springAnimation.createObject(swap, { target: item, property: "y", to: -to.y, preset: style.pushSpring })
            sx.finishedOnce.connect(done)
            sx.start()
            sy.start()
            return
        }
        const fade = fadeAnimation.createObject(swap, {
            target: item, to: 0, duration: style.exitDuration, delay: 0,
            easingType: style.exitEasing })
        d.fading = d.fading.concat([{ item: item, fade: fade }])
        fade.finishedOnce.connect(() => {
            d.fading = d.fading.filter(f => f.fade !== fade)
            done()
        })
        fade.start()
    }

    Component {
        id: fadeAnimation
        SequentialAnimation {
            id: seq
            property Item target
            property real to
            property int duration
            property int delay
            property int easingType: Easing.OutQuad
            signal finishedOnce()
            PauseAnimation { duration: seq.delay }
            NumberAnimation {
                target: seq.target
                property: "opacity"
                to: seq.to
                duration: seq.duration
                easing.type: seq.easingType
            }
            onFinished: { seq.finishedOnce(); seq.destroy() }
        }
    }

    Component {
        id: slideAnimation
        SequentialAnimation {
            id: slide
            property Item target
            property string property
            property real to
            property int duration
            property int delay
            property int easingType: Easing.OutQuad
            PauseAnimation { duration: slide.delay }
            NumberAnimation {
                target: slide.target
                property: slide.property
                to: slide.to
                duration: slide.duration
                easing.type: slide.easingType
            }
            onFinished: slide.destroy()
        }
    }

    Component {
        id: springAnimation
        IslandSpringAnimation {
            id: spring
            signal finishedOnce()
            onFinished: { spring.finishedOnce(); spring.destroy() }
        }
    }
}
