// Fonts: glyph packing into one texture, printing and measuring, what text puts on the
// screen through the "Font Shader", adding characters, the default character set file and
// the name map.
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RendererFixture.h"
#include "support/HostileFiles.h"
#include "support/PeakMemory.h"
#include "renderer/resources/Texture2D.h"

namespace {

using renderer::Font;
using renderer::Texture2D;
using renderer::VertexBuffer;

// Fixture on the renderer test base that keeps the fonts a test makes in `fonts`. TearDown clears
// them before the base tears down, so each font is destroyed while the renderer it was given as
// owner still exists.
class FontTest : public RendererTest {
protected:
    // The renderer's default font; the first test expects it to be the one registered under
    // "Arial12".
    Font* Arial() { return gl->GetDefaultFont(); }

    // A font of the test, deleted with the test.
    Font* MakeFont(const char* pName, const std::wstring& pChars, int pSize = 12) {
        // The font goes into `fonts` before Load runs, so a font whose Load throws is still
        // destroyed in TearDown; the pointer returned stays valid until `fonts` is cleared.
        fonts.emplace_back(new Font(pName, gl.get()));
        fonts.back()->Load("gfx/arial.ttf", pSize, pChars);
        return fonts.back().get();
    }

    // The highest _Top over all glyphs, which serves as the common baseline: a glyph whose _Top is
    // smaller starts maxTop - _Top rows lower in its cell. The font needs at least one glyph,
    // since glyph 0 seeds the maximum.
    static int MaxTop(const Font* pFont) {
        int top = pFont->_CharInfos[0]->_Top;
        for (const auto& info : pFont->_CharInfos)
            top = std::max(top, info->_Top);
        return top;
    }

    // The texture as OpenGL holds it: two bytes per texel, row 0 first.
    static std::vector<unsigned char> TexturePixels(Texture2D* pTexture) {
        // GL_LUMINANCE_ALPHA with unsigned bytes gives two bytes per texel, so the buffer holds
        // width × height × 2 bytes. The size_t cast comes before the multiplication, so the
        // product is not computed in int.
        std::vector<unsigned char> texels(static_cast<size_t>(pTexture->_Image._Width) * pTexture->_Image._Height * 2);
        // Binding to unit 0 makes the following glGetTexImage on GL_TEXTURE_2D read this texture.
        pTexture->Bind(0);
        // Pack alignment 1 writes the rows back to back with no padding, so the data matches the
        // size computed above for any width.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, texels.data());
        return texels;
    }

    // Every glyph lies in the texture at its texture coordinates, baseline-aligned in its
    // cell, and every other texel is zero.
    static void ExpectTextureHoldsTheGlyphs(Font* pFont) {
        const int side = pFont->_Texture->_Image._Width;
        // The texture must be square, because the loops below use one side for both axes.
        ASSERT_EQ(side, pFont->_Texture->_Image._Height);
        const std::vector<unsigned char> texels = TexturePixels(pFont->_Texture);
        // Marks every texel a glyph wrote; afterwards each texel left unmarked must read zero.
        std::vector<bool> covered(texels.size() / 2, false);
        const int maxTop = MaxTop(pFont);
        for (size_t i = 0; i < pFont->_CharInfos.size(); ++i) {
            const Font::CharInfo& g = *pFont->_CharInfos[i];
            // U0 and V0 are normalised, so multiplying by the side gives the cell's texel corner:
            // with side 256 and U0 0.25, x is 64. The extra maxTop - _Top rows align the baseline:
            // with maxTop 11 and _Top 7, the glyph starts 4 rows down.
            const int x = static_cast<int>(g._U0 * side);
            const int y = static_cast<int>(g._V0 * side) + maxTop - g._Top;
            for (int r = 0; r < g._Rows; ++r)
                for (int c = 0; c < g._Width; ++c) {
                    const size_t t = static_cast<size_t>((y + r) * side + x + c);
                    // Glyph bitmaps are row-major with _Width pixels per row and two bytes per
                    // pixel, so pixel (r, c) starts at byte (r × _Width + c) × 2.
                    const unsigned char* expected = g._Image._Data + (static_cast<size_t>(r) * g._Width + c) * 2;
                    ASSERT_EQ(expected[0], texels[2 * t]) << "glyph " << i;
                    ASSERT_EQ(expected[1], texels[2 * t + 1]) << "glyph " << i;
                    covered[t] = true;
                }
        }
        for (size_t t = 0; t < covered.size(); ++t) {
            if (!covered[t]) {
                // The OR of the two bytes is zero only when both are zero.
                ASSERT_EQ(0, texels[2 * t] | texels[2 * t + 1]) << "texel " << t;
            }
        }
    }

