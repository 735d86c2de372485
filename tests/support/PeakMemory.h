#pragma once
// The growth of this process's peak resident memory from a starting point: how much memory a
// load really touched, for tests that a hostile file costs little.
//
//   test::PeakMemory peak;           // resets the kernel's high-water mark
//   LoadSomething();
//   EXPECT_LT(peak.GrowthBytes(), 64u << 20);
#include <cstdint>

namespace test {

class PeakMemory {
public:
    PeakMemory();
    // Peak resident bytes since construction, less the resident bytes at construction.
    uint64_t GrowthBytes() const;

private:
    uint64_t _Start;
};

}  // namespace test
