#pragma once
#include <ctime>

// Processor time of the calling thread, in seconds: other work on a shared machine stretches
// the wall clock of a single-threaded frame but not its processor time.
inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Processor time of one call, in seconds.
template <class F> double Timed(F&& f) {
    const double start = ThreadSeconds();
    f();
    return ThreadSeconds() - start;
}
