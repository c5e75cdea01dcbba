#include "App/QuietHeapTrim.h"

#include "Core/ActivityEngine.h"

#include <malloc.h>

QuietHeapTrim::QuietHeapTrim(ActivityEngine &engine, Scheduler &scheduler,
                             std::function<void()> trim)
    : m_scheduler(scheduler),
      m_trim(trim ? std::move(trim) : [] { ::malloc_trim(0); }),
      m_slot(scheduler)
{
    connect(&engine, &ActivityEngine::activitiesChanged, this, &QuietHeapTrim::noteChange);
    connect(&engine, &ActivityEngine::focusedChanged, this, &QuietHeapTrim::noteChange);
    connect(&engine, &ActivityEngine::toastQueueChanged, this, &QuietHeapTrim::noteChange);
}

void QuietHeapTrim::noteChange()
{
    // A burst costs a clock read per change; the one pending check re-arms itself instead of
    // a timer being restarted on every change.
    m_lastChangeMs = m_scheduler.monotonicMs();
    if (!m_slot.isPending())
        m_slot.schedule(kQuietSeconds, [this] { check(); });
}

void QuietHeapTrim::check()
{
    const double quietFor = static_cast<double>(m_scheduler.monotonicMs() - m_lastChangeMs) / 1000.0;
    if (quietFor < kQuietSeconds) {
        m_slot.schedule(kQuietSeconds - quietFor, [this] { check(); });
        return;
    }
    m_trim();
}
