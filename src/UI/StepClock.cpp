/*
 * Drives stepped animations from a single-shot timer whose ticks fall on multiples of the step,
 * measured on one monotonic clock. Starting records the start time, zeroes elapsed and schedules
 * the first tick. Each tick updates elapsed and schedules the next, until durationMs is reached;
 * elapsed is then pinned to the duration and the clock stops. A new step reschedules a running
 * clock at once, while a new duration is checked at the next tick.
 */
#include "UI/StepClock.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

// The clock every StepClock reads, so that their ticks line up.
qint64 sharedNowMs()
{
    // Started on the first call only, so every StepClock measures from the same moment.
    static const QElapsedTimer epoch = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return epoch.elapsed();
}

} // namespace

StepClock::StepClock(QObject *parent) : QObject(parent)
{
    // Single shot, because each tick schedules the next one itself.
    m_timer.setSingleShot(true);
    // Precise, so that clocks of the same step keep firing in the same turn of the loop.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &StepClock::tick);
}

int StepClock::msToNextTick(qint64 nowMs, int stepMs)
{
    // Steps shorter than kShortestStepMs are raised to it.
    const qint64 step = std::max(stepMs, kShortestStepMs);
    // The double modulo keeps into in 0…step-1 even for a negative now. Now 250 with step 100
    // gives into 50 and a wait of 50; on an exact multiple the wait is a full step, never 0.
    const qint64 into = ((nowMs % step) + step) % step;
    return static_cast<int>(step - into);
}

void StepClock::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    if (running) {
        // Elapsed counts from this start, but ticks stay on the shared grid, so the first tick
        // usually comes sooner than a full step.
        m_startMs = sharedNowMs();
        setElapsed(0);
        scheduleTick();
    } else {
        m_timer.stop();
    }
    emit runningChanged();
}

void StepClock::restart()
{
    // Stopping first keeps setRunning(true) from being a no-op, so a running clock also goes back
    // to 0. It then emits runningChanged twice.
    if (m_running)
        setRunning(false);
    setRunning(true);
}

void StepClock::setStepMs(int stepMs)
{
    stepMs = std::max(stepMs, kShortestStepMs);
    if (m_stepMs == stepMs)
        return;
    m_stepMs = stepMs;
    // start() on an active QTimer replaces the pending wait.
    if (m_running)
        scheduleTick();
    emit stepMsChanged();
}

void StepClock::setDurationMs(int durationMs)
{
    // Negative values become 0, which means no end.
    durationMs = std::max(durationMs, 0);
    if (m_durationMs == durationMs)
        return;
    m_durationMs = durationMs;
    emit durationMsChanged();
}

void StepClock::scheduleTick()
{
    const qint64 now = sharedNowMs();
    // Worked example: start 1000, duration 250, now 1200, step 100. The wait of 100 is clipped to
    // 50, and an overdue end waits 0.
    int wait = msToNextTick(now, m_stepMs);
    // A clock that ends does so on time, not at the tick after.
    if (m_durationMs > 0)
        wait = static_cast<int>(std::clamp<qint64>(m_startMs + m_durationMs - now, 0, wait));
    m_timer.start(wait);
}

void StepClock::tick()
{
    const double elapsed = static_cast<double>(sharedNowMs() - m_startMs);
    // Pinning elapsed to the duration lets the view see the loop's exact end state.
    if (m_durationMs > 0 && elapsed >= m_durationMs) {
        setElapsed(m_durationMs);
        setRunning(false);
        return;
    }
    setElapsed(elapsed);
    scheduleTick();
}

void StepClock::setElapsed(double ms)
{
    // An unchanged value emits nothing.
    if (m_elapsedMs == ms)
        return;
    m_elapsedMs = ms;
    emit elapsedMsChanged();
}
