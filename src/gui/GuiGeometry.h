#pragma once
// Element positions and sizes come from scripts (and the style file) as any int. Every sum
// of them (a window position from the father's origin, the far edge of a rectangle, the
// place and size of a frame piece) is computed in 64 bits, where a handful of ints cannot
// overflow, and brought back into the int range by saturation where it is stored or handed
// on as an int: a place beyond that range lies far outside any window either way.
//
//   const int64_t a = Wide(pOriginX) + _X;          // the rest of the sum stays wide
//   child->Draw(SaturateInt(a), SaturateInt(b));
#include <climits>
#include <cstdint>

namespace renderer {

inline int64_t Wide(int pValue) { return pValue; }

inline int SaturateInt(int64_t pValue) {
    if (pValue > INT_MAX)
        return INT_MAX;
    if (pValue < INT_MIN)
        return INT_MIN;
    return static_cast<int>(pValue);
}

}  // namespace renderer
