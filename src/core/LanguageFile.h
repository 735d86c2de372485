#pragma once
// Texts by name from a language file (UTF-16 little-endian lines of name=text).
//
//   sys::LanguageFile lang;
//   lang.LoadFile("lang/de.txt");                 // throws NyException on a bad file
//   std::wstring title = lang.GetString("Title");
//   std::wstring glyphs = lang.GetAllChars();     // every character the texts use
//
// File format: an optional byte order mark; lines end with a line feed (a carriage return
// before it is dropped; the last line may lack its line end); each line is name=text with
// a plain-ASCII name (the first "=" separates); "\n" in a text stands for a line break.
// Surrogate pairs become one character.
#include <map>
#include <string>

namespace sys {

class LanguageFile {
public:
    LanguageFile() = default;

    // Reads the file and adds its entries. On a bad line the entries before it stay. The
    // std::string form takes the path whole (a zero byte inside is refused as the file
    // readers refuse it); the const char* form ends it at its first zero byte.
    void LoadFile(const std::string& pPath);
    void LoadFile(const char* pPath);
    // The text of the name; the name itself (as UTF-8 widened) when there is none. The
    // std::string form takes the name whole: a zero byte inside is part of it.
    std::wstring GetString(const std::string& pName) const;
    std::wstring GetString(const char* pName) const;
    // Every distinct character of every text, in name order, each once.
    std::wstring GetAllChars() const;

    std::map<std::string, std::wstring> _Texts;
};

}  // namespace sys
