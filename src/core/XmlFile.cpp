#include "core/XmlFile.h"

#include <cstring>

#include "core/NyException.h"
#include "core/RegularFile.h"

namespace sys {

namespace {

// Position just past pEnd found from pFrom, or the end of the text.
size_t SkipPast(const std::string& pText, size_t pFrom, const char* pEnd) {
    const size_t at = pText.find(pEnd, pFrom);
    return at == std::string::npos ? pText.size() : at + std::strlen(pEnd);
}

// Whether an element name can start with the character (as the parser decides: letters,
// '_' and every byte of a multi-byte UTF-8 character).
bool StartsName(char pChar) {
    const unsigned char c = static_cast<unsigned char>(pChar);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
}

bool StartsWith(const std::string& pText, size_t pAt, const char* pPrefix) {
    return pText.compare(pAt, std::strlen(pPrefix), pPrefix) == 0;
}

}  // namespace

int XmlNestingDepth(const std::string& pText, int pStopAbove) {
    int depth = 0;
    int deepest = 0;
    size_t i = 0;
    const size_t n = pText.size();
    while (i < n) {
        if (pText[i] != '<') {
            ++i;
            continue;
        }
        if (StartsWith(pText, i, "<!--")) {
            i = SkipPast(pText, i + 4, "-->");
        } else if (StartsWith(pText, i, "<![CDATA[")) {
            i = SkipPast(pText, i + 9, "]]>");
        } else if (StartsWith(pText, i, "<?")) {
            i = SkipPast(pText, i + 2, "?>");
        } else if (StartsWith(pText, i, "<!")) {
            i = SkipPast(pText, i + 2, ">");
        } else if (StartsWith(pText, i, "</")) {
            if (depth > 0)
                --depth;
            i = SkipPast(pText, i + 2, ">");
        } else if (!StartsName(i + 1 < n ? pText[i + 1] : ' ')) {
            // Not a tag for the parser either (as "a < b" in Lua text): read up to its '>'.
            i = SkipPast(pText, i + 1, ">");
        } else {
            // A start tag: find its end outside quoted attribute values.
            size_t j = i + 1;
            char quote = 0;
            while (j < n && (quote || pText[j] != '>')) {
                if (quote) {
                    if (pText[j] == quote)
                        quote = 0;
                } else if (pText[j] == '"' || pText[j] == '\'') {
                    quote = pText[j];
                }
                ++j;
            }
            const bool empty = j < n && j > i + 1 && pText[j - 1] == '/';
            if (!empty) {
                ++depth;
                if (depth > deepest) {
                    deepest = depth;
                    if (deepest > pStopAbove)
                        return deepest;
                }
            }
            i = j < n ? j + 1 : n;
        }
    }
    return deepest;
}

std::string ReadXmlFile(const std::string& pPath, uint64_t pMaxBytes, const std::string& pWhere,
                        const std::string& pCannotOpenText) {
    std::string text = ReadRegularFile(pPath, pMaxBytes, pWhere, pCannotOpenText);
    if (XmlNestingDepth(text, MaxXmlDepth) > MaxXmlDepth)
        throw NyException("The XML file '" + PrintablePath(pPath) + "' is nested deeper than " +
                              std::to_string(MaxXmlDepth) + " levels",
                          pWhere);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace sys
