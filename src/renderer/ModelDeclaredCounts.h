#pragma once
// The element counts that a model file declares in its header, checked against the file's
// size before Assimp reads it. Assimp's readers of OFF and PLY files allocate (and clear)
// storage for every vertex, face and element that the header declares before they read the
// rest, so a file of a few hundred bytes declaring a billion vertices costs gigabytes. Every
// declared element takes at least one byte of a real file (in PLY at least one byte per value
// of the element): a file whose header declares more than its bytes can hold is refused.
//
//   if (renderer::DeclaresMoreThanItHolds(path, firstBytes, fileSize)) ... refuse
//
// Other formats are not looked at; what can't be read as one of these headers is let through
// for Assimp to judge.
#include <cstdint>
#include <string>

namespace renderer {

// How much of the file's start is handed over: headers longer than this are let through.
constexpr uint64_t DeclaredCountsHeadBytes = 64 * 1024;

// pHead: the first bytes of the file (at most DeclaredCountsHeadBytes); pPath is used for its
// extension only (Assimp takes a file named .off as OFF even without the "OFF" keyword).
bool DeclaresMoreThanItHolds(const std::string& pPath, const std::string& pHead, uint64_t pFileBytes);

// A PLY file whose header has no "end_header" line within pHead: Assimp's PLY reader looks
// for the end of the header without end. Looked at when Assimp reads the file as PLY: a name
// ending in .ply, or a file starting with "ply" (in any case) whose name no other reader
// takes by itself (pNameTakenByAnotherReader).
// Whether pPath ends with pExtension (written in lower case, dot included) in any case.
bool HasExtension(const std::string& pPath, const char* pExtension);

bool PlyHeaderWithoutEnd(const std::string& pPath, const std::string& pHead, uint64_t pFileBytes,
                         bool pNameTakenByAnotherReader);

}  // namespace renderer
