#include "renderer/OffHeader.h"

namespace renderer {

namespace {

// The reader's text over the file's first bytes: the file's bytes from pStart on, then a NUL.
// A byte beyond the first bytes is unknown; reading one marks the text lost and gives a NUL,
// which ends every loop of the reader's helpers.
class OffText {
public:
    OffText(const std::string& pHead, uint64_t pStart, uint64_t pEnd) : _Head(pHead), _Start(pStart), _End(pEnd) {}

    // The reader's end pointer stands one past the NUL: its tests `car < end - k` are
    // Before(pPos + k - 1).
    bool Before(uint64_t pPos) const { return pPos < _End - _Start; }
    char At(uint64_t pPos) {
        const uint64_t at = _Start + pPos;
        if (at >= _End)
            return '\0';
        if (at >= _Head.size()) {
            _Lost = true;
            return '\0';
        }
        return _Head[static_cast<size_t>(at)];
    }
    bool Lost() const { return _Lost; }

private:
    const std::string& _Head;
    uint64_t _Start, _End;
    bool _Lost = false;
};

bool IsDigit(char pC) { return pC >= '0' && pC <= '9'; }

void SkipSpacesAndLineEnd(OffText& pText, uint64_t& pPos) {
    for (char c = pText.At(pPos); c == ' ' || c == '\t' || c == '\r' || c == '\n'; c = pText.At(pPos))
        ++pPos;
}

void SkipLine(OffText& pText, uint64_t& pPos) {
    for (char c = pText.At(pPos); c != '\r' && c != '\n' && c != '\0'; c = pText.At(pPos))
        ++pPos;
    for (char c = pText.At(pPos); c == '\r' || c == '\n'; c = pText.At(pPos))
        ++pPos;
}

// Blank space, line ends and comment lines.
void NextToken(OffText& pText, uint64_t& pPos) {
    SkipSpacesAndLineEnd(pText, pPos);
    while (pText.Before(pPos) && pText.At(pPos) == '#') {
        SkipLine(pText, pPos);
        SkipSpacesAndLineEnd(pText, pPos);
    }
}

uint32_t Number(OffText& pText, uint64_t& pPos) {
    uint32_t value = 0;
    for (char c = pText.At(pPos); IsDigit(c); c = pText.At(++pPos))
        value = value * 10 + static_cast<uint32_t>(c - '0');
    return value;
}

bool Letter(OffText& pText, uint64_t& pPos, char pLetter) {
    if (!pText.Before(pPos) || pText.At(pPos) != pLetter)
        return false;
    ++pPos;
    return true;
}

}  // namespace

OffHeader::OffHeader(const std::string& pHead, uint64_t pFileBytes) {
    // The reader refuses files of fewer than 8 bytes before it looks at them.
    if (pFileBytes < 8)
        return;
    if (pHead.size() < 3) {
        _State = Beyond;
        return;
    }
    const bool byteOrderMark = pHead.compare(0, 3, "\xEF\xBB\xBF") == 0;
    OffText text(pHead, byteOrderMark ? 3 : 0, pFileBytes);
    uint64_t pos = 0;
    NextToken(text, pos);
    if (text.Before(pos + 1) && text.At(pos) == 'S' && text.At(pos + 1) == 'T')
        pos += 2;
    Letter(text, pos, 'C');
    Letter(text, pos, 'N');
    Letter(text, pos, '4');
    const bool dimension = Letter(text, pos, 'n');
    const bool keyword =
        text.Before(pos + 2) && text.At(pos) == 'O' && text.At(pos + 1) == 'F' && text.At(pos + 2) == 'F';
    if (keyword)
        pos += 3;
    NextToken(text, pos);
    // Without the keyword the first count must stand here.
    bool refused = !keyword && (!text.Before(pos) || !IsDigit(text.At(pos)));
    if (!refused && dimension) {
        refused = Number(text, pos) > 3;
        NextToken(text, pos);
    }
    if (!refused) {
        NextToken(text, pos);
        _Vertices = Number(text, pos);
        NextToken(text, pos);
        _Faces = Number(text, pos);
        refused = _Vertices == 0 || _Faces == 0;
    }
    if (text.Lost())
        _State = Beyond;
    else if (!refused)
        _State = Counts;
    if (_State != Counts)
        _Vertices = _Faces = 0;
}

}  // namespace renderer
