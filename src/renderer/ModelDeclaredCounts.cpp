#include "renderer/ModelDeclaredCounts.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <vector>

namespace renderer {

namespace {

constexpr uint64_t Huge = std::numeric_limits<uint64_t>::max();

// Counts and sizes saturate instead of wrapping: a count beyond 64 bits is huge, never small.
uint64_t Add(uint64_t pA, uint64_t pB) { return pA > Huge - pB ? Huge : pA + pB; }
uint64_t Multiply(uint64_t pA, uint64_t pB) { return pB != 0 && pA > Huge / pB ? Huge : pA * pB; }

bool IsSpace(char pC) { return pC == ' ' || pC == '\t' || pC == '\r' || pC == '\n' || pC == '\f' || pC == '\v'; }

char Lower(char pC) { return pC >= 'A' && pC <= 'Z' ? static_cast<char>(pC - 'A' + 'a') : pC; }

void SkipSpace(const std::string& pText, size_t& pPos) {
    while (pPos < pText.size() && IsSpace(pText[pPos]))
        ++pPos;
}

bool StartsWith(const std::string& pText, size_t pPos, const char* pWord) {
    const size_t n = std::strlen(pWord);
    return pPos <= pText.size() && pText.size() - pPos >= n && pText.compare(pPos, n, pWord) == 0;
}

// The same without regard to case.
bool StartsWithLower(const std::string& pText, size_t pPos, const char* pWord) {
    const size_t n = std::strlen(pWord);
    if (pPos > pText.size() || pText.size() - pPos < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (Lower(pText[pPos + i]) != pWord[i])
            return false;
    return true;
}


// A decimal number at pPos; false when no digit is there.
bool ReadNumber(const std::string& pText, size_t& pPos, uint64_t& pValue) {
    const size_t start = pPos;
    pValue = 0;
    while (pPos < pText.size() && pText[pPos] >= '0' && pText[pPos] <= '9') {
        pValue = Add(Multiply(pValue, 10), static_cast<uint64_t>(pText[pPos] - '0'));
        ++pPos;
    }
    return pPos > start;
}

// OFF, as Assimp reads it: an optional keyword, the letters ST, C, N, 4 and n (each
// optional, in this order) and OFF; with n, the number of coordinates; then the vertex and
// face counts (and the edge count, which is not used). A file without the keyword starts
// with the counts.
bool OffDeclaresMore(const std::string& pHead, uint64_t pFileBytes) {
    size_t pos = 0;
    SkipSpace(pHead, pos);
    const size_t keyword = pos;
    bool dimension = false;
    if (StartsWith(pHead, pos, "ST"))
        pos += 2;
    for (const char* letter : {"C", "N", "4"})
        if (StartsWith(pHead, pos, letter))
            ++pos;
    if (StartsWith(pHead, pos, "n")) {
        ++pos;
        dimension = true;
    }
    if (StartsWith(pHead, pos, "OFF")) {
        pos += 3;
    } else {
        pos = keyword;
        dimension = false;
    }
    uint64_t value = 0;
    SkipSpace(pHead, pos);
    if (dimension) {
        if (!ReadNumber(pHead, pos, value))
            return false;
        SkipSpace(pHead, pos);
    }
    uint64_t vertices = 0, faces = 0;
    if (!ReadNumber(pHead, pos, vertices))
        return false;
    SkipSpace(pHead, pos);
    if (!ReadNumber(pHead, pos, faces))
        return false;
    // A vertex or a face takes at least one byte: a line of its own.
    return Add(vertices, faces) > pFileBytes;
}

std::vector<std::string> Words(const std::string& pLine) {
    std::vector<std::string> words;
    size_t pos = 0;
    while (true) {
        SkipSpace(pLine, pos);
        if (pos >= pLine.size())
            return words;
        const size_t start = pos;
        while (pos < pLine.size() && !IsSpace(pLine[pos]))
            ++pos;
        words.push_back(pLine.substr(start, pos - start));
    }
}

// Bytes of one value of a PLY type in a binary file; 0 for a name that is no type.
uint64_t PlyTypeBytes(const std::string& pType) {
    static const struct {
        const char* name;
        uint64_t bytes;
    } types[] = {{"char", 1},  {"int8", 1},   {"uchar", 1},  {"uint8", 1},   {"short", 2},   {"int16", 2},
                 {"ushort", 2}, {"uint16", 2}, {"int", 4},    {"int32", 4},   {"uint", 4},    {"uint32", 4},
                 {"float", 4}, {"float32", 4}, {"double", 8}, {"float64", 8}};
    for (const auto& t : types)
        if (pType == t.name)
            return t.bytes;
    return 0;
}

// PLY: "ply", then lines up to "end_header" that name each element with its count and its
// properties. An element takes at least one byte per property (a digit in a text file, the
// value's size in a binary one; a list at least its length), and never less than one byte.
bool PlyDeclaresMore(const std::string& pHead, uint64_t pFileBytes) {
    size_t pos = 0;
    SkipSpace(pHead, pos);
    pos += 3;  // "ply", checked by the caller
    bool binary = false;
    bool inElement = false;
    uint64_t count = 0, elementBytes = 0, total = 0;
    auto endElement = [&] {
        if (inElement)
            total = Add(total, Multiply(count, std::max<uint64_t>(elementBytes, 1)));
        inElement = false;
    };
    while (true) {
        const size_t end = pHead.find('\n', pos);
        if (end == std::string::npos)
            return false;  // a header longer than what was read
        const std::vector<std::string> words = Words(pHead.substr(pos, end - pos));
        pos = end + 1;
        if (words.empty() || words[0] == "comment" || words[0] == "obj_info")
            continue;
        if (words[0] == "format" && words.size() >= 2) {
            binary = words[1] != "ascii";
        } else if (words[0] == "element" && words.size() >= 3) {
            endElement();
            size_t at = 0;
            if (!ReadNumber(words[2], at, count) || at != words[2].size())
                return false;
            elementBytes = 0;
            inElement = true;
        } else if (words[0] == "property" && inElement && words.size() >= 3) {
            const uint64_t bytes = PlyTypeBytes(words[1] == "list" ? words[2] : words[1]);
            if (bytes == 0)
                return false;
            elementBytes = Add(elementBytes, binary ? bytes : 1);
        } else if (words[0] == "end_header") {
            endElement();
            const uint64_t body = pFileBytes > pos ? pFileBytes - pos : 0;
            return total > body;
        } else {
            return false;  // not a header this check understands: Assimp judges it
        }
    }
}

}  // namespace

bool DeclaresMoreThanItHolds(const std::string& pPath, const std::string& pHead, uint64_t pFileBytes) {
    // Assimp picks its reader by the name's extension first, by the content otherwise.
    size_t start = 0;
    SkipSpace(pHead, start);
    const bool offName = HasExtension(pPath, ".off");
    const bool plyName = HasExtension(pPath, ".ply");
    if (offName || (!plyName && StartsWithLower(pHead, 0, "off")))
        return OffDeclaresMore(pHead, pFileBytes);
    if (StartsWithLower(pHead, start, "ply"))
        return PlyDeclaresMore(pHead, pFileBytes);
    return false;
}

bool HasExtension(const std::string& pPath, const char* pExtension) {
    const size_t n = std::strlen(pExtension);
    return pPath.size() >= n && StartsWithLower(pPath, pPath.size() - n, pExtension);
}

bool PlyHeaderWithoutEnd(const std::string& pPath, const std::string& pHead, uint64_t pFileBytes,
                         bool pNameTakenByAnotherReader) {
    if (!HasExtension(pPath, ".ply") && (pNameTakenByAnotherReader || !StartsWithLower(pHead, 0, "ply")))
        return false;
    size_t pos = 0;
    while (pos < pHead.size()) {
        size_t end = pHead.find('\n', pos);
        if (end == std::string::npos) {
            // The last line counts only where it is the end of the file, not of what was read.
            if (pHead.size() < pFileBytes)
                return true;
            end = pHead.size();
        }
        const std::vector<std::string> words = Words(pHead.substr(pos, end - pos));
        if (!words.empty() && words[0] == "end_header")
            return false;
        pos = end + 1;
    }
    return true;
}

}  // namespace renderer
