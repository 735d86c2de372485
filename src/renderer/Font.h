#pragma once
// A font file read through FreeType at one pixel size: one glyph record per character of its
// character set and one square GL_LUMINANCE_ALPHA texture holding every glyph. It measures
// wide text and prints it as quads (x, y, u, v per vertex, y growing downwards from the pen
// origin) into a vertex buffer; callers draw them with the glyph texture on unit 0.
//
//   renderer::Font::LoadCharsToLoad("CharsToLoad.dat");   // the default character set
//   renderer::Font* font = new renderer::Font("Arial12", gl);  // listed by name, id from Registry
//   font->Load("gfx/arial.ttf", 12, L"");                  // empty set: the default set
//   int quads = font->Print(buffer, L"Hallo");             // 16 floats per quad
//   font->AddChars(L"\u20ac");                            // rebuilds glyphs and texture
//
// Fonts are found by name (GetFont, Exists) or by id (Registry). A font leaves the name map
// when it is destroyed. Load, AddChars and the destructor make OpenGL calls.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ObjectRegistry.h"
#include "renderer/resources/ImageData2D.h"
#include "renderer/resources/ResourceOwner.h"

typedef struct FT_FaceRec_* FT_Face;

namespace renderer {

class FontTextureBound;
class Texture2D;
class VertexBuffer;

class Font {
public:
    struct CharInfo {
        int _Width = 0;
        int _Rows = 0;
        int _Top = 0;
        int _Left = 0;
        int _RightGap = 0;
        float _U0 = 0;
        float _U1 = 0;
        float _V0 = 0;
        float _V1 = 0;
        float _AdvanceFromLeft = 0;
        float _QuadWidth = 0;
        ImageData2D _Image;

        // Pixels from the pen position to the next pen position.
        int Advance() const { return _Left + _Width + _RightGap; }
    };

    // The owner (the renderer; null for none) owns the glyph texture with the font: a texture
    // that a rebuild replaces goes to it, to be destroyed after the frame.
    Font(const char* pName, ResourceOwner* pOwner);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    static bool Exists(const char* pName);
    static Font* GetFont(const char* pName);
    // The name taken whole: a zero byte inside is part of it (and so names no font).
    static Font* GetFont(const std::string& pName);
    static void LoadCharsToLoad(const char* pPath);
    static void AddCharsToAllFonts(const std::wstring& pChars);
    static void DeleteAllFonts();

    void Load(const char* pFile, int pSize, std::wstring pChars);
    void AddChars(const std::wstring& pChars);
    // Position of the first character at which the running line width passes pMaxWidth,
    // -1 when none does.
    int GetTextSize(int pMaxWidth, const wchar_t* pText);
    // Width of the text on one line and the height from its lowest glyph bottom to its
    // highest glyph top.
    void GetTextSize(int* pWidth, int* pHeight, const wchar_t* pText);
    // Appends one quad (16 floats) per character but line feeds; returns the quad count.
    int Print(VertexBuffer* pBuffer, const wchar_t* pText);

    // Renders the glyph of one character into the record at pPosition, after adding to pBound
    // the bitmap it will be rendered to: a set that needs a texture above MaxTextureSide is
    // refused there, before its glyph is rendered.
    void BuildChar(FT_Face pFace, uint32_t pChar, int pPosition, FontTextureBound& pBound);
    void BuildTexture();

    // The largest side of the glyph texture; a set that needs more is refused.
    static constexpr int MaxTextureSide = 1024;

    // The glyph record of a character: glyph 0 for one outside the set; null while the font
    // has no glyphs.
    const CharInfo* Glyph(wchar_t pChar) const;

    uint32_t _MinChar;
    uint32_t _MaxChar;
    int _NumChars;
    std::vector<std::unique_ptr<CharInfo>> _CharInfos;
    Texture2D* _Texture;
    std::string _Name;
    int _LineHeight;
    std::vector<int> _CharIndex;
    bool _Loaded;
    std::wstring _Chars;
    std::string _File;
    int _Size;
    int _Id;

    static std::map<std::string, Font*> _Fonts;
    static std::wstring _CharsToLoad;
    static ObjectRegistry<Font> Registry;

private:
    OwnerLink _Owner;

    // Destroys the replaced glyph texture: after the frame when an owner is there (render
    // calls of the frame may still name it), at once otherwise.
    void Retire(Texture2D* pTexture);
    // Renders every glyph of pChars from the file at the size into the records. A set whose
    // glyphs need a texture above MaxTextureSide is refused from their outlines, before they
    // are rendered.
    void BuildGlyphs(const std::wstring& pChars, const char* pWhere);
    // Renders the glyph loaded into the face's slot into the record at pPosition.
    void RenderChar(FT_Face pFace, int pPosition);
};

}  // namespace renderer
