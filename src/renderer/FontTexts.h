#pragma once
// Fixed texts of fonts: error messages and where-strings, byte for byte (the misspelt
// where-strings included: users see them with the messages).

namespace renderer {
namespace FontTexts {

constexpr const char* NoFont = "There is no font '";  // + name + "'"
constexpr const char* CouldNotOpen1 = "Couldn't open file '";  // + path +
constexpr const char* CouldNotOpen2 = "' for reading";
constexpr const char* CouldNotInit = "Couldn't init free type library";
constexpr const char* CouldNotLoad1 = "Konnte Font '";  // + name +
constexpr const char* CouldNotLoad2 = "' aus '";        // + file +
constexpr const char* CouldNotLoad3 = "' nicht laden!";
constexpr const char* GlyphError = "Fehler beim laden des Zeichens '";  // + position + "'"
constexpr const char* TooLarge = "Font texture is to large";
constexpr const char* NotPrintable = "Can not add chars to non printable font '";  // + name + "'"
constexpr const char* NotLoaded = "Font was not correctly loaded. Print not possible";
constexpr const char* NullText = "pFmt is NULL";
constexpr const char* NullTextBang = "pFmt is NULL!";
constexpr const char* NoChars1 = "The font '";  // + name +
constexpr const char* NoChars2 = "' has no characters to load";
constexpr const char* TextureSuffix = " - font texture";

constexpr const char* WhereGetFont = "renderer::Font::GetFont";
constexpr const char* WhereLoadCharsToLoad = "renderer::Font::LoadCharsToLoad";
constexpr const char* WhereLoad = "renderer::Font::Load";
constexpr const char* WhereAddChars = "renderer::Font::AddChars";
constexpr const char* WhereBuildChar = "Font::BuildChar";
constexpr const char* WhereBuildTexture = "renderer::Font::BuildTexture";
constexpr const char* WherePrint = "renderer::Font::Print";
constexpr const char* WhereGetTextSize = "renerer::Font::GetTextSize";

}  // namespace FontTexts

// The earlier short name, for code written against it.
namespace fonttext = FontTexts;
}  // namespace renderer
