#pragma once

#include <QThread>
#include <QtGlobal>
#include <ctime>

// Qt lets a coarse timer fire up to 5 % early or late, to wake at a round fraction of the
// monotonic clock's second: a timer whose interval is a multiple of 500 ms below 5 s and
// whose end would fall between 5 % of it and 250 ms past a whole second is moved back to
// 5 % early. Waiting here until a timer started now would end at about 150 ms past a second
// (for a one-second interval: 1 s later) makes a coarse deadline fire early every time, so
// a test that measures a deadline started right after this catches one.
namespace CoarseTimerPhase {

inline void waitUntilACoarseTimerWouldFireEarly(int intervalMs)
{
    Q_ASSERT(intervalMs % 500 == 0 && intervalMs < 5000);
    const int aimMs = (intervalMs / 20 + 250) / 2;
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const int endMs = int((now.tv_nsec / 1'000'000 + intervalMs) % 1000);
    QThread::msleep(static_cast<unsigned long>((aimMs - endMs + 1000) % 1000));
}

} // namespace CoarseTimerPhase
