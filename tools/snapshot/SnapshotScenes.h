#pragma once

#include "Core/IslandState.h"

#include <QList>
#include <QString>
#include <functional>

struct SnapshotRig;

// One picture of the island: what is posted to it, the state it is put in and what its
// content layer shows. To picture a new payload, add a scene to the table in
// SnapshotScenes.cpp.
struct SnapshotScene {
    QString name;  // the PNG's file name, without extension
    IslandState state = IslandState::hidden;
    std::function<void(SnapshotRig &)> setup;  // posts activities and toasts
    // QML for the island's content layer, or empty. `island` is the IslandRootView, so
    // island.engineModel gives the focused payload and the first toast.
    QString content;
    bool hovering = false;
    QString islandStyle = QStringLiteral("black");
    // False draws the island as a desktop without a compositing manager shows it: the window
    // cut to the island's outline, no shadow.
    bool compositing = true;
};

QList<SnapshotScene> snapshotScenes();

// Scenes by feature, each list in a file of its own (SnapshotScenes<Feature>.cpp).
QList<SnapshotScene> compactScenes();
QList<SnapshotScene> mediumScenes();
QList<SnapshotScene> nowPlayingScenes();
QList<SnapshotScene> calendarFocusClipboardScenes();
QList<SnapshotScene> calendarScenes();
QList<SnapshotScene> weatherSystemScenes();
QList<SnapshotScene> contentScenes();
QList<SnapshotScene> clipboardScenes();
QList<SnapshotScene> focusScenes();
QList<SnapshotScene> desktopScenes();
