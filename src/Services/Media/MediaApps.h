#pragma once

#include <QList>
#include <QString>

// A browser whose tabs the reader probes for media, in the order the reader asks them.
struct BrowserApp {
    QString bundleID;
    QString appName;  // the name a script addresses the application by
    bool isSafari = false;  // Safari speaks its own dialect of the tab scripts

    friend bool operator==(const BrowserApp &, const BrowserApp &) = default;
};

// A music player commanded by one-line scripts.
struct PlayerApp {
    QString bundleID;
    QString name;

    friend bool operator==(const PlayerApp &, const PlayerApp &) = default;
};

namespace MediaApps {

const PlayerApp &spotify();
const PlayerApp &music();

// Chrome, Brave, Edge, Safari: the order in which browsers are probed.
const QList<BrowserApp> &browsers();

} // namespace MediaApps
