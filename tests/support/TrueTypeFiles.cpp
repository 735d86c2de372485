/*
 * Builds a TrueType font file in memory from straight-edged glyphs and character ranges. Bytes
 * appends big-endian integers, and GlyphData encodes one glyph as a simple outline. TrueTypeBytes
 * gathers the glyph data with its offsets, the header, metric, limit and character-map tables,
 * then writes a directory and each table padded to four bytes. Box makes rectangle glyphs whose
 * sides are cut into steps small enough for GlyphData's 16-bit deltas.
 */
#include "support/TrueTypeFiles.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>

namespace test {

namespace {

// Big-endian writing, as every TrueType table is stored.
struct Bytes {
    std::vector<uint8_t> data;
    void U8(unsigned pValue) { data.push_back(static_cast<uint8_t>(pValue)); }
    void U16(unsigned pValue) {
        U8(pValue >> 8);
        U8(pValue);
    }
    void U32(uint32_t pValue) {
        U16(pValue >> 16);
        U16(pValue & 0xFFFF);
    }
    // Throws rather than wrapping, so a coordinate or step outside 16 bits fails the test instead
    // of writing a different font.
    void S16(int pValue) {
        if (pValue < -32768 || pValue > 32767)
            throw std::invalid_argument("not a 16-bit value: " + std::to_string(pValue));
        U16(static_cast<uint16_t>(pValue));
    }
    void Zeros(size_t pCount) { data.insert(data.end(), pCount, 0); }
    void Append(const std::vector<uint8_t>& pMore) { data.insert(data.end(), pMore.begin(), pMore.end()); }
};

struct Extent {
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// Bounds of all points; a glyph without points keeps the zeros it starts with.
Extent GlyphExtent(const TrueTypeGlyph& pGlyph) {
    Extent e;
    bool first = true;
    for (const auto& contour : pGlyph.contours)
        for (const TrueTypePoint& p : contour) {
            e.xMin = first ? p.x : std::min(e.xMin, p.x);
            e.xMax = first ? p.x : std::max(e.xMax, p.x);
            e.yMin = first ? p.y : std::min(e.yMin, p.y);
            e.yMax = first ? p.y : std::max(e.yMax, p.y);
            first = false;
        }
    return e;
}

// A simple glyph: every point on the curve, every coordinate a 16-bit step from the last.
std::vector<uint8_t> GlyphData(const TrueTypeGlyph& pGlyph) {
    Bytes b;
    // An empty glyph writes no bytes, so its two offsets in 'loca' are equal.
    if (pGlyph.contours.empty())
        return b.data;
    const Extent e = GlyphExtent(pGlyph);
    b.S16(static_cast<int>(pGlyph.contours.size()));
    b.S16(e.xMin);
    b.S16(e.yMin);
    b.S16(e.xMax);
    b.S16(e.yMax);
    // End-point indices are cumulative: two contours of 4 and 5 points write 3 and 8.
    unsigned last = 0;
    for (const auto& contour : pGlyph.contours) {
        last += static_cast<unsigned>(contour.size());
        b.U16(last - 1);
    }
    b.U16(0);  // no instructions
    for (unsigned i = 0; i < last; ++i)
        b.U8(0x01);  // on the curve, 16-bit steps in x and y
    // Coordinates are stored as differences from the previous point, across contours, starting
    // from 0; all x values come before all y values.
    int at = 0;
    for (const auto& contour : pGlyph.contours)
        for (const TrueTypePoint& p : contour) {
            b.S16(p.x - at);
            at = p.x;
        }
    at = 0;
    for (const auto& contour : pGlyph.contours)
        for (const TrueTypePoint& p : contour) {
            b.S16(p.y - at);
            at = p.y;
        }
    // Pads to four bytes so each glyph's offset in 'loca' is a multiple of four.
    while (b.data.size() % 4)
        b.U8(0);
    return b.data;
}

}  // namespace

TrueTypeGlyph Box(int pLeft, int pBottom, int pRight, int pTop) {
    // Cuts a side from a to b into steps of at most 32767 units (a step is stored in 16 bits).
    auto side = [](int a, int b) {
        std::vector<int> at{a};
        // For side(-30000, 30000): the step of 60000 is too long, so 2767 is added; 27233 is short
        // enough, giving {-30000, 2767}. The end b is left out, since the next side starts there.
        while (std::abs(b - at.back()) > 32767)
            at.push_back(at.back() + (b > a ? 32767 : -32767));
        return at;
    };
    TrueTypeGlyph g;
    std::vector<TrueTypePoint> contour;  // clockwise, as TrueType fills
    // Up the left side, right along the top, down the right side, left along the bottom.
    for (int y : side(pBottom, pTop))
        contour.push_back({pLeft, y});
    for (int x : side(pLeft, pRight))
        contour.push_back({x, pTop});
    for (int y : side(pTop, pBottom))
        contour.push_back({pRight, y});
    for (int x : side(pRight, pLeft))
        contour.push_back({x, pBottom});
    g.contours.push_back(contour);
    // Box(1, 0, 9, 10) advances by 10, leaving 1 unit after the right side as before the left.
    g.advance = std::max(pRight + pLeft, 0);
    return g;
}

std::vector<uint8_t> TrueTypeBytes(const TrueTypeFont& pFont) {
    const unsigned numGlyphs = static_cast<unsigned>(pFont.glyphs.size());
    // Starts at zeros, so the font's bounds always take in the origin.
    Extent all;
    unsigned maxPoints = 0, maxContours = 0;
    int maxAdvance = 0;
    Bytes glyf, loca;
    for (const TrueTypeGlyph& g : pFont.glyphs) {
        loca.U32(static_cast<uint32_t>(glyf.data.size()));
        glyf.Append(GlyphData(g));
        const Extent e = GlyphExtent(g);
        all.xMin = std::min(all.xMin, e.xMin);
        all.yMin = std::min(all.yMin, e.yMin);
        all.xMax = std::max(all.xMax, e.xMax);
        all.yMax = std::max(all.yMax, e.yMax);
        unsigned points = 0;
        for (const auto& contour : g.contours)
            points += static_cast<unsigned>(contour.size());
        maxPoints = std::max(maxPoints, points);
        maxContours = std::max(maxContours, static_cast<unsigned>(g.contours.size()));
        maxAdvance = std::max(maxAdvance, g.advance);
    }
    // One offset more than there are glyphs: glyph i spans from entry i to entry i + 1.
    loca.U32(static_cast<uint32_t>(glyf.data.size()));

    std::map<std::string, std::vector<uint8_t>> tables;  // in tag order, as the directory wants

    Bytes head;
    head.U32(0x00010000);
    head.U32(0x00010000);  // font revision
    head.U32(0);           // checksum adjustment
    head.U32(0x5F0F3CF5);
    head.U16(0x000B);  // baseline and left side bearing at 0, integer scaling
    head.U16(static_cast<unsigned>(pFont.unitsPerEm));
    head.Zeros(16);  // created, modified
    head.S16(all.xMin);
    head.S16(all.yMin);
    head.S16(all.xMax);
    head.S16(all.yMax);
    head.U16(0);  // style
    head.U16(6);  // smallest readable size
    head.S16(2);  // direction hint
    head.U16(1);  // long offsets in 'loca'
    head.U16(0);
    tables["head"] = head.data;

    Bytes hhea;
    hhea.U32(0x00010000);
    hhea.S16(std::max(all.yMax, 0));  // ascender
    hhea.S16(std::min(all.yMin, 0));  // descender
    hhea.S16(0);                      // line gap
    hhea.U16(static_cast<unsigned>(maxAdvance));
    hhea.S16(0);
    hhea.S16(0);
    hhea.S16(all.xMax);
    hhea.S16(1);  // caret: upright
    hhea.S16(0);
    hhea.Zeros(12);  // caret offset, reserved, metric data format
    hhea.U16(numGlyphs);
    tables["hhea"] = hhea.data;

    Bytes hmtx;
    for (const TrueTypeGlyph& g : pFont.glyphs) {
        hmtx.U16(static_cast<unsigned>(g.advance));
        hmtx.S16(g.contours.empty() ? 0 : GlyphExtent(g).xMin);
    }
    tables["hmtx"] = hmtx.data;

    Bytes maxp;
    maxp.U32(0x00010000);
    maxp.U16(numGlyphs);
    maxp.U16(maxPoints);
    maxp.U16(maxContours);
    maxp.Zeros(4);  // composite glyphs: none
    maxp.U16(2);    // zones
    maxp.Zeros(16);  // twilight points, storage, definitions, stack, instructions, components
    tables["maxp"] = maxp.data;

    // One Unicode map (platform 3, encoding 10) of format 13: ranges of characters that each
    // map to one glyph.
    Bytes cmap;
    cmap.U16(0);
    cmap.U16(1);
    cmap.U16(3);
    cmap.U16(10);
    // The subtable follows the 4-byte header and the single 8-byte encoding record.
    cmap.U32(12);
    cmap.U16(13);
    cmap.U16(0);
    // Subtable length is a 16-byte format 13 header plus 12 bytes a range, so one range gives 28.
    cmap.U32(16 + 12 * static_cast<uint32_t>(pFont.ranges.size()));
    cmap.U32(0);
    cmap.U32(static_cast<uint32_t>(pFont.ranges.size()));
    for (const TrueTypeRange& r : pFont.ranges) {
        cmap.U32(r.first);
        cmap.U32(r.last);
        cmap.U32(static_cast<uint32_t>(r.glyph));
    }
    tables["cmap"] = cmap.data;
    tables["glyf"] = glyf.data;
    tables["loca"] = loca.data;

    Bytes file;
    const unsigned count = static_cast<unsigned>(tables.size());
    unsigned power = 1, log2 = 0;
    // Largest power of two not above the table count: for the 7 tables here, power 4 and log2 2,
    // giving a search range of 64 and a range shift of 48.
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    file.U32(0x00010000);
    file.U16(count);
    file.U16(power * 16);
    file.U16(log2);
    file.U16(count * 16 - power * 16);
    // Table data starts after the 12-byte header and a 16-byte record a table: 124 for 7 tables.
    // Each offset grows by the table's size rounded up to four, matching the padding written
    // below.
    uint32_t offset = 12 + 16 * count;
    for (const auto& table : tables) {
        for (char c : table.first)
            file.U8(static_cast<uint8_t>(c));
        file.U32(0);  // checksum: not checked by readers
        file.U32(offset);
        file.U32(static_cast<uint32_t>(table.second.size()));
        offset += static_cast<uint32_t>((table.second.size() + 3) / 4 * 4);
    }
    for (const auto& table : tables) {
        file.Append(table.second);
        while (file.data.size() % 4)
            file.U8(0);
    }
    return file.data;
}

}  // namespace test