    std::vector<std::unique_ptr<Font>> fonts;

    void TearDown() override {
        fonts.clear();
        RendererTest::TearDown();
    }
};

}  // namespace

TEST_F(FontTest, DefaultFontHoldsTheDefaultSetPackedIntoOneTexture) {
    Font* font = Arial();
    ASSERT_TRUE(font->_Loaded);
    EXPECT_EQ(font, Font::GetFont("Arial12"));
    EXPECT_EQ(font, Font::Registry.Get(font->_Id));
    // The default set has 146 characters, the first of which is the space.
    EXPECT_EQ(146, font->_NumChars);
    EXPECT_EQ(L' ', font->_Chars[0]);
    EXPECT_NE(std::wstring::npos, font->_Chars.find(L'\u00df'));
    EXPECT_EQ("Arial12 - font texture", font->_Texture->_Name);

    const int side = font->_Texture->_Image._Width;
    // (side & (side - 1)) is zero only for powers of two: 256 & 255 is 0, while 384 & 383 is 256.
    EXPECT_TRUE(side >= 64 && side <= 1024 && (side & (side - 1)) == 0) << side;
    const float s = static_cast<float>(side);
    EXPECT_EQ(0.0f, font->_CharInfos[0]->_U0);
    EXPECT_EQ(0.0f, font->_CharInfos[0]->_V0);
    // Walks the glyphs in order. The next glyph in the same row starts one texel after the
    // previous glyph's U1; a glyph that starts a new row has U0 0 and a V0 one line height lower.
    // Every cell is one line height tall, and NeededSide below repeats this same packing.
    for (size_t i = 1; i < font->_CharInfos.size(); ++i) {
        const Font::CharInfo& a = *font->_CharInfos[i - 1];
        const Font::CharInfo& b = *font->_CharInfos[i];
        if (a._V0 == b._V0) {
            EXPECT_EQ(a._U1 + 1.0f / s, b._U0) << i;  // one texel apart in a row
        } else {
            EXPECT_EQ(0.0f, b._U0) << i;
            EXPECT_EQ(a._V0 + font->_LineHeight / s, b._V0) << i;  // rows one line apart
        }
        EXPECT_EQ(b._V0 + font->_LineHeight / s, b._V1);
    }
    ExpectTextureHoldsTheGlyphs(font);
}

TEST_F(FontTest, CharactersOutsideTheSetUseTheFirstGlyph) {
    Font* font = MakeFont("Set", L"xabca");
    EXPECT_EQ(static_cast<uint32_t>(L'a'), font->_MinChar);
    EXPECT_EQ(static_cast<uint32_t>(L'x'), font->_MaxChar);
    // _CharIndex[0] is the entry for _MinChar 'a'. In "xabca", 'a' stands at positions 1 and 4,
    // and the later one is kept.
    EXPECT_EQ(4, font->_CharIndex[0]);  // 'a' occurs twice: its later position
    // 'd' lies between 'a' and 'x' but is not in the set, and U+4E00 lies above 'x'. Both fall
    // back to glyph 0, which is the 'x'.
    EXPECT_EQ(font->_CharInfos[0].get(), font->Glyph(L'd'));     // inside the range, not in the set
    EXPECT_EQ(font->_CharInfos[0].get(), font->Glyph(L'\u4e00'));  // outside the range
    // 'b' is at position 2 of "xabca", so it maps to glyph 2.
    EXPECT_EQ(font->_CharInfos[2].get(), font->Glyph(L'b'));
    // A character the file lacks is drawn as the file's missing-glyph shape.
    Font* missing = MakeFont("Missing", L"\u4e00");
    EXPECT_GT(missing->_CharInfos[0]->_Width, 0);
}

