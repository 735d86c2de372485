#pragma once
// The engine's checks of a model file's header before Assimp reads it, for the readers that
// trust their header. Assimp's readers of OFF and PLY files allocate (and clear) storage for
// every vertex, face and element that the header declares before they read the rest, so a file
// of a few hundred bytes declaring a billion vertices costs gigabytes; every declared element
// takes at least one byte of a real file (in PLY at least one byte per value of the element),
// and a file whose header declares more than its bytes can hold is refused. Assimp's PLY reader
// looks for the end of its header without end: a PLY header that the reader would not see end
// is refused too.
//
// Each check looks at a file only where Assimp gives it to that reader, and reads the header
// by that reader's own rules (PlyHeader): pNameReader lists the extensions of the reader that
// takes the file by its name alone (ReaderOfName, e.g. {"ply"}); where it is empty, the
// content decides, as in Assimp.
//
//   if (renderer::DeclaresMoreThanItHolds(firstBytes, fileSize, ReaderOfName(path))) ... refuse
//
// Other formats are not looked at.
#include <cstdint>
#include <string>
#include <vector>

namespace renderer {

// How much of the file's start is handed over: headers longer than this are let through, except
// a PLY header, which must end within it.
constexpr uint64_t DeclaredCountsHeadBytes = 64 * 1024;

// pHead: the first bytes of the file (at most DeclaredCountsHeadBytes).
bool DeclaresMoreThanItHolds(const std::string& pHead, uint64_t pFileBytes, const std::vector<std::string>& pNameReader);

// A file that Assimp gives to its PLY reader, that the reader takes for PLY, and whose header
// the reader would not see end within pHead.
bool PlyHeaderWithoutEnd(const std::string& pHead, uint64_t pFileBytes, const std::vector<std::string>& pNameReader);

// Whether pPath ends with pExtension (written in lower case, dot included) in any case.
bool HasExtension(const std::string& pPath, const char* pExtension);

}  // namespace renderer
