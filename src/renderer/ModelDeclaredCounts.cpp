#include "renderer/ModelDeclaredCounts.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "renderer/OffHeader.h"
#include "renderer/PlyHeader.h"

namespace renderer {

namespace {

constexpr uint64_t Huge = std::numeric_limits<uint64_t>::max();
// How many times its size a PLY file may cost the reader in copies of its line buffer.
constexpr uint64_t SkippedCopyFactor = 64;

// Counts and sizes saturate instead of wrapping: a count beyond 64 bits is huge, never small.
uint64_t Add(uint64_t pA, uint64_t pB) { return pA > Huge - pB ? Huge : pA + pB; }
uint64_t Multiply(uint64_t pA, uint64_t pB) { return pB != 0 && pA > Huge / pB ? Huge : pA * pB; }

char Lower(char pC) { return pC >= 'A' && pC <= 'Z' ? static_cast<char>(pC - 'A' + 'a') : pC; }

// Whether pText holds pWord at pPos, without regard to case.
bool StartsWithLower(const std::string& pText, size_t pPos, const char* pWord) {
    const size_t n = std::strlen(pWord);
    if (pPos > pText.size() || pText.size() - pPos < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (Lower(pText[pPos + i]) != pWord[i])
            return false;
    return true;
}

// The counts that Assimp's OFF reader takes from the header (OffHeader), against the file: a
// vertex or a face takes at least one byte, a line of its own.
bool OffDeclaresMore(const std::string& pHead, uint64_t pFileBytes) {
    const OffHeader header(pHead, pFileBytes);
    return header.State() == OffHeader::Counts && uint64_t(header.Vertices()) + header.Faces() > pFileBytes;
}

bool Lists(const std::vector<std::string>& pExtensions, const char* pExtension) {
    return std::find(pExtensions.begin(), pExtensions.end(), pExtension) != pExtensions.end();
}

// Whether Assimp gives the file to its OFF reader: by the name alone, or by the reader's test of
// the content, "off" in any case as the first three bytes, where the name does not decide.
bool OffReaderMayRead(const std::string& pHead, const std::vector<std::string>& pNameReader) {
    return pNameReader.empty() ? StartsWithLower(pHead, 0, "off") : Lists(pNameReader, "off");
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
    if (OffReaderMayRead(pHead, pNameReader))
        return OffDeclaresMore(pHead, pFileBytes);
    return PlyReaderMayRead(pHead, pNameReader) && PlyDeclaresMore(pHead, pFileBytes);
}

bool HasExtension(const std::string& pPath, const char* pExtension) {
    const size_t n = std::strlen(pExtension);
    return pPath.size() >= n && StartsWithLower(pPath, pPath.size() - n, pExtension);
}

bool OffCountsBeyondHead(const std::string& pHead, uint64_t pFileBytes, const std::vector<std::string>& pNameReader) {
    return OffReaderMayRead(pHead, pNameReader) && OffHeader(pHead, pFileBytes).State() == OffHeader::Beyond;
}

bool PlyHeaderWithoutEnd(const std::string& pHead, uint64_t pFileBytes, const std::vector<std::string>& pNameReader) {
    return PlyReaderMayRead(pHead, pNameReader) && PlyHeader(pHead, pFileBytes).State() == PlyHeader::Open;
}

}  // namespace renderer