TEST_F(FontTest, PrintedTextPutsGlyphPixelsWhereTheFontSaysAndNowhereElse) {
    Font* font = Arial();
    const wchar_t* text = L"Hg";
    const int posX = 4, posY = 6;
    // Each vertex holds two position floats and two texture-coordinate floats, and each character
    // becomes one quad of four vertices.
    VertexBuffer buffer({{VertexBuffer::position, 2}, {VertexBuffer::texcoord0, 2}}, GL_QUADS, GL_UNSIGNED_SHORT, true);
    ASSERT_EQ(2, font->Print(&buffer, text));
    gl->QueueVertexBufferUpload(&buffer);
    renderer::RenderCall* call = AddGroup(0)->AddRenderCall();
    call->vertexBuffer = &buffer;
    call->shader = renderer::Shader::GetShader("Font Shader");
    call->AddTexture(font->_Texture, 0);
    // The Pos2D override carries the pen position in its first two floats, here (4, 6).
    renderer::ShaderConstantOverride pos{gl->GetShaderConstant("Pos2D"), {}};
    const float where[2] = {static_cast<float>(posX), static_cast<float>(posY)};
    std::memcpy(pos.value, where, sizeof(where));
    call->overrides.push_back(pos);
    SetGlobalVec4("FontColor", 1, 1, 1, 1);
    Frame();

    // The glyph bitmaps, set on the pen positions, from the top-left corner of the window.
    std::vector<bool> expected(Size * Size, false);
    const int maxTop = MaxTop(font);
    int penX = posX, textTop = -1000;
    for (const wchar_t* c = text; *c; ++c) {
        const Font::CharInfo& g = *font->Glyph(*c);
        for (int r = 0; r < g._Rows; ++r)
            for (int col = 0; col < g._Width; ++col)
                if (g._Image._Data[(static_cast<size_t>(r) * g._Width + col) * 2 + 1] != 0)
                    expected[static_cast<size_t>((posY + maxTop - g._Top + r) * Size + penX + g._Left + col)] = true;
        penX += g.Advance();
        textTop = std::max(textTop, g._Top);
    }
    std::vector<unsigned char> pixels(Size * Size * 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, Size, Size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int width = 0, height = 0;
    font->GetTextSize(&width, &height, text);
    const int top = posY + maxTop - textTop;
    int lit = 0, minRow = Size, maxRow = -1;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            // glReadPixels returns rows bottom-up, so window row y is read from row Size - 1 - y.
            // Only the red byte is tested, because FontColor is white.
            const bool on = pixels[static_cast<size_t>(((Size - 1 - y) * Size + x) * 4)] != 0;
            ASSERT_EQ(expected[static_cast<size_t>(y * Size + x)], on) << x << "," << y;
            if (!on)
                continue;
            ++lit;
            // Every lit pixel must fall inside the box GetTextSize measures, placed at (posX,
            // top).
            EXPECT_TRUE(x >= posX && x < posX + width && y >= top && y < top + height) << x << "," << y;
            minRow = std::min(minRow, y);
            maxRow = std::max(maxRow, y);
        }
    EXPECT_GT(lit, 20);
    // The lit rows must cover exactly the measured height, from its first row to its last.
    EXPECT_EQ(top, minRow);
    EXPECT_EQ(top + height - 1, maxRow);
}

