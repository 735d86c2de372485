#include "renderer/PlyHeader.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <limits>

namespace renderer {

namespace {

// The reader's stream buffer reads blocks of this size.
constexpr uint64_t ReaderBlockBytes = 1024 * 1024;
constexpr uint64_t Huge = std::numeric_limits<uint64_t>::max();

bool IsLineEnd(char pC) { return pC == '\r' || pC == '\n' || pC == '\0' || pC == '\f'; }
bool IsSpace(char pC) { return pC == ' ' || pC == '\t'; }

// The reader's line buffer: a vector as long as a block, into whose front each line is
// copied, followed by an LF, and whose front the parser erases as it goes. What lies behind
// the current line is left from earlier lines; what was never written reads as NUL.
class LineBuffer {
public:
    explicit LineBuffer(uint64_t pSize) : _Size(pSize) {}

    char At(uint64_t pIndex) const {
        if (pIndex >= _Size)
            return '\0';
        const uint64_t at = _Front + pIndex;
        return at < _Data.size() ? _Data[static_cast<size_t>(at)] : '\0';
    }
    void Put(uint64_t pIndex, char pC) {
        const uint64_t at = _Front + pIndex;
        if (at >= _Data.size())
            _Data.resize(static_cast<size_t>(at) + 1, '\0');
        _Data[static_cast<size_t>(at)] = pC;
    }
    void Erase(uint64_t pCount) {
        pCount = std::min(pCount, _Size);
        _Front += pCount;
        _Size -= pCount;
    }
    // The reader resizes the buffer to a block before each line: the erased front comes back
    // as NUL bytes at the end.
    void Refill(uint64_t pSize) { _Size = pSize; }

    struct Mark {
        uint64_t front, size;
        bool operator==(const Mark& pOther) const { return front == pOther.front && size == pOther.size; }
    };
    Mark Save() const { return Mark{_Front, _Size}; }
    void Restore(const Mark& pMark) {
        _Front = pMark.front;
        _Size = pMark.size;
    }

private:
    std::string _Data;
    uint64_t _Front = 0;
    uint64_t _Size;
};

// The reader's stream buffer (its getNextLine) over the file's first bytes. Where the reader
// would go beyond them, or beyond the file's content into its cache's filling, its state can
// no longer be followed: the source is lost and hands out no more lines.
class LineSource {
public:
    LineSource(const std::string& pHead, uint64_t pFileBytes)
        : _Head(pHead), _FileBytes(pFileBytes), _Block(std::min(pFileBytes, ReaderBlockBytes)) {}

    bool Next(LineBuffer& pBuffer);
    bool Lost() const { return _Lost; }
    uint64_t Position() const { return _Position; }
    uint64_t BlockBytes() const { return _Block; }

private:
    bool ReadBlock() {
        if (!_Started) {
            _Started = true;
            _Position = 0;
            return true;
        }
        // A second block lies beyond the first bytes (they are far shorter than a block).
        if (_FileBytes > _Block)
            _Lost = true;
        return false;
    }
    char At(uint64_t pPosition) {
        if (pPosition < _Head.size())
            return _Head[static_cast<size_t>(pPosition)];
        _Lost = true;
        return '\n';
    }

