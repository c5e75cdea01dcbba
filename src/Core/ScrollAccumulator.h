#pragma once

#include <QtGlobal>
#include <optional>

// Sums scroll deltas into gestures. A gesture acts once its sum passes the threshold along its
// dominant axis (a tie counts as vertical); after acting, events are ignored for a dead time so
// one swipe acts once. The owner resets the sums when a gesture pauses (resetDelay).
class ScrollAccumulator {
public:
    enum class Outcome {
        dropped,   // inside the dead time, or not a finite delta: ignored entirely
        summed,    // added to the sums, nothing triggered
        next,      // sideways, fingers moving right: the next activity
        previous,  // sideways, fingers moving left: the previous activity
        expand,    // fingers moving down
        collapse,  // fingers moving up
    };

    static constexpr double threshold = 25;
    static constexpr double deadTimeSeconds = 0.4;
    static constexpr double resetDelaySeconds = 0.3;

    // nowMs is monotonic time. dy > 0 when the fingers move down.
    Outcome add(double dx, double dy, qint64 nowMs);
    void reset() { m_accumX = m_accumY = 0; }

private:
    double m_accumX = 0;
    double m_accumY = 0;
    std::optional<qint64> m_lastTriggerMs;  // none: never triggered
};