TEST_F(FontTest, PrintAppendsOneQuadPerCharacterAndBreaksLines) {
    Font* font = Arial();
    VertexBuffer buffer({{VertexBuffer::position, 2}, {VertexBuffer::texcoord0, 2}}, GL_QUADS, GL_UNSIGNED_SHORT, true);
    EXPECT_EQ(0, font->Print(&buffer, L""));
    // "ab\ncd" yields four quads, and the line feed yields none: 4 quads × 4 vertices × 4 floats
    // is 64.
    EXPECT_EQ(4, font->Print(&buffer, L"ab\ncd"));
    ASSERT_EQ(64u, buffer._Data.size());
    const float h = static_cast<float>(font->_LineHeight);
    const Font::CharInfo& a = *font->Glyph(L'a');
    const Font::CharInfo& b = *font->Glyph(L'b');
    const Font::CharInfo& c = *font->Glyph(L'c');
    const float x0 = static_cast<float>(a._Left), x1 = x0 + a._QuadWidth;
    const std::vector<float> first(buffer._Data.begin(), buffer._Data.begin() + 16);
    // The vertices go top-left, bottom-left, bottom-right, top-right, with y running from 0 to the
    // line height h and U/V taken from the glyph's texture rectangle.
    EXPECT_EQ((std::vector<float>{x0, 0, a._U0, a._V0, x0, h, a._U0, a._V1, x1, h, a._U1, a._V1, x1, 0, a._U1, a._V0}),
              first);
    // The next quad starts where a's advance ends, shifted by b's own left bearing.
    EXPECT_EQ(x0 + a._AdvanceFromLeft + b._Left, buffer._Data[16]);
    EXPECT_EQ(static_cast<float>(c._Left), buffer._Data[32]);  // the third letter starts the new line
    EXPECT_EQ(1.5f * h, buffer._Data[33]);
    buffer.ClearData();
    EXPECT_EQ(1, font->Print(&buffer, L"\n\nx"));
    // Each line feed moves y down by 1.5 line heights, so two feeds put 'x' at 3h.
    EXPECT_EQ(3.0f * h, buffer._Data[1]);
    ExpectNyException([&] { font->Print(&buffer, nullptr); }, "pFmt is NULL", "renderer::Font::Print");
    Font unloaded("Unloaded", gl.get());
    ExpectNyException([&] { unloaded.Print(&buffer, nullptr); }, "Font was not correctly loaded. Print not possible",
                      "renderer::Font::Print");
}

TEST_F(FontTest, TextSizeMeasuresAdvancesAndGlyphExtents) {
    Font* font = Arial();
    const int a = font->Glyph(L'a')->Advance(), b = font->Glyph(L'b')->Advance();
    const int lf = font->Glyph(L'\n')->Advance(), c = font->Glyph(L'c')->Advance(), d = font->Glyph(L'd')->Advance();
    // With a width limit, GetTextSize returns the index of the first character that would pass the
    // limit, or -1 when all of the text fits. An empty text fits. "ab" at exactly a + b fits; one
    // pixel less stops at index 1; a limit of -1 stops at 0.
    EXPECT_EQ(-1, font->GetTextSize(100, L""));
    EXPECT_EQ(-1, font->GetTextSize(a + b, L"ab"));
    EXPECT_EQ(1, font->GetTextSize(a + b - 1, L"ab"));
    EXPECT_EQ(0, font->GetTextSize(-1, L"a"));
    ASSERT_LE(a + b, lf + c + d - 1);
    // After "ab" the width counts again from the line feed's own advance. lf + c + d is one more
    // than the limit, so 'd' at index 4 is the first character past it.
    EXPECT_EQ(4, font->GetTextSize(lf + c + d - 1, L"ab\ncd"));  // counting starts again at the line feed

    int width = 0, height = 0;
    font->GetTextSize(&width, &height, L"");
    EXPECT_EQ(0, width);
    // An empty text measures zero wide, and its height is the row count of glyph 0.
    EXPECT_EQ(font->Glyph(0)->_Rows, height);
    font->GetTextSize(&width, &height, L"x");
    EXPECT_EQ(font->Glyph(L'x')->Advance(), width);
    EXPECT_EQ(font->Glyph(L'x')->_Rows, height);  // 'x' sits on the baseline
    const Font::CharInfo& q = *font->Glyph(L'\'');
    const Font::CharInfo& p = *font->Glyph(L'p');
    font->GetTextSize(&width, &height, L"'p");
    EXPECT_EQ(q.Advance() + p.Advance(), width);
    // The height runs from the highest glyph top to the lowest glyph bottom (_Top - _Rows): from
    // the apostrophe's top down to p's descender.
    EXPECT_EQ(q._Top - (p._Top - p._Rows), height);

    ExpectNyException([&] { font->GetTextSize(1, nullptr); }, "pFmt is NULL!", "renerer::Font::GetTextSize");
    ExpectNyException([&] { font->GetTextSize(&width, &height, nullptr); }, "pFmt is NULL!",
                      "renerer::Font::GetTextSize");
    // A null text sets both outputs to -1 before the exception is thrown.
    EXPECT_EQ(-1, width);
    EXPECT_EQ(-1, height);
}

