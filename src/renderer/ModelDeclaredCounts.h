#pragma once
// The engine's checks of a model file's header before Assimp reads it, for the readers that
// trust their header. Assimp's readers of OFF and PLY files allocate (and clear) storage for
// every vertex, face and element that the header declares before they read the rest, so a file
// of a few hundred bytes declaring a billion vertices costs gigabytes; every declared element
// takes at least one byte of a real file (in PLY at least one byte per value of the element),
// and a file whose header declares more than its bytes can hold is refused. The checks read
// only the file's first bytes: an OFF header whose counts the reader would read beyond them is
// refused, and so is a PLY header that the reader would not see end there (it looks for the
// end without end).
//
// Each check looks at a file only where Assimp gives it to that reader, and reads the header
// by that reader's own rules (OffHeader, PlyHeader): pNameReader lists the extensions of the
// reader that takes the file by its name alone (ReaderOfName, e.g. {"ply"}); where it is
// empty, the content decides, as in Assimp.
//
//   if (renderer::DeclaresMoreThanItHolds(firstBytes, fileSize, ReaderOfName(path))) ... refuse
//
// Other formats are not looked at.
#include <cstdint>
#include <string>
#include <vector>

namespace renderer {

// How much of the file's start is handed over: an OFF header must give its counts, and a PLY
// header must end, within it.
constexpr uint64_t DeclaredCountsHeadBytes = 64 * 1024;

// pHead: the first bytes of the file (at most DeclaredCountsHeadBytes).
bool DeclaresMoreThanItHolds(const std::string& pHead, uint64_t pFileBytes, const std::vector<std::string>& pNameReader);

// A file that Assimp gives to its OFF reader, whose vertex and face counts (or anything the
// reader reads before them) lie beyond pHead.
bool OffCountsBeyondHead(const std::string& pHead, uint64_t pFileBytes, const std::vector<std::string>& pNameReader);

// A file that Assimp gives to its PLY reader, that the reader takes for PLY, and whose header
// the reader would not see end within pHead.
bool PlyHeaderWithoutEnd(const std::string& pHead, uint64_t pFileBytes, const std::vector<std::string>& pNameReader);

// Whether pPath ends with pExtension (written in lower case, dot included) in any case.
bool HasExtension(const std::string& pPath, const char* pExtension);

}  // namespace renderer
