#include "renderer/FontTextureBound.h"

#include <algorithm>

namespace renderer {

void FontTextureBound::Add(const GlyphBox& pBox) {
    // The texture build's packing step.
    if (_X + pBox.Width + 1 > _Side) {
        ++_Breaks;
        _X = 0;
    }
    _X = std::min(_X + pBox.Width + 1, _Side + 1);  // beyond the side every later glyph breaks alike
    // Every glyph, a blank one too, spans the line from its top to its bottom.
    const int64_t bottom = pBox.Top - pBox.Rows;
    _MaxTop = _Added ? std::max(_MaxTop, pBox.Top) : pBox.Top;
    _MinBottom = _Added ? std::min(_MinBottom, bottom) : bottom;
    _Added = true;
}

bool FontTextureBound::Exceeds() const {
    // The last row ends (_Breaks + 1) line heights down. Rows of no height end at the top,
    // however many there are; otherwise a factor above the side decides alone, and the product
    // is taken of small factors only.
    const int64_t lineHeight = _MaxTop - _MinBottom;
    const int64_t rows = _Breaks + 1;
    return lineHeight > 0 && (lineHeight > _Side || rows > _Side || rows * lineHeight > _Side);
}

}  // namespace renderer
