#pragma once
// The header of an OFF file as Assimp's OFF reader reads it, taken from the file's first bytes.
// The engine's check of OFF counts follows the reader's own rules through this model of it,
// since a check that reads the file by other rules guards nothing:
// - the text: the file's bytes whole (a file of fewer than 8 bytes is refused), a UTF-8 byte
//   order mark left out, a NUL after them; other byte order marks leave a byte in front that
//   the reader takes for no header;
// - between the header's tokens the reader passes spaces, tabs, CRs and LFs, and every line
//   whose first character after them is '#' (a comment, also before a count);
// - the keyword: the letters ST, C, N, 4 and n, each optional and in this order, then OFF;
//   where OFF does not follow, the letters it has read stay read (only 4 loses its meaning),
//   and the first count must follow;
// - with n, the number of coordinates comes first (more than 3 are refused), then the vertex,
//   face and edge counts;
// - a number is the run of decimal digits where it stands, wrapping at 32 bits; where no digit
//   stands it is 0 and nothing is passed. A vertex or face count of 0 is refused.
//
//   renderer::OffHeader header(firstBytes, fileSize);
//   if (header.State() == renderer::OffHeader::Counts) ... header.Vertices(), header.Faces()
#include <cstdint>
#include <string>

namespace renderer {

class OffHeader {
public:
    enum ReadState {
        Refused,  // the reader refuses the file before it allocates anything
        Beyond,   // the reader reads its counts from bytes beyond those given
        Counts    // the reader reads these counts, and allocates for them
    };

    // pHead: the file's first bytes; pFileBytes: its size. What lies beyond pHead is unknown: a
    // header that the reader reads up to there is Beyond.
    OffHeader(const std::string& pHead, uint64_t pFileBytes);

    ReadState State() const { return _State; }
    uint32_t Vertices() const { return _Vertices; }
    uint32_t Faces() const { return _Faces; }

private:
    ReadState _State = Refused;
    uint32_t _Vertices = 0;
    uint32_t _Faces = 0;
};

}  // namespace renderer
