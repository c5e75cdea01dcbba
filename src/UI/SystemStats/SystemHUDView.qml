import QtQuick
import Vorel

// The system HUD: a grid of tiles, one per statistic switched on in the settings, at most four
// to a row, filled from the sampler's latest sample; with none switched on the grid is empty. While it is on screen it counts as one
// viewer of the sampler, so the sampler runs exactly while some HUD shows its figures.
Item {
    id: view

    // The sampler (SystemStatsService): snapshot, cpuHistory, start(), releaseViewer().
    property QtObject stats: null
    // The settings store: the hud... switches.
    property QtObject settings: null

    readonly property var enabledStats: {
        // Every write to the store raises the one change signal that reading a switch
        // subscribes to, so a switch turned off takes its tile away at once.
        if (view.settings)
            void view.settings.hudCPU
        return SystemHUDRules.enabledStats(view.settings)
    }
    readonly property var snapshot: view.stats && view.stats.snapshot ? view.stats.snapshot : ({})
    readonly property var history: view.stats && view.stats.cpuHistory ? view.stats.cpuHistory : []
    readonly property int columns: SystemHUDRules.columnsFor(enabledStats.length)
    readonly property int rows: SystemHUDRules.rowsFor(enabledStats.length)
    readonly property real tileWidth: Math.max(0, (width - SystemHUDRules.spacing * (columns - 1)) / columns)
    readonly property real tileHeight: SystemHUDRules.tileHeightFor(height, rows)

    implicitHeight: rows * 66 + SystemHUDRules.spacing * (rows - 1)

    // The sampler this view counts itself a viewer of, if any.
    property QtObject viewing: null
    property bool alive: false

    function followScreen() {
        const want = alive && visible && stats && typeof stats.start === "function"
                     && typeof stats.releaseViewer === "function" ? stats : null
        if (want === viewing)
            return
        const previous = viewing
        viewing = want
        if (previous)
            previous.releaseViewer()
        if (want)
            want.start()
    }

    onStatsChanged: followScreen()
    onVisibleChanged: followScreen()
    Component.onCompleted: {
        alive = true
        followScreen()
    }
    Component.onDestruction: {
        alive = false
        followScreen()
    }

    Grid {
        objectName: "tiles"
        columns: view.columns
        spacing: SystemHUDRules.spacing

        Repeater {
            model: view.enabledStats

            HUDTile {
                required property string modelData
                required property int index
                objectName: "tile:" + modelData
                width: view.tileWidth
                height: view.tileHeight
                cascadeIndex: index
                tile: SystemHUDRules.tileOf(modelData, view.snapshot)
                history: view.history
            }
        }
    }
}