TEST_F(FontTest, AddingCharactersRebuildsTheTextureAndKeepsTheOldGlyphs) {
    Font* font = Arial();
    Texture2D* oldTexture = font->_Texture;
    const int oldTextureId = oldTexture->_Id;
    font->AddChars(L"abc");
    // Every character of "abc" is already in the set, so the texture is kept as it is.
    EXPECT_EQ(oldTexture, font->_Texture);  // nothing new: nothing rebuilt

    // Copies each glyph bitmap so that it can be compared after the rebuild.
    std::vector<std::vector<unsigned char>> oldImages;
    for (const auto& info : font->_CharInfos)
        oldImages.emplace_back(info->_Image._Data, info->_Image._Data + info->_Image.ByteSize());
    const std::wstring oldChars = font->_Chars;
    font->AddChars(L"a\u03a9\u03a9");  // a new character twice
    // _Chars takes the whole added string, the repeated Ω included, so the count goes from 146 to
    // 148. Glyph then resolves Ω to the later of the two entries, index 147.
    EXPECT_EQ(148, font->_NumChars);
    EXPECT_EQ(oldChars + L"\u03a9\u03a9", font->_Chars);
    EXPECT_NE(oldTexture, font->_Texture);
    // The old texture object itself is only destroyed with the Frame at the end of this test.
    EXPECT_EQ(nullptr, Texture2D::Registry.Get(oldTextureId));  // the old texture's id is given back at once
    for (size_t i = 0; i < oldImages.size(); ++i) {
        const auto& info = *font->_CharInfos[i];
        EXPECT_EQ(oldImages[i], std::vector<unsigned char>(info._Image._Data, info._Image._Data + info._Image.ByteSize()))
            << i;
    }
    EXPECT_EQ(font->_CharInfos[147].get(), font->Glyph(L'\u03a9'));
    EXPECT_GT(font->Glyph(L'\u03a9')->_Width, 0);
    ExpectTextureHoldsTheGlyphs(font);
    Frame();  // the old texture goes with the frame
}

TEST_F(FontTest, FailedAdditionLeavesTheFontAsItWas) {
    Font* big = MakeFont("Big", L"AB", 250);
    Texture2D* texture = big->_Texture;
    std::wstring many;
    for (wchar_t c = L'C'; c <= L'Z'; ++c)
        many += c;
    for (wchar_t c = L'a'; c <= L'z'; ++c)
        many += c;
    // At size 250 the added letters need more than the largest texture. The exception leaves the
    // characters, the count, the glyph list, the texture and the lookup all as they were.
    ExpectNyException([&] { big->AddChars(many); }, "Font texture is to large", "renderer::Font::BuildTexture");
    EXPECT_EQ(L"AB", big->_Chars);
    EXPECT_EQ(2, big->_NumChars);
    EXPECT_EQ(2u, big->_CharInfos.size());
    EXPECT_EQ(texture, big->_Texture);
    EXPECT_EQ(big->_CharInfos[1].get(), big->Glyph(L'B'));
}

// At 5000 pixels a glyph alone is taller than the largest texture: refused before the glyphs
// (gigabytes of them) are rendered.
TEST_F(FontTest, ASizeWhoseGlyphsCannotFitIsRefusedBeforeRenderingThem) {
    fonts.emplace_back(new Font("Huge", gl.get()));
    Font* huge = fonts.back().get();
    test::PeakMemory peak;
    ExpectNyException([&] { huge->Load("gfx/arial.ttf", 5000, L""); }, "Font texture is to large",
                      "renderer::Font::BuildTexture");
    // 64 << 20 bytes is 64 MiB: the refusal must come before the glyphs are rendered.
    EXPECT_LT(peak.GrowthBytes(), uint64_t(64) << 20);
    EXPECT_FALSE(huge->_Loaded);
}

