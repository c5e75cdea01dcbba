#pragma once

#include "Platform/Scheduler.h"

#include <QObject>
#include <functional>

class ActivityEngine;

// Gives freed heap back to the system once the island has gone quiet: a burst of activity
// leaves the allocator holding pages it no longer needs. Trims once, kQuietSeconds after the
// engine's last change; nothing runs while the island stays at rest.
class QuietHeapTrim : public QObject {
public:
    static constexpr double kQuietSeconds = 5.0;

    // trim defaults to the C library's malloc_trim.
    QuietHeapTrim(ActivityEngine &engine, Scheduler &scheduler, std::function<void()> trim = {});

    // Marks a change now; the trim follows kQuietSeconds after the last one.
    void noteChange();

private:
    void check();

    Scheduler &m_scheduler;
    std::function<void()> m_trim;
    DelayedSlot m_slot;
    qint64 m_lastChangeMs = 0;
};
