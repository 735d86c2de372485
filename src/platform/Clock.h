#pragma once
// Monotonic high-resolution counter: ticks and their fixed frequency.
#include <cstdint>

namespace platform {

// Ticks per second of ClockTicks(); 0 when the system has no usable monotonic clock.
uint64_t ClockFrequency();
// The current counter value.
uint64_t ClockTicks();
// Sleeps the calling thread for the given number of milliseconds.
void SleepMilliseconds(unsigned pMilliseconds);

}  // namespace platform
