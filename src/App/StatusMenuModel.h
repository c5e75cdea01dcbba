#pragma once

#include "App/MenuItem.h"

#include <QList>

// The status item's menu, built anew from the current state each time it opens.
class StatusMenuModel {
public:
    struct State {
        QString version;
        bool islandHidden = false;
        bool canCheckForUpdates = false;
    };

    static QList<MenuItem> build(const State &state);
};
