/*
 * Tasks sit in a map keyed by rising id, with due times in elapsed milliseconds; advance() keeps
 * running the earliest due one.
 */
#include "fakes/ManualScheduler.h"

#include <cmath>

ManualScheduler::ManualScheduler(QDateTime start) : m_start(std::move(start)) {}

QDateTime ManualScheduler::now() const
{
    return m_start.addMSecs(m_elapsedMs);
}

qint64 ManualScheduler::toMs(double seconds)
{
    // Negative, zero and NaN delays become 0, and positive infinity becomes one day.
    if (!std::isfinite(seconds) || seconds <= 0)
        return std::isinf(seconds) && seconds > 0 ? 86'400'000 : 0;
    // Finite delays are capped at one day and rounded to the nearest millisecond: 0.0016 s gives 2
    // ms.
    return static_cast<qint64>(std::llround(std::min(seconds, 86400.0) * 1000.0));
}

Scheduler::TaskId ManualScheduler::schedule(double seconds, std::function<void()> task)
{
    const TaskId id = m_nextId++;
    m_tasks.emplace(id, Task{m_elapsedMs + toMs(seconds), 0, std::move(task)});
    return id;
}

Scheduler::TaskId ManualScheduler::repeat(double interval, double, std::function<void()> task)
{
    const TaskId id = m_nextId++;
    // A repeat of zero or less still moves forward one millisecond per run, so advance() finishes.
    const qint64 ms = std::max<qint64>(1, toMs(interval));
    m_tasks.emplace(id, Task{m_elapsedMs + ms, ms, std::move(task)});
    return id;
}

void ManualScheduler::cancel(TaskId id)
{
    m_tasks.erase(id);
}

void ManualScheduler::advance(double seconds)
{
    const qint64 target = m_elapsedMs + toMs(seconds);
    for (;;) {
        auto next = m_tasks.end();
        for (auto it = m_tasks.begin(); it != m_tasks.end(); ++it) {
            // Strict less-than keeps the lowest id among equal due times, so ties run in
            // scheduling order.
            if (it->second.dueMs <= target
                && (next == m_tasks.end() || it->second.dueMs < next->second.dueMs))
                next = it;
        }
        if (next == m_tasks.end())
            break;
        m_elapsedMs = std::max(m_elapsedMs, next->second.dueMs);
        // Copied because erase destroys the stored function; tasks it schedules or cancels are
        // seen on the next scan.
        auto fn = next->second.fn;
        if (next->second.intervalMs > 0)
            next->second.dueMs += next->second.intervalMs;
        else
            m_tasks.erase(next);
        fn();
    }
    m_elapsedMs = target;
}
