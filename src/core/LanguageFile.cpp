/*
 * Loads name=text entries from UTF-16 little-endian language files into the _Texts map and answers
 * lookups from it. LoadFile reads the bytes under a 16 MiB cap, decodes them and cuts the text at
 * line feeds. It checks each line before inserting it and throws NyException with the path and
 * line number at the first bad line. Several files can be loaded into one object and share the
 * map. GetString and GetAllChars only read it.
 */
#include "core/LanguageFile.h"

#include <unordered_set>

#include "core/NyException.h"
#include "core/RegularFile.h"
#include "core/Text.h"

namespace sys {

namespace {

const char* const kWhere = "sys::LanguageFile::LoadFile";
const char* const kCantOpen = "Couldn't open language file '";
const char* const kNoEquals = "Couldn't find '=' in file << '";
const char* const kNonAscii = "Non ascii-char in string name. File: << '";
const char* const kNameInUse1 = "The string name '";
const char* const kNameInUse2 = "' is already in use. File: '";
const char* const kLine = "' line ";
// Far more than any language's texts need.
const uint64_t kMaxBytes = uint64_t(16) << 20;

// Only a backslash directly followed by n becomes a line feed. A backslash cannot be escaped:
// backslash, backslash, n gives a backslash and a line break.
std::wstring UnescapeLineBreaks(const std::wstring& pText) {
    std::wstring out;
    out.reserve(pText.size());
    for (size_t i = 0; i < pText.size(); ++i) {
        if (pText[i] == L'\\' && i + 1 < pText.size() && pText[i + 1] == L'n') {
            out.push_back(L'\n');
            ++i;
        } else {
            out.push_back(pText[i]);
        }
    }
    return out;
}

}  // namespace

// A null pointer is read as an empty path.
void LanguageFile::LoadFile(const char* pPath) { LoadFile(std::string(pPath ? pPath : "")); }

void LanguageFile::LoadFile(const std::string& pPath) {
    const std::string& path = pPath;
    const std::string bytes = ReadRegularFile(path, kMaxBytes, kWhere, kCantOpen + path + "'");

    // Byte order mark skipped only where present, surrogate pairs combined, an odd last
    // byte ignored.
    const std::wstring content = DecodeUtf16LE(bytes);

    int lineNumber = 1;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find(L'\n', start);
        if (end == std::wstring::npos)
            end = content.size();  // the last line counts even without its line end
        const std::wstring line = content.substr(start, end - start);
        // With no line end left, end is content.size(), so start passes the end and the loop
        // stops. A file ending in a line feed therefore has no empty last line, but a blank line
        // inside it has no '=' and throws.
        start = end + 1;

        // The first '=' splits: "k=a=b" gives name "k" and text "a=b", and "=x" gives the empty
        // name. Spaces are kept, so "k =x" is named "k ".
        const size_t equals = line.find(L'=');
        if (equals == std::wstring::npos)
            throw NyException(kNoEquals + path + kLine + std::to_string(lineNumber), kWhere);
        std::string name;
        for (size_t i = 0; i < equals; ++i) {
            if (line[i] < 0 || line[i] > 127)
                throw NyException(kNonAscii + path + kLine + std::to_string(lineNumber), kWhere);
            name.push_back(static_cast<char>(line[i]));
        }
        std::wstring text = line.substr(equals + 1);
        if (!text.empty() && text.back() == L'\r')
            text.pop_back();
        text = UnescapeLineBreaks(text);
        // The whole map is checked, so a name loaded from an earlier file also throws.
        if (_Texts.count(name))
            throw NyException(kNameInUse1 + name + kNameInUse2 + path + kLine + std::to_string(lineNumber), kWhere);
        _Texts.emplace(name, text);
        ++lineNumber;
    }
}

std::wstring LanguageFile::GetString(const char* pName) const { return GetString(std::string(pName ? pName : "")); }

std::wstring LanguageFile::GetString(const std::string& pName) const {
    const std::string& name = pName;
    auto it = _Texts.find(name);
    if (it != _Texts.end())
        return it->second;
    return Widen(name);
}

std::wstring LanguageFile::GetAllChars() const {
    // Each character once, in the order of its first use; a set keeps this linear in the
    // texts' length, whatever number of different characters they use.
    std::wstring result;
    std::unordered_set<wchar_t> seen;
    for (const auto& entry : _Texts)
        for (wchar_t c : entry.second)
            if (seen.insert(c).second)
                result.push_back(c);
    return result;
}

}  // namespace sys
