#pragma once
// The header of a PLY file as Assimp's PLY reader reads it, taken from the file's first bytes.
// The engine's checks of PLY files (a header without end, counts beyond the file's size) follow
// the reader's own rules through this model of it, since a check that reads the file by other
// rules guards nothing:
// - lines: the reader's stream buffer cuts lines at CR, LF, NUL and form feed; where a line
//   starts with one of these, it skips up to and including the next LF (an empty line, or a
//   form feed and the rest of its line);
// - the magic: the first line (after at most one such skip) starts with "ply" in any case;
// - words: only spaces and tabs separate them, and a keyword ends at a space, a tab or a line
//   end ("end_header\v" is no end);
// - the reader keeps one line buffer whose front it erases as it parses: a comment line leaves
//   the rest of an earlier, longer line in view, which the reader then parses too;
// - the header ends only where the reader matches "end_header"; elsewhere it loops for ever.
//
//   renderer::PlyHeader header(firstBytes, fileSize);
//   if (header.State() == renderer::PlyHeader::Open) ... refuse
#include <cstdint>
#include <string>
#include <vector>

namespace renderer {

class PlyHeader {
public:
    enum ReadState {
        NotPly,    // the reader's magic check refuses the file
        NoFormat,  // the reader refuses its format line
        Open,      // no end within what was read: the reader would look for it without end
        Ends       // the reader finds the end of the header within what was read
    };
    struct Property {
        bool list = false;
        uint64_t countBytes = 0;  // a list's length, in a binary file
        uint64_t valueBytes = 0;  // one value, in a binary file
    };
    struct Element {
        uint64_t count = 0;  // as declared; saturates instead of wrapping
        // The reader passes over the instances of an element of a name it does not know, or
        // without properties, line by line, copying its line buffer for each.
        bool known = false;
        std::vector<Property> properties;
    };

    // pHead: the file's first bytes; pFileBytes: its size. What lies beyond pHead is unknown:
    // a header that reaches it stays Open.
    PlyHeader(const std::string& pHead, uint64_t pFileBytes);

    ReadState State() const { return _State; }
    bool Binary() const { return _Binary; }
    // Where the reader's body starts (Ends only).
    uint64_t BodyStart() const { return _BodyStart; }
    // The size of the reader's blocks and of its line buffer: the file's, up to 1 MiB.
    uint64_t BlockBytes() const { return _BlockBytes; }
    // The elements the reader takes from the header, in order (Ends only).
    const std::vector<Element>& Elements() const { return _Elements; }

private:
    ReadState _State = NotPly;
    bool _Binary = false;
    uint64_t _BodyStart = 0;
    uint64_t _BlockBytes = 0;
    std::vector<Element> _Elements;
};

// Whether Assimp's PLY reader takes its CanRead test for this content: "ply" in any case
// within the first 200 bytes, NUL bytes left out.
bool PlyReaderClaims(const std::string& pHead);

}  // namespace renderer
