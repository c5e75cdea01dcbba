#pragma once

#include "Core/IslandEvent.h"

#include <QMutex>
#include <QObject>
#include <vector>

// The process-wide bus through which every service reports to the island. post() may be
// called from any thread; events are always sent on the main thread: at once when posted
// there, otherwise in posting order from one block queued on the main event loop, which
// sends every event posted off the main thread since the last such block.
class EventBus : public QObject {
    Q_OBJECT
public:
    static EventBus &shared();

    // Test buses live on the thread that made them, which must run an event loop.
    EventBus();

    void post(const IslandEvent &event);

    // True while the bus sends events that were posted on another thread: those have already
    // waited one event-loop turn, so a subscriber that defers its handling by a turn can take
    // them at once.
    bool isSendingDeferred() const { return m_sendingDeferred; }

Q_SIGNALS:
    // Keeps no history: a subscriber sees only events sent after it connected.
    void events(const IslandEvent &event);

private:
    void sendPending();

    QMutex m_mutex;
    std::vector<IslandEvent> m_pending;  // guarded by m_mutex
    bool m_sendingDeferred = false;      // main thread only
};
