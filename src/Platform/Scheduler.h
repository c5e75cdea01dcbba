#pragma once

#include <QDateTime>
#include <QtGlobal>
#include <functional>

// Clock and timers behind one seam, so every timing rule can be driven fast in tests.
// All calls and all callbacks happen on the main thread.
class Scheduler {
public:
    using TaskId = quint64;

    virtual ~Scheduler() = default;

    // Wall-clock time, for dates that activities and toasts carry.
    virtual QDateTime now() const = 0;
    // Monotonic time in milliseconds, for measuring spans.
    virtual qint64 monotonicMs() const = 0;

    // Runs task once after the given number of seconds (negative or non-finite: at once,
    // on a later turn). Returns an id that cancel() accepts; ids are never 0.
    virtual TaskId schedule(double seconds, std::function<void()> task) = 0;
    // Runs task every interval seconds until cancelled; tolerance lets the system coalesce.
    virtual TaskId repeat(double interval, double tolerance, std::function<void()> task) = 0;
    // Cancels a pending task; unknown or finished ids are ignored.
    virtual void cancel(TaskId id) = 0;

    // The real clock and timers of the running application.
    static Scheduler &system();
};

// One delayed task held in one slot: scheduling again cancels the previous one.
class DelayedSlot {
public:
    explicit DelayedSlot(Scheduler &scheduler) : m_scheduler(scheduler) {}
    ~DelayedSlot() { cancel(); }
    DelayedSlot(const DelayedSlot &) = delete;
    DelayedSlot &operator=(const DelayedSlot &) = delete;

    void schedule(double seconds, std::function<void()> task)
    {
        cancel();
        m_id = m_scheduler.schedule(seconds, [this, task = std::move(task)] {
            m_id = 0;
            task();
        });
    }

    void cancel()
    {
        if (m_id != 0)
            m_scheduler.cancel(m_id);
        m_id = 0;
    }

    bool isPending() const { return m_id != 0; }

private:
    Scheduler &m_scheduler;
    Scheduler::TaskId m_id = 0;
};

// A repeating timer owned by one object, stopped when it goes away.
class RepeatingTimer {
public:
    explicit RepeatingTimer(Scheduler &scheduler) : m_scheduler(scheduler) {}
    ~RepeatingTimer() { stop(); }
    RepeatingTimer(const RepeatingTimer &) = delete;
    RepeatingTimer &operator=(const RepeatingTimer &) = delete;

    void start(double interval, double tolerance, std::function<void()> tick)
    {
        stop();
        m_id = m_scheduler.repeat(interval, tolerance, std::move(tick));
    }

    void stop()
    {
        if (m_id != 0)
            m_scheduler.cancel(m_id);
        m_id = 0;
    }

    bool isActive() const { return m_id != 0; }

private:
    Scheduler &m_scheduler;
    Scheduler::TaskId m_id = 0;
};
