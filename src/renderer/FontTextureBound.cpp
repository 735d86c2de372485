#include "renderer/FontTextureBound.h"

#include <algorithm>

namespace renderer {

void FontTextureBound::Add(const GlyphInkBox& pBox) {
    // The texture build's packing step, on the lower bound of the width.
    const int64_t width = std::max<int64_t>(pBox.Width, 0);
    if (_X + width + 1 > _Side) {
        ++_Breaks;
        _X = 0;
    }
    _X = std::min(_X + width + 1, _Side + 1);  // beyond the side every later glyph breaks alike
    if (!pBox.Inked)
        return;
    _MaxTop = _Inked ? std::max(_MaxTop, pBox.Top) : pBox.Top;
    _MinBottom = _Inked ? std::min(_MinBottom, pBox.Bottom) : pBox.Bottom;
    _Inked = true;
}

bool FontTextureBound::Exceeds() const {
    if (!_Inked)
        return false;
    // The last row ends (_Breaks + 1) line heights down. The line height is at least 1, so a
    // factor above the side decides alone, and the product is taken of small factors only.
    const int64_t lineHeight = _MaxTop - _MinBottom;
    const int64_t rows = _Breaks + 1;
    return lineHeight > _Side || rows > _Side || rows * lineHeight > _Side;
}

}  // namespace renderer
