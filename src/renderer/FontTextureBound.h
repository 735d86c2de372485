#pragma once
// A lower bound of the texture side that a font's glyphs need, kept up glyph by glyph while
// the glyphs are loaded and before each is rendered, so that a font too large for its texture
// is refused before gigabytes of glyphs are rendered.
//
//   FontTextureBound bound(Font::MaxTextureSide);
//   for each glyph: bound.Add(inkBox); if (bound.Exceeds()) refuse; render the glyph;
//
// It refuses only what the texture build would refuse too. The build packs the glyphs in set
// order into rows of a square side: a glyph that does not fit the rest of its row opens the
// next row, and rows lie one line height apart, the line height being the span from the
// highest glyph top to the lowest glyph bottom of the set. Given glyphs no wider than the real
// ones, this packing breaks rows no more often (at every step it stands at the same place or
// before), and a line height taken over fewer glyphs, from tops no higher and bottoms no lower
// than the real ones, is no greater. So the end of the last row computed from lower bounds of
// the glyphs' widths and extents, over the glyphs loaded so far, never lies below where the
// real packing of the whole set ends; and a narrower side packs no fewer rows. When it lies
// below the largest side, every side fails.
#include <cstdint>

namespace renderer {

// What a glyph's bitmap certainly covers: at least Width columns, and, where it certainly has
// pixels (Inked), rows up to Top at least and down to Bottom at most (pixels above the
// baseline, positive upwards).
struct GlyphInkBox {
    int64_t Width;
    bool Inked;
    int64_t Top;
    int64_t Bottom;
};

class FontTextureBound {
public:
    explicit FontTextureBound(int pSide) : _Side(pSide) {}

    void Add(const GlyphInkBox& pBox);
    // Whether the glyphs added so far cannot be packed into the side, whatever follows.
    bool Exceeds() const;

private:
    int64_t _Side;
    int64_t _X = 0;       // where the next glyph goes in the present row
    int64_t _Breaks = 0;  // rows opened after the first
    bool _Inked = false;  // a glyph with pixels was added: the extents below hold
    int64_t _MaxTop = 0;
    int64_t _MinBottom = 0;
};

}  // namespace renderer
