/*
 * Counts time in nanoseconds on CLOCK_MONOTONIC, which system time changes do not move back, and
 * sleeps through nanosleep.
 */
#include "platform/Clock.h"

#include <time.h>

namespace platform {

uint64_t ClockFrequency() {
    timespec res;
    if (clock_getres(CLOCK_MONOTONIC, &res) != 0)
        return 0;
    return 1000000000ull;  // counted in nanoseconds
}

uint64_t ClockTicks() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000ull + static_cast<uint64_t>(now.tv_nsec);
}

void SleepMilliseconds(unsigned pMilliseconds) {
    timespec t;
    t.tv_sec = pMilliseconds / 1000;
    t.tv_nsec = static_cast<long>(pMilliseconds % 1000) * 1000000L;
    // When a signal interrupts the sleep, nanosleep writes the time left into t. The loop then
    // sleeps only the rest.
    while (nanosleep(&t, &t) != 0) {
    }
}

}  // namespace platform
