#include "support/PeakMemory.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace test {

namespace {

// A "Name:   1234 kB" line of /proc/self/status, in bytes.
uint64_t StatusBytes(const std::string& pName) {
    std::ifstream status("/proc/self/status");
    std::string key;
    uint64_t kb = 0;
    while (status >> key) {
        if (key == pName + ":" && status >> kb)
            return kb * 1024;
        status.ignore(1 << 16, '\n');
    }
    throw std::runtime_error("no " + pName + " in /proc/self/status");
}

}  // namespace

PeakMemory::PeakMemory() {
    // "5" resets the peak resident size (VmHWM) to the present one.
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5" << std::flush;
    if (!clear)
        throw std::runtime_error("cannot reset the peak resident size");
    _Start = StatusBytes("VmRSS");
}

uint64_t PeakMemory::GrowthBytes() const {
    const uint64_t peak = StatusBytes("VmHWM");
    return peak > _Start ? peak - _Start : 0;
}

}  // namespace test
