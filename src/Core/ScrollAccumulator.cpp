/*
 * Adds each finite delta to the per-axis sums. When the dominant sum reaches the threshold, it
 * reports a gesture, clears the sums and starts the dead time.
 */
#include "Core/ScrollAccumulator.h"

#include <cmath>

ScrollAccumulator::Outcome ScrollAccumulator::add(double dx, double dy, qint64 nowMs)
{
    // A NaN or infinite delta would poison the sums until the next reset.
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return Outcome::dropped;
    // With a 0.4 s dead time, a trigger at 1000 ms drops events up to and including 1400 ms.
    if (m_lastTriggerMs && nowMs - *m_lastTriggerMs <= qint64(deadTimeSeconds * 1000))
        return Outcome::dropped;

    m_accumX += dx;
    m_accumY += dy;

    Outcome outcome = Outcome::summed;
    // Sums of (30, -10) take the sideways branch and give next.
    if (std::abs(m_accumY) < std::abs(m_accumX)) {
        if (m_accumX >= threshold)
            outcome = Outcome::next;
        else if (m_accumX <= -threshold)
            outcome = Outcome::previous;
    } else {
        if (m_accumY >= threshold)
            outcome = Outcome::expand;
        else if (m_accumY <= -threshold)
            outcome = Outcome::collapse;
    }
    if (outcome != Outcome::summed) {
        m_lastTriggerMs = nowMs;
        reset();
    }
    return outcome;
}