// The side the default set needs at a size, by the packing rule over its real glyphs (taken
// from fonts of a few characters each, which fit up to size 150): 0 where it exceeds the
// largest side.
int NeededSide(std::vector<std::unique_ptr<Font>>* pFonts, renderer::ResourceOwner* pOwner, int pSize) {
    // Loads the set in batches of 24 characters so that each batch's own texture fits, and gathers
    // all of their glyphs.
    const std::wstring& set = Font::_CharsToLoad;
    std::vector<const Font::CharInfo*> glyphs;
    for (size_t at = 0; at < set.size(); at += 24) {
        pFonts->emplace_back(new Font(("Batch" + std::to_string(at)).c_str(), pOwner));
        pFonts->back()->Load("gfx/arial.ttf", pSize, set.substr(at, 24));
        for (const auto& info : pFonts->back()->_CharInfos)
            glyphs.push_back(info.get());
    }
    int maxTop = glyphs[0]->_Top, minBottom = glyphs[0]->_Top - glyphs[0]->_Rows;
    for (const Font::CharInfo* g : glyphs) {
        maxTop = std::max(maxTop, g->_Top);
        minBottom = std::min(minBottom, g->_Top - g->_Rows);
    }
    // The line height spans from the highest glyph top to the lowest glyph bottom over the whole
    // set.
    const int lineHeight = maxTop - minBottom;
    // Tries the sides 64, 128, 256, 512 and 1024, packing the glyphs as the first test checks. A
    // glyph takes its width plus one texel; when it would pass the side it opens a new row. A side
    // fits when the last row's bottom stays within it. Example: with side 64 and widths 30 and 30,
    // x becomes 31 and then 62, so both stay in one row.
    for (int side = 64; side <= 1024; side *= 2) {
        int x = 0, y = 0;
        for (const Font::CharInfo* g : glyphs) {
            if (x + g->_Width + 1 > side) {
                y += lineHeight;
                x = 0;
            }
            x += g->_Width + 1;
        }
        if (y + lineHeight <= side)
            return side;
    }
    return 0;
}

// The refusal before rendering only takes sizes that could never fit: the largest size whose
// glyphs fill the largest texture still loads, and the next is refused.
TEST_F(FontTest, TheLargestSizeThatFitsStillLoads) {
    // Bisection: 80 is taken to fit and 150 is checked not to. Each step tries the midpoint (80
    // and 150 give 115) and moves the matching bound, until fails is fits + 1.
    int fits = 80, fails = 150;
    {
        std::vector<std::unique_ptr<Font>> batches;
        ASSERT_EQ(0, NeededSide(&batches, gl.get(), fails));
    }
    while (fails - fits > 1) {
        const int size = (fits + fails) / 2;
        // The batches live only for one step, so their fonts are destroyed before the next size is
        // tried.
        std::vector<std::unique_ptr<Font>> batches;
        (NeededSide(&batches, gl.get(), size) != 0 ? fits : fails) = size;
    }
    Font* largest = MakeFont("Largest", Font::_CharsToLoad, fits);
    // The largest size that fits must need the full 1024 side.
    EXPECT_EQ(1024, largest->_Texture->_Image._Width) << "size " << fits;
    fonts.emplace_back(new Font("Larger", gl.get()));
    ExpectNyException([&] { fonts.back()->Load("gfx/arial.ttf", fails, Font::_CharsToLoad); },
                      "Font texture is to large", "renderer::Font::BuildTexture");
}

TEST_F(FontTest, AddingToAllFontsStopsAtTheFirstThatFails) {
    Font* first = MakeFont("A first", L"x");
    fonts.emplace_back(new Font("B broken", gl.get()));
    Font* broken = fonts.back().get();
    ExpectNyException([&] { broken->Load("gfx/none.ttf", 12, L"x"); },
                      "Konnte Font 'B broken' aus 'gfx/none.ttf' nicht laden!", "renderer::Font::Load");
    EXPECT_FALSE(broken->_Loaded);
    Font* last = MakeFont("C last", L"x");
    // The call throws at the unloaded font. The font made before it already has 'y', and the one
    // made after it keeps only "x".
    ExpectNyException([&] { Font::AddCharsToAllFonts(L"y"); }, "Can not add chars to non printable font 'B broken'",
                      "renderer::Font::AddChars");
    EXPECT_EQ(L"xy", first->_Chars);
    EXPECT_EQ(L"x", last->_Chars);
}

TEST_F(FontTest, FontsAreFoundByNameUntilTheyGo) {
    Font* first = MakeFont("Same", L"x");
    // Two fonts may share a name, each with its own id, and GetFont returns the first.
    std::unique_ptr<Font> second(new Font("Same", gl.get()));
    EXPECT_NE(first->_Id, second->_Id);
    EXPECT_EQ(first, Font::GetFont("Same"));
    fonts.clear();
    // Once the first font is destroyed, the name is no longer found, even though the second font
    // stays in the registry under its id.
    EXPECT_FALSE(Font::Exists("Same"));
    ExpectNyException([] { Font::GetFont("Same"); }, "There is no font 'Same'", "renderer::Font::GetFont");
    EXPECT_EQ(second.get(), Font::Registry.Get(second->_Id));
}

