/*
 * Runs one-shot and repeating tasks on QTimers owned by the scheduler, each kept in m_timers under
 * a fresh id so cancel can stop it. A one-shot timer drops its entry and deletes itself before
 * running its task; a repeating one stays until cancelled.
 */
#include "Platform/Linux/QtScheduler.h"

#include <QTimer>
#include <cmath>

namespace {

// QTimer takes int milliseconds; anything longer than a day is clamped to a day.
int toTimerMs(double seconds)
{
    // Positive infinity waits a day; NaN, negative infinity, zero and negative delays fire at
    // once.
    if (!std::isfinite(seconds) || seconds <= 0)
        return std::isinf(seconds) && seconds > 0 ? 86'400'000 : 0;
    // Rounded up so a task never fires early: 0.0014 s becomes 2 ms.
    const double ms = std::ceil(seconds * 1000.0);
    return ms >= 86'400'000.0 ? 86'400'000 : static_cast<int>(ms);
}

} // namespace

Scheduler &Scheduler::system()
{
    static QtScheduler *scheduler = new QtScheduler;
    return *scheduler;
}

QtScheduler::QtScheduler()
{
    m_clock.start();
}

QDateTime QtScheduler::now() const
{
    return QDateTime::currentDateTime();
}

qint64 QtScheduler::monotonicMs() const
{
    return m_clock.elapsed();
}

Scheduler::TaskId QtScheduler::add(QTimer *timer)
{
    const TaskId id = m_nextId++;
    m_timers.insert(id, timer);
    return id;
}

Scheduler::TaskId QtScheduler::schedule(double seconds, std::function<void()> task)
{
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    const TaskId id = add(timer);
    connect(timer, &QTimer::timeout, this, [this, id, timer, task = std::move(task)] {
        // Removed before the task runs, so a cancel of this id from inside the task finds nothing
        // to delete.
        m_timers.remove(id);
        timer->deleteLater();
        task();
    });
    timer->start(toTimerMs(seconds));
    return id;
}

Scheduler::TaskId QtScheduler::repeat(double interval, double tolerance,
                                      std::function<void()> task)
{
    auto *timer = new QTimer(this);
    // A coarse timer may fire up to 5 % early or late, which is the kind of slack a
    // tolerance allows.
    timer->setTimerType(tolerance > 0 ? Qt::CoarseTimer : Qt::PreciseTimer);
    const TaskId id = add(timer);
    connect(timer, &QTimer::timeout, this, std::move(task));
    // At least 1 ms, so a zero interval does not fire on every pass of the event loop.
    timer->start(std::max(1, toTimerMs(interval)));
    return id;
}

void QtScheduler::cancel(TaskId id)
{
    if (QTimer *timer = m_timers.take(id)) {
        timer->stop();
        timer->deleteLater();
    }
}