    const std::string& _Head;
    uint64_t _FileBytes;
    uint64_t _Block;
    uint64_t _Position = 0;
    bool _Started = false;
    bool _Lost = false;
};

bool LineSource::Next(LineBuffer& pBuffer) {
    pBuffer.Refill(_Block);
    if (_Lost)
        return false;
    if ((!_Started || _Position == _Block) && !ReadBlock())
        return false;
    // At a line end the reader skips up to and including the next LF.
    if (IsLineEnd(At(_Position))) {
        while (At(_Position) != '\n')
            ++_Position;
        if (_Lost)
            return false;
        ++_Position;
        if (_Position == _Block && !ReadBlock())
            return false;
    }
    uint64_t length = 0;
    while (!IsLineEnd(At(_Position))) {
        pBuffer.Put(length++, _Head[static_cast<size_t>(_Position)]);
        ++_Position;
        // At the end of the file the line stays without its LF.
        if (_Position >= _Block && !ReadBlock())
            return false;
    }
    if (_Lost)
        return false;
    pBuffer.Put(length, '\n');
    ++_Position;
    return true;
}

// The reader's parsing helpers, each erasing what it passes from the buffer's front.

bool SkipSpaces(LineBuffer& pBuffer) {
    uint64_t n = 0;
    while (IsSpace(pBuffer.At(n)))
        ++n;
    pBuffer.Erase(n);
    return !IsLineEnd(pBuffer.At(0));
}

bool SkipLine(LineBuffer& pBuffer) {
    uint64_t n = 0;
    for (char c = pBuffer.At(n); c != '\r' && c != '\n' && c != '\0'; c = pBuffer.At(n))
        ++n;
    while (pBuffer.At(n) == '\r' || pBuffer.At(n) == '\n')
        ++n;
    pBuffer.Erase(n);
    return pBuffer.At(0) != '\0';
}

void SkipSpacesAndLineEnd(LineBuffer& pBuffer) {
    uint64_t n = 0;
    for (char c = pBuffer.At(n); IsSpace(c) || c == '\r' || c == '\n'; c = pBuffer.At(n))
        ++n;
    pBuffer.Erase(n);
}

// The word, followed by a space, a tab or a line end; passes both (not a NUL).
bool TokenMatch(LineBuffer& pBuffer, const char* pToken) {
    const uint64_t length = std::strlen(pToken);
    for (uint64_t i = 0; i < length; ++i)
        if (pBuffer.At(i) != pToken[i])
            return false;
    const char after = pBuffer.At(length);
    if (!IsSpace(after) && !IsLineEnd(after))
        return false;
    pBuffer.Erase(after != '\0' ? length + 1 : length);
    return true;
}

bool TokenMatchAny(LineBuffer& pBuffer, std::initializer_list<const char*> pTokens) {
    for (const char* token : pTokens)
        if (TokenMatch(pBuffer, token))
            return true;
    return false;
}

// A comment line is passed, unless it names a texture file; the reader works on a copy and
// keeps it only then.
void SkipComments(LineBuffer& pBuffer) {
    const LineBuffer::Mark start = pBuffer.Save();
    if (SkipSpaces(pBuffer) && TokenMatch(pBuffer, "comment")) {
        if (!SkipSpaces(pBuffer))
            SkipLine(pBuffer);
        if (!TokenMatch(pBuffer, "TextureFile")) {
            SkipLine(pBuffer);
            return;
        }
    }
    pBuffer.Restore(start);
}

// Bytes of one value of the type named at the front, in a binary file; 0 for no type.
uint64_t DataType(LineBuffer& pBuffer) {
    static const struct {
        const char* name;
        uint64_t bytes;
    } types[] = {{"char", 1},   {"int8", 1},   {"uchar", 1},    {"uint8", 1},  {"short", 2},   {"int16", 2},
                 {"ushort", 2}, {"uint16", 2}, {"int32", 4},    {"int", 4},    {"uint32", 4},  {"uint", 4},
                 {"float", 4},  {"float32", 4}, {"double64", 8}, {"double", 8}, {"float64", 8}};
    for (const auto& type : types)
        if (TokenMatch(pBuffer, type.name))
            return type.bytes;
    return 0;
}

void PropertySemantic(LineBuffer& pBuffer) {
    if (!TokenMatchAny(pBuffer, {"red", "green", "blue", "alpha", "vertex_index", "vertex_indices", "texcoord",
                                 "material_index", "ambient_red", "ambient_green", "ambient_blue", "ambient_alpha",
                                 "diffuse_red", "diffuse_green", "diffuse_blue", "diffuse_alpha", "specular_red",
                                 "specular_green", "specular_blue", "specular_alpha", "opacity", "specular_power", "r",
                                 "g", "b", "u", "s", "tx", "texture_u", "v", "t", "ty", "texture_v", "x", "y", "z", "nx",
                                 "ny", "nz"}))
        SkipLine(pBuffer);
}

// "property <type> <name>" or "property list <count type> <type> <name>".
bool ParseProperty(LineBuffer& pBuffer, PlyHeader::Property& pOut) {
    if (!SkipSpaces(pBuffer) || !TokenMatch(pBuffer, "property") || !SkipSpaces(pBuffer))
        return false;
    if (TokenMatch(pBuffer, "list")) {
        pOut.list = true;
        pOut.countBytes = DataType(pBuffer);
        if (pOut.countBytes == 0) {
            SkipLine(pBuffer);
            return false;
        }
        if (!SkipSpaces(pBuffer))
            return false;
    }
    pOut.valueBytes = DataType(pBuffer);
    if (pOut.valueBytes == 0) {
        SkipLine(pBuffer);
        return false;
    }
    if (!SkipSpaces(pBuffer))
        return false;
    PropertySemantic(pBuffer);
    SkipSpacesAndLineEnd(pBuffer);
    return true;
}

// The reader's decimal number at the front (it wraps at 32 bits; this saturates, so a count
// that the reader might take as small is never taken as small here).
uint64_t Count(const LineBuffer& pBuffer) {
    uint64_t value = 0;
    for (uint64_t i = 0; value != Huge; ++i) {
        const char c = pBuffer.At(i);
        if (c < '0' || c > '9')
            break;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        value = value > (Huge - digit) / 10 ? Huge : value * 10 + digit;
    }
    return value;
}

// "element <name> <count>", then the property lines that follow it.
bool ParseElement(LineSource& pSource, LineBuffer& pBuffer, PlyHeader::Element& pOut) {
    if (!SkipSpaces(pBuffer) || !TokenMatchAny(pBuffer, {"element", "comment"}) || !SkipSpaces(pBuffer))
        return false;
    pOut.known = TokenMatchAny(pBuffer, {"vertex", "face", "tristrips", "edge", "material"});
    const bool textureFile = !pOut.known && TokenMatch(pBuffer, "TextureFile");
    if (!SkipSpaces(pBuffer))
        return false;
    if (textureFile) {
        SkipSpacesAndLineEnd(pBuffer);
        return true;
    }
    // An unknown name stays in front of the count, which then reads as 0 (or as the name's
    // digits).
    pOut.count = Count(pBuffer);
    SkipSpacesAndLineEnd(pBuffer);
    while (true) {
        pSource.Next(pBuffer);
        SkipComments(pBuffer);
        PlyHeader::Property property;
        if (!ParseProperty(pBuffer, property))
            return true;
        pOut.properties.push_back(property);
    }
}

// The reader's loop over the header lines: true where it finds the end. At the end of the file
// the reader goes on parsing what is left in its buffer; once nothing changes it loops for ever.
bool ParseHeader(LineSource& pSource, LineBuffer& pBuffer, std::vector<PlyHeader::Element>& pElements) {
    while (!pSource.Lost()) {
        const LineBuffer::Mark before = pBuffer.Save();
        const uint64_t position = pSource.Position();
        const size_t elements = pElements.size();
        SkipComments(pBuffer);
        PlyHeader::Element element;
        if (ParseElement(pSource, pBuffer, element))
            pElements.push_back(element);
        else if (TokenMatch(pBuffer, "end_header"))
            return !pSource.Lost();
        else
            pSource.Next(pBuffer);
        if (pBuffer.Save() == before && pSource.Position() == position && pElements.size() == elements)
            return false;
    }
    return false;
}

bool StartsWith(const LineBuffer& pBuffer, const char* pWord) {
    for (uint64_t i = 0; pWord[i]; ++i)
        if (pBuffer.At(i) != pWord[i])
            return false;
    return true;
}

char Lower(char pC) { return pC >= 'A' && pC <= 'Z' ? static_cast<char>(pC - 'A' + 'a') : pC; }

}  // namespace

PlyHeader::PlyHeader(const std::string& pHead, uint64_t pFileBytes) {
    if (pFileBytes == 0)
        return;
    LineSource source(pHead, pFileBytes);
    _BlockBytes = source.BlockBytes();
    // The magic: the first line starts with "ply" in any case.
    LineBuffer magic(source.BlockBytes());
    source.Next(magic);
    if (source.BlockBytes() < 3 || Lower(magic.At(0)) != 'p' || Lower(magic.At(1)) != 'l' || Lower(magic.At(2)) != 'y')
        return;
    // The format line: "format ascii" or "format binary_...".
    _State = Open;
    LineBuffer format(source.BlockBytes());
    source.Next(format);
    if (source.Lost())
        return;
    _State = NoFormat;
    SkipSpacesAndLineEnd(format);
    if (!TokenMatch(format, "format"))
        return;
    _Binary = !TokenMatch(format, "ascii");
    if (_Binary && !StartsWith(format, "binary_"))
        return;
    _State = Open;
    LineBuffer header(source.BlockBytes());
    source.Next(header);
    if (!ParseHeader(source, header, _Elements)) {
        _Elements.clear();
        return;
    }
    _State = Ends;
    _BodyStart = source.Position();
}

bool PlyReaderClaims(const std::string& pHead) {
    std::string start;
    for (size_t i = 0; i < pHead.size() && i < 200; ++i)
        if (pHead[i] != '\0')
            start += Lower(pHead[i]);
    return start.find("ply") != std::string::npos;
}

}  // namespace renderer