TEST_F(FontTest, LoadWithoutAnyCharacterIsRefused) {
    // _CharsToLoad is static and shared by every Load, so an empty set makes any Load without
    // characters of its own fail.
    Font::_CharsToLoad.clear();
    fonts.emplace_back(new Font("Empty", gl.get()));
    ExpectNyException([&] { fonts.back()->Load("gfx/arial.ttf", 12, L""); },
                      "The font 'Empty' has no characters to load", "renderer::Font::Load");
    EXPECT_FALSE(fonts.back()->_Loaded);
}

TEST_F(FontTest, DefaultCharacterSetFile) {
    Font::_CharsToLoad.clear();
    // The file is read as two-byte units and the first unit is skipped, so a two-byte file yields
    // nothing.
    WriteFile("two.dat", std::string("\xff\xfe", 2));
    Font::LoadCharsToLoad("two.dat");
    EXPECT_EQ(L"", Font::_CharsToLoad);
    // After 'A', the single trailing byte 'B' makes no whole unit and is dropped.
    WriteFile("five.dat", std::string("\xff\xfe" "A\0B", 5));
    Font::LoadCharsToLoad("five.dat");
    EXPECT_EQ(L"A", Font::_CharsToLoad);
    // The first unit is skipped whatever it holds; a surrogate pair is one character.
    WriteFile("pair.dat", std::string("xx" "\x3d\xd8\x00\xde" "\n\0", 8));
    Font::LoadCharsToLoad("pair.dat");
    // Each load appends to what _CharsToLoad already holds: the "A" from the previous file stays
    // in front.
    EXPECT_EQ(L"A\U0001F600\n", Font::_CharsToLoad);
    ExpectNyException([] { Font::LoadCharsToLoad("none.dat"); }, "Couldn't open file 'none.dat' for reading",
                      "renderer::Font::LoadCharsToLoad");
}

namespace {

// The character file and the font file are opened only when they are regular files: a FIFO
// blocked the start for ever, /dev/zero read until memory ran out.
TEST_F(FontTest, CharacterAndFontFilesThatAreNoRegularFilesAreRefused) {
    const test::TempDir dir;
    WriteFile("real.dat", std::string("\xff\xfe" "A\0", 4));
    // Each path that is not a regular file must throw with its expected refusal text and place,
    // leaving the set unchanged. Only the "nul" case may load, since c_str ends its name at the
    // NUL.
    for (const test::HostilePath& h : test::HostilePaths(dir, "real.dat")) {
        SCOPED_TRACE(h.what);
        const std::wstring before = Font::_CharsToLoad;
        try {
            Font::LoadCharsToLoad(h.path.c_str());  // a name cut at its NUL never reaches here whole
            if (std::string(h.what) != "nul")
                ADD_FAILURE() << "accepted";
        } catch (const NyException& e) {
            EXPECT_NE(e._Message.find(h.refusal), std::string::npos) << e._Message;
            EXPECT_EQ(e._Where, "renderer::Font::LoadCharsToLoad");
            EXPECT_EQ(Font::_CharsToLoad, before);
        }
    }
    const std::string fontName = "gfx/arial.ttf";
    for (const test::HostilePath& h : test::HostilePaths(dir, fontName)) {
        SCOPED_TRACE(h.what);
        // Each attempt gets a font of its own in `fonts`, so TearDown destroys it whether or not
        // Load threw.
        fonts.emplace_back(new Font((std::string("Hostile ") + h.what).c_str(), gl.get()));
        try {
            fonts.back()->Load(h.path.c_str(), 12, L"AB");
            if (std::string(h.what) != "nul")
                ADD_FAILURE() << "accepted";
        } catch (const NyException& e) {
            EXPECT_NE(e._Message.find(h.refusal), std::string::npos) << e._Message;
            EXPECT_FALSE(fonts.back()->_Loaded);
        }
    }
}

}  // namespace
