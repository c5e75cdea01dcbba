#pragma once

#include <ctime>

// The processor time the calling thread has used, in seconds: what a piece of work costs the
// thread, however busy the machine is around it (unlike the wall time it takes).
inline double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}
