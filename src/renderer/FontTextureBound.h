#pragma once
// The texture side that a font's glyphs need, kept up glyph by glyph while the glyphs are
// loaded and before each is rendered, so that a set too large for its texture is refused
// before its glyphs are rendered.
//
//   FontTextureBound bound(Font::MaxTextureSide);
//   for each glyph: bound.Add(box); if (bound.Exceeds()) refuse; render the glyph;
//
// It refuses what the texture build would refuse at that side, and nothing else. The build
// packs the glyphs in set order into rows of a square side: a glyph that does not fit the rest
// of its row opens the next row, and rows lie one line height apart, the line height being the
// span from the highest glyph top to the lowest glyph bottom of the set. Given the boxes that
// the glyphs will be rendered in, the rows are opened here exactly as the build opens them,
// and a line height taken over the glyphs so far is no greater than the whole set's. So when
// the last row so far ends below the side, the build's last row does too; and a narrower side
// packs no fewer rows, so every side fails. After the last glyph the two agree exactly.
#include <cstdint>

namespace renderer {

// The bitmap a glyph will be rendered to: Width columns, Rows rows, its top row Top pixels
// above the baseline (positive upwards).
struct GlyphBox {
    int64_t Width;
    int64_t Rows;
    int64_t Top;
};

class FontTextureBound {
public:
    explicit FontTextureBound(int pSide) : _Side(pSide) {}

    void Add(const GlyphBox& pBox);
    // Whether the glyphs added so far cannot be packed into the side, whatever follows.
    bool Exceeds() const;

private:
    int64_t _Side;
    int64_t _X = 0;       // where the next glyph goes in the present row
    int64_t _Breaks = 0;  // rows opened after the first
    bool _Added = false;  // a glyph was added: the extents below hold
    int64_t _MaxTop = 0;
    int64_t _MinBottom = 0;
};

}  // namespace renderer
