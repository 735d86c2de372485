// Fonts: the name map, the default character set, measuring and printing. Building the
// glyphs and the texture is in FontBuild.cpp.
#include "renderer/Font.h"

#include <cstdio>

#include "core/NyException.h"
#include "core/RegularFile.h"
#include "core/Text.h"
#include "renderer/FontTexts.h"
#include "renderer/resources/Texture2D.h"
#include "renderer/resources/VertexBuffer.h"

namespace renderer {

std::map<std::string, Font*> Font::_Fonts;
std::wstring Font::_CharsToLoad;
ObjectRegistry<Font> Font::Registry;

Font::Font(const char* pName, ResourceOwner* pOwner)
    : _MinChar(0), _MaxChar(0), _NumChars(0), _Texture(nullptr), _Name(pName ? pName : ""), _LineHeight(0),
      _Loaded(false), _Size(0), _Id(-1), _Owner(pOwner) {
    _Id = Registry.Add(this);
    _Fonts.insert(std::make_pair(_Name, this));  // a namesake keeps its entry
}

Font::~Font() {
    auto it = _Fonts.find(_Name);
    // The entry is erased only when it is this font, so destroying a namesake that never entered
    // the map leaves the listed font in place.
    if (it != _Fonts.end() && it->second == this)
        _Fonts.erase(it);
    Registry.Remove(_Id);
    _Id = -1;
    delete _Texture;
}

bool Font::Exists(const char* pName) { return _Fonts.count(pName ? pName : "") != 0; }

Font* Font::GetFont(const char* pName) { return GetFont(std::string(pName ? pName : "")); }

Font* Font::GetFont(const std::string& pName) {
    const std::string& name = pName;
    auto it = _Fonts.find(name);
    // An entry holding null counts as no font.
    if (it == _Fonts.end() || !it->second)
        throw NyException(fonttext::NoFont + name + "'", fonttext::WhereGetFont);
    return it->second;
}

void Font::LoadCharsToLoad(const char* pPath) {
    const std::string path(pPath ? pPath : "");
    // Every code point as UTF-16 surrogate pairs, twice over, is far more than a list needs.
    const uint64_t maxBytes = uint64_t(16) << 20;
    std::string bytes = sys::ReadRegularFile(path, maxBytes, fonttext::WhereLoadCharsToLoad,
                                             fonttext::CouldNotOpen1 + path + fonttext::CouldNotOpen2);
    // The first unit (the byte order mark) is skipped unread; a final odd byte is ignored.
    if (bytes.size() < 2)
        return;
    // For example, 7 bytes lose the 2 mark bytes, leaving 5, and the resize below cuts them to 4,
    // which decode to two UTF-16 units.
    bytes.erase(0, 2);
    bytes.resize(bytes.size() & ~static_cast<size_t>(1));
    _CharsToLoad += sys::DecodeUtf16LE(bytes);
}

void Font::AddCharsToAllFonts(const std::wstring& pChars) {
    for (auto& entry : _Fonts)
        if (entry.second)
            entry.second->AddChars(pChars);
}

void Font::DeleteAllFonts() {
    // Each font takes itself out of the map: walk a copy.
    const std::map<std::string, Font*> fonts(_Fonts);
    for (auto& entry : fonts)
        delete entry.second;
}

const Font::CharInfo* Font::Glyph(wchar_t pChar) const {
    if (_CharInfos.empty())
        return nullptr;
    const uint32_t code = static_cast<uint32_t>(pChar);
    if (code >= _MinChar && code <= _MaxChar)
        return _CharInfos[static_cast<size_t>(_CharIndex[code - _MinChar])].get();
    return _CharInfos[0].get();
}

int Font::GetTextSize(int pMaxWidth, const wchar_t* pText) {
    if (!pText)
        throw NyException(fonttext::NullTextBang, fonttext::WhereGetTextSize);
    int sum = 0;
    // Worked example with every advance 10 and pMaxWidth 25: "abc" gives 10, then 20, then 30 at
    // index 2, so 2 is returned. A line feed resets the sum, and its own glyph's advance is then
    // added.
    for (int i = 0; pText[i]; ++i) {
        if (pText[i] == L'\n')
            sum = 0;
        if (const CharInfo* g = Glyph(pText[i]))
            sum += g->Advance();
        if (sum > pMaxWidth)
            return i;
    }
    return -1;
}

void Font::GetTextSize(int* pWidth, int* pHeight, const wchar_t* pText) {
    if (!pText) {
        *pWidth = -1;
        *pHeight = -1;
        throw NyException(fonttext::NullTextBang, fonttext::WhereGetTextSize);
    }
    *pWidth = 0;
    // With empty text the loop never runs: the width stays 0 and the height is that of the glyph
    // that code 0 maps to.
    const CharInfo* first = Glyph(pText[0]);
    if (!first) {  // a font without glyphs measures nothing
        *pHeight = 0;
        return;
    }
    int maxTop = first->_Top;
    int minBottom = first->_Top - first->_Rows;
    for (const wchar_t* c = pText; *c; ++c) {
        const CharInfo* g = Glyph(*c);
        *pWidth += g->Advance();
        if (g->_Top > maxTop)
            maxTop = g->_Top;
        if (g->_Top - g->_Rows < minBottom)
            minBottom = g->_Top - g->_Rows;
    }
    *pHeight = maxTop - minBottom;
}

int Font::Print(VertexBuffer* pBuffer, const wchar_t* pText) {
    if (!_Loaded)
        throw NyException(fonttext::NotLoaded, fonttext::WherePrint);
    if (!pText)
        throw NyException(fonttext::NullText, fonttext::WherePrint);
    const float h = static_cast<float>(_LineHeight);
    float penX = 0;
    float penY = 0;
    int quads = 0;
    for (const wchar_t* c = pText; *c; ++c) {
        if (*c == L'\n') {
            // A line feed moves the pen down 1.5 line heights and back to the left edge, and adds
            // no quad.
            penY += 1.5f * h;
            penX = 0;
            continue;
        }
        const CharInfo* g = Glyph(*c);
        const float x0 = penX + static_cast<float>(g->_Left);
        const float x1 = x0 + g->_QuadWidth;
        // The vertices run top-left, bottom-left, bottom-right, top-right as x, y, u, v. The quad
        // is a full line height tall, matching the glyph's texture cell from _V0 to _V1.
        const float quad[16] = {x0, penY,     g->_U0, g->_V0, x0, penY + h, g->_U0, g->_V1,
                                x1, penY + h, g->_U1, g->_V1, x1, penY,     g->_U1, g->_V0};
        pBuffer->AddData(quad, 16);
        // The next pen position is penX + _Left + _Width + _RightGap, which is the glyph's
        // Advance.
        penX = x0 + g->_AdvanceFromLeft;
        ++quads;
    }
    return quads;
}

}  // namespace renderer
