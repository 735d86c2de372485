#include "renderer/ModelDeclaredCounts.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <limits>

#include "renderer/PlyHeader.h"

namespace renderer {

namespace {

constexpr uint64_t Huge = std::numeric_limits<uint64_t>::max();
// How many times its size a PLY file may cost the reader in copies of its line buffer.
constexpr uint64_t SkippedCopyFactor = 64;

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

bool Lists(const std::vector<std::string>& pExtensions, const char* pExtension) {
    return std::find(pExtensions.begin(), pExtensions.end(), pExtension) != pExtensions.end();
}

// Whether Assimp may give the file to its PLY reader: by the name alone, or by the reader's own
// test of the content where the name does not decide. Whether that reader then takes the file
// for PLY is its magic check's business (PlyHeader).
bool PlyReaderMayRead(const std::string& pHead, const std::vector<std::string>& pNameReader) {
    return pNameReader.empty() ? PlyReaderClaims(pHead) : Lists(pNameReader, "ply");
}

// The elements that the PLY reader takes from the header, against the bytes after it. An
// element takes at least one byte per property (a digit in a text file, the value's size in a
// binary one; a list at least its length), and never less than one byte. The instances of an
// element that the reader passes over (a name it does not know, or no properties) cost it a
// copy of its line buffer each, as long as the file up to 1 MiB: their copies may not add up
// to more than SkippedCopyFactor times the file.
bool PlyDeclaresMore(const std::string& pHead, uint64_t pFileBytes) {
    const PlyHeader header(pHead, pFileBytes);
    if (header.State() != PlyHeader::Ends)
        return false;  // not read as PLY, or refused for its header (PlyHeaderWithoutEnd)
    uint64_t total = 0, skipped = 0;
    for (const PlyHeader::Element& element : header.Elements()) {
        uint64_t bytes = 0;
        for (const PlyHeader::Property& property : element.properties)
            bytes = Add(bytes, !header.Binary() ? 1 : property.list ? property.countBytes : property.valueBytes);
        total = Add(total, Multiply(element.count, std::max<uint64_t>(bytes, 1)));
        if (!element.known || element.properties.empty())
            skipped = Add(skipped, element.count);
    }
    const uint64_t body = pFileBytes > header.BodyStart() ? pFileBytes - header.BodyStart() : 0;
    return total > body || Multiply(skipped, header.BlockBytes()) > Multiply(pFileBytes, SkippedCopyFactor);
}

}  // namespace

bool DeclaresMoreThanItHolds(const std::string& pHead, uint64_t pFileBytes,
                             const std::vector<std::string>& pNameReader) {
    // Assimp picks its reader by the name's extension first, by the content otherwise.
    if (pNameReader.empty() ? StartsWithLower(pHead, 0, "off") : Lists(pNameReader, "off"))
        return OffDeclaresMore(pHead, pFileBytes);
    return PlyReaderMayRead(pHead, pNameReader) && PlyDeclaresMore(pHead, pFileBytes);
}

bool HasExtension(const std::string& pPath, const char* pExtension) {
    const size_t n = std::strlen(pExtension);
    return pPath.size() >= n && StartsWithLower(pPath, pPath.size() - n, pExtension);
}

bool PlyHeaderWithoutEnd(const std::string& pHead, uint64_t pFileBytes, const std::vector<std::string>& pNameReader) {
    return PlyReaderMayRead(pHead, pNameReader) && PlyHeader(pHead, pFileBytes).State() == PlyHeader::Open;
}

}  // namespace renderer
