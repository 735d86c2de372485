#pragma once
// Writes small TrueType fonts for tests: glyphs of straight-edged contours, a character map of
// ranges that each name one glyph, and nothing else a reader needs (no hinting instructions, no
// names). A character outside every range gets glyph 0.
//
//   test::TrueTypeFont font;
//   font.unitsPerEm = 16;
//   font.glyphs = {test::Box(1, 0, 9, 10), test::Box(0, -30000, 1, 30000)};
//   font.ranges = {{0x4E00, 0x4FFF, 1}};   // these characters draw glyph 1
//   test::WriteBytes(path, test::TrueTypeBytes(font));
#include <cstdint>
#include <vector>

namespace test {

struct TrueTypePoint {
    int x, y;  // font units
};

// Closed contours of on-curve points; no contour is an empty glyph.
struct TrueTypeGlyph {
    std::vector<std::vector<TrueTypePoint>> contours;
    int advance = 0;
};

// The characters first to last (inclusive) map to one glyph.
struct TrueTypeRange {
    uint32_t first, last;
    int glyph;
};

struct TrueTypeFont {
    int unitsPerEm = 1000;  // 16 to 16384
    std::vector<TrueTypeGlyph> glyphs;
    std::vector<TrueTypeRange> ranges;  // ascending, not overlapping
};

// A rectangle from (left, bottom) to (right, top), advancing by right + left (as much room
// after it as before). Its sides are cut at points at most 32767 units apart, so that any
// rectangle within the 16-bit coordinate range can be written.
TrueTypeGlyph Box(int pLeft, int pBottom, int pRight, int pTop);

std::vector<uint8_t> TrueTypeBytes(const TrueTypeFont& pFont);

}  // namespace test
