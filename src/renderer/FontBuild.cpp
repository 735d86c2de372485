// Building a font: glyphs rendered by FreeType, packed into one square texture.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H

#include <GL/glew.h>

#include <algorithm>
#include <string>
#include <utility>

#include "core/NyException.h"
#include "core/RegularFile.h"
#include "renderer/Font.h"
#include "renderer/FontTextureBound.h"
#include "renderer/FontTexts.h"
#include "renderer/resources/Texture2D.h"

namespace renderer {

namespace {

// The highest code point; characters above it are never part of a set.
const uint32_t MaxCodePoint = 0x10FFFF;

bool Valid(wchar_t pChar) { return pChar >= 0 && static_cast<uint32_t>(pChar) <= MaxCodePoint; }

// FreeType's library and face, released on every way out.
struct FreeType {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FreeType() = default;
    FreeType(const FreeType&) = delete;
    FreeType& operator=(const FreeType&) = delete;
    ~FreeType() {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

struct GlyphHolder {
    FT_Glyph glyph = nullptr;
    GlyphHolder() = default;
    GlyphHolder(const GlyphHolder&) = delete;
    GlyphHolder& operator=(const GlyphHolder&) = delete;
    ~GlyphHolder() {
        if (glyph)
            FT_Done_Glyph(glyph);
    }
};

std::string GlyphErrorText(int pPosition) { return fonttext::GlyphError + std::to_string(pPosition) + "'"; }

// Loads the glyph of a character into the face's slot, unrendered.
void LoadChar(FT_Face pFace, uint32_t pChar, int pPosition) {
    if (FT_Load_Glyph(pFace, FT_Get_Char_Index(pFace, pChar), FT_LOAD_DEFAULT))
        throw NyException(GlyphErrorText(pPosition), fonttext::WhereBuildChar);
}

// The bitmap that rendering will make of the glyph in the slot, found before rendering it. An
// outline is sized as FreeType 2 sizes it for the render mode used (FT_RENDER_MODE_NORMAL, no
// origin shift; ft_glyphslot_preset_bitmap): its control box widened to whole pixels, left and
// bottom down, right and top up, with no pixel added where it collapses. So an outline thinner
// than a pixel still gets one or two columns and all its rows. FreeType refuses to render a box
// with an edge beyond -32768 or 32767 pixels; such a glyph counts here all the same (a set that
// cannot fit is too large, whatever its glyphs' fate), and fails as it renders. A glyph loaded
// as a bitmap (embedded in the font) is taken as it is. False for any other format, which does
// not render.
bool RenderedBox(const FT_GlyphSlot pSlot, GlyphBox* pBox) {
    if (pSlot->format == FT_GLYPH_FORMAT_BITMAP) {
        *pBox = {pSlot->bitmap.width, pSlot->bitmap.rows, pSlot->bitmap_top};
        return true;
    }
    if (pSlot->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;
    FT_BBox box;
    FT_Outline_Get_CBox(&pSlot->outline, &box);  // 26.6 fixed point
    const auto pixelDown = [](int64_t pValue) { return pValue >> 6; };
    const auto pixelUp = [](int64_t pValue) { return (pValue >> 6) + (((pValue & 63) + 63) >> 6); };
    const int64_t left = pixelDown(box.xMin), bottom = pixelDown(box.yMin);
    const int64_t right = pixelUp(box.xMax), top = pixelUp(box.yMax);
    *pBox = {right - left, top - bottom, top};
    return true;
}

// Places the glyphs row by row at side pSide; returns where the last row ends. Counted in 64
// bits: tens of thousands of rows of glyphs thousands of pixels tall end past the int range,
// while an int count of rows of int heights stays far inside this one. The places are taken
// only at a side that the rows fit in, so they are ints.
int64_t Pack(const std::vector<std::unique_ptr<Font::CharInfo>>& pInfos, int pLineHeight, int pSide,
             std::vector<std::pair<int, int>>* pPlaces) {
    int64_t x = 0;
    int64_t y = 0;
    if (pPlaces)
        pPlaces->clear();
    for (const auto& info : pInfos) {
        if (x + info->_Width + 1 > pSide) {
            y += pLineHeight;
            x = 0;
        }
        if (pPlaces)
            pPlaces->emplace_back(static_cast<int>(x), static_cast<int>(y));
        x += info->_Width + 1;
    }
    return y + pLineHeight;
}

}  // namespace

void Font::Retire(Texture2D* pTexture) {
    if (!pTexture)
        return;
    if (ResourceOwner* owner = _Owner.Get())
        owner->DeleteAfterFrame(pTexture);
    else
        delete pTexture;
}

void Font::Load(const char* pFile, int pSize, std::wstring pChars) {
    _File = pFile ? pFile : "";
    _Size = pSize;
    if (pChars.empty())
        pChars = _CharsToLoad;
    std::wstring chars;
    for (wchar_t c : pChars)
        if (Valid(c))
            chars += c;
    if (chars.empty())
        throw NyException(fonttext::NoChars1 + _Name + fonttext::NoChars2, fonttext::WhereLoad);
    BuildGlyphs(chars, fonttext::WhereLoad);
    BuildTexture();
    _Loaded = true;
}

void Font::AddChars(const std::wstring& pChars) {
    if (!_Loaded)
        throw NyException(fonttext::NotPrintable + _Name + "'", fonttext::WhereAddChars);
    std::wstring missing;
    for (wchar_t c : pChars)
        if (Valid(c) && _Chars.find(c) == std::wstring::npos)
            missing += c;
    if (missing.empty())
        return;

    // Built whole or not at all: a failure leaves the glyphs, the set and the texture as
    // they were.
    std::vector<std::unique_ptr<CharInfo>> infos;
    std::vector<int> index;
    infos.swap(_CharInfos);
    index.swap(_CharIndex);
    const std::wstring chars = _Chars;
    const uint32_t minChar = _MinChar, maxChar = _MaxChar;
    const int numChars = _NumChars, lineHeight = _LineHeight;
    try {
        BuildGlyphs(chars + missing, fonttext::WhereAddChars);
        BuildTexture();
    } catch (...) {  // not a swallow: the old font is put back and the failure goes on
        infos.swap(_CharInfos);
        index.swap(_CharIndex);
        _Chars = chars;
        _MinChar = minChar;
        _MaxChar = maxChar;
        _NumChars = numChars;
        _LineHeight = lineHeight;
        throw;
    }
}

namespace {

// Font files above this size are refused before FreeType opens them.
const uint64_t MaxFontFileBytes = uint64_t(256) << 20;

}  // namespace

void Font::BuildGlyphs(const std::wstring& pChars, const char* pWhere) {
    FreeType ft;
    if (FT_Init_FreeType(&ft.library))
        throw NyException(fonttext::CouldNotInit, pWhere);
    // FreeType opens the file by name: only a regular file is handed over.
    const sys::FileError fileError = sys::CheckRegularFile(_File, MaxFontFileBytes);
    if (fileError != sys::FileError::None && fileError != sys::FileError::CannotOpen)
        throw NyException(sys::FileErrorText(fileError, _File, MaxFontFileBytes), pWhere);
    if (fileError != sys::FileError::None || FT_New_Face(ft.library, _File.c_str(), 0, &ft.face))
        throw NyException(fonttext::CouldNotLoad1 + _Name + fonttext::CouldNotLoad2 + _File + fonttext::CouldNotLoad3,
                          pWhere);
    FT_Set_Char_Size(ft.face, static_cast<FT_F26Dot6>(_Size) * 64, static_cast<FT_F26Dot6>(_Size) * 64, 72, 72);

    _CharInfos.clear();
    for (size_t i = 0; i < pChars.size(); ++i)
        _CharInfos.emplace_back(new CharInfo);
    _MinChar = static_cast<uint32_t>(*std::min_element(pChars.begin(), pChars.end()));
    _MaxChar = static_cast<uint32_t>(*std::max_element(pChars.begin(), pChars.end()));
    _NumChars = static_cast<int>(pChars.size());
    _Chars = pChars;
    _CharIndex.assign(static_cast<size_t>(_MaxChar - _MinChar) + 1, 0);
    FontTextureBound bound(MaxTextureSide);
    for (size_t i = 0; i < pChars.size(); ++i) {
        const uint32_t code = static_cast<uint32_t>(pChars[i]);
        BuildChar(ft.face, code, static_cast<int>(i), bound);
        _CharIndex[code - _MinChar] = static_cast<int>(i);
    }
}

void Font::BuildChar(FT_Face pFace, uint32_t pChar, int pPosition, FontTextureBound& pBound) {
    LoadChar(pFace, pChar, pPosition);
    GlyphBox box;
    if (RenderedBox(pFace->glyph, &box)) {
        pBound.Add(box);
        if (pBound.Exceeds())
            throw NyException(fonttext::TooLarge, fonttext::WhereBuildTexture);
    }
    RenderChar(pFace, pPosition);
}

void Font::RenderChar(FT_Face pFace, int pPosition) {
    const std::string error = GlyphErrorText(pPosition);
    GlyphHolder holder;
    if (FT_Get_Glyph(pFace->glyph, &holder.glyph))
        throw NyException(error, fonttext::WhereBuildChar);
    if (FT_Glyph_To_Bitmap(&holder.glyph, FT_RENDER_MODE_NORMAL, nullptr, 1))
        throw NyException(error, fonttext::WhereBuildChar);
    const FT_BitmapGlyph bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(holder.glyph);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int rows = static_cast<int>(bitmap.rows);

    // Rows are taken by the bitmap's pitch: rows may be padded, and a negative pitch means
    // that the top row lies last in memory.
    unsigned char* pixels = new unsigned char[static_cast<size_t>(width) * static_cast<size_t>(rows) * 2 + 1];
    const int pitch = bitmap.pitch;
    const unsigned char* row = bitmap.buffer;
    if (pitch < 0 && rows > 0)
        row += static_cast<ptrdiff_t>(-pitch) * (rows - 1);
    for (int r = 0; r < rows; ++r, row += pitch) {
        unsigned char* out = pixels + static_cast<size_t>(r) * static_cast<size_t>(width) * 2;
        for (int c = 0; c < width; ++c) {
            unsigned char coverage;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                coverage = (row[c >> 3] & (0x80 >> (c & 7))) ? 255 : 0;
            else
                coverage = row[c];
            out[2 * c] = 255;
            out[2 * c + 1] = coverage;
        }
    }
    CharInfo& info = *_CharInfos[static_cast<size_t>(pPosition)];
    info._Image.SetData(pixels, width, rows, GL_LUMINANCE_ALPHA, true);
    info._Width = width;
    info._Rows = rows;
    info._Top = bitmapGlyph->top;
    info._Left = bitmapGlyph->left;
    info._RightGap = static_cast<int>(pFace->glyph->advance.x >> 6) - info._Left - info._Width;
}

void Font::BuildTexture() {
    int maxTop = _CharInfos.empty() ? 0 : _CharInfos[0]->_Top;
    int minBottom = _CharInfos.empty() ? 0 : _CharInfos[0]->_Top - _CharInfos[0]->_Rows;
    for (const auto& info : _CharInfos) {
        maxTop = std::max(maxTop, info->_Top);
        minBottom = std::min(minBottom, info->_Top - info->_Rows);
    }
    _LineHeight = maxTop - minBottom;

    int side = 64;
    while (Pack(_CharInfos, _LineHeight, side, nullptr) > side) {
        side *= 2;
        if (side > MaxTextureSide)
            throw NyException(fonttext::TooLarge, fonttext::WhereBuildTexture);
    }

    std::unique_ptr<Texture2D> texture(new Texture2D((_Name + fonttext::TextureSuffix).c_str(), _Owner.Get()));
    texture->CreateEmpty(side, side, GL_LUMINANCE_ALPHA, Texture2D::NEAREST | Texture2D::CLAMP_S | Texture2D::CLAMP_T);
    std::vector<std::pair<int, int>> places;
    Pack(_CharInfos, _LineHeight, side, &places);
    const float s = static_cast<float>(side);
    for (size_t i = 0; i < _CharInfos.size(); ++i) {
        CharInfo& info = *_CharInfos[i];
        const int x = places[i].first;
        const int y = places[i].second;
        // An empty bitmap (a blank) has nothing to insert.
        if (info._Width > 0 && info._Rows > 0)
            texture->_Image.Insert(info._Image, static_cast<unsigned>(x), static_cast<unsigned>(y + maxTop - info._Top));
        info._U0 = static_cast<float>(x) / s;
        info._U1 = static_cast<float>(x + info._Width) / s;
        info._V0 = static_cast<float>(y) / s;
        info._V1 = static_cast<float>(y + _LineHeight) / s;
        info._AdvanceFromLeft = static_cast<float>(info._Width + info._RightGap);
        info._QuadWidth = static_cast<float>(info._Width);
    }
    texture->Reupload();
    Retire(_Texture);
    _Texture = texture.release();
}

}  // namespace renderer
