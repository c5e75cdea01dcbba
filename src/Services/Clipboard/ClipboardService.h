#pragma once

#include "Platform/Scheduler.h"

#include <QObject>

// The clipboard history service. For now it owns the pasteboard watch and nothing else: the
// reading, classifying and history come with the clipboard feature.
class ClipboardService : public QObject {
    Q_OBJECT
public:
    explicit ClipboardService(Scheduler &scheduler);
    static ClipboardService &shared();

    // Starts the pasteboard watch: one poll every 0.5 s. Starting again replaces the watch.
    void start();
    // Ends the watch.
    void stopWatching();
    bool isWatching() const { return m_timer.isActive(); }

private:
    void poll();

    RepeatingTimer m_timer;
};
