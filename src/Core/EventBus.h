#pragma once

#include "Core/IslandEvent.h"

#include <QObject>

// The process-wide bus through which every service reports to the island. post() may be
// called from any thread; events are always sent on the main thread: at once when posted
// there, otherwise from a block queued on the main event loop.
class EventBus : public QObject {
    Q_OBJECT
public:
    static EventBus &shared();

    // Test buses live on the thread that made them, which must run an event loop.
    EventBus();

    void post(const IslandEvent &event);

Q_SIGNALS:
    // Keeps no history: a subscriber sees only events sent after it connected.
    void events(const IslandEvent &event);
};
