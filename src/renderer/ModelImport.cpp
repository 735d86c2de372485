#include "renderer/ModelImport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unordered_set>
#include <vector>

#include <assimp/cfileio.h>
#include <assimp/cimport.h>
#include <assimp/importerdesc.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include "core/NyException.h"
#include "core/RegularFile.h"
#include "platform/SharedLibrary.h"
#include "renderer/ModelDeclaredCounts.h"
#include "renderer/resources/RendererTexts.h"

#ifndef NY_MODEL_LIBRARY
#error "NY_MODEL_LIBRARY, the file name of the model library, is set by the build"
#endif

namespace renderer {

namespace {

struct ModelLibrary {
    platform::SharedLibrary library;
    const aiScene* (*importFile)(const char*, unsigned, aiFileIO*) = nullptr;
    const aiScene* (*applyPostProcessing)(const aiScene*, unsigned) = nullptr;
    void (*releaseImport)(const aiScene*) = nullptr;
    const char* (*errorString)() = nullptr;
    size_t (*readerCount)() = nullptr;
    const aiImporterDesc* (*readerDescription)(size_t) = nullptr;
    std::string failure;  // why it could not be opened; empty once it is
};

// Assimp's C interface keeps the last error in one global string: an import and the reading
// of its error happen under this lock.
std::mutex gImportMutex;

// Opens the library on first use; later calls return the same result.
ModelLibrary& Library() {
    static ModelLibrary* model = [] {
        ModelLibrary* m = new ModelLibrary;  // lives as long as the process, as the library does
        if (!m->library.Open(NY_MODEL_LIBRARY)) {
            m->failure = m->library.Error();
            return m;
        }
        m->importFile =
            reinterpret_cast<const aiScene* (*)(const char*, unsigned, aiFileIO*)>(m->library.Symbol("aiImportFileEx"));
        m->applyPostProcessing = reinterpret_cast<const aiScene* (*)(const aiScene*, unsigned)>(
            m->library.Symbol("aiApplyPostProcessing"));
        m->releaseImport = reinterpret_cast<void (*)(const aiScene*)>(m->library.Symbol("aiReleaseImport"));
        m->errorString = reinterpret_cast<const char* (*)()>(m->library.Symbol("aiGetErrorString"));
        m->readerCount = reinterpret_cast<size_t (*)()>(m->library.Symbol("aiGetImportFormatCount"));
        m->readerDescription =
            reinterpret_cast<const aiImporterDesc* (*)(size_t)>(m->library.Symbol("aiGetImportFormatDescription"));
        if (!m->importFile || !m->applyPostProcessing || !m->releaseImport || !m->errorString || !m->readerCount ||
            !m->readerDescription)
            m->failure = m->library.Error();
        return m;
    }();
    return *model;
}

// One file that Assimp opened, read through the engine's checked opener. Reads stop at the size
// found when it was opened: a file that grows meanwhile is cut there.
struct OpenedFile {
    sys::RegularFile file;
    uint64_t position = 0;
};

OpenedFile& Opened(aiFile* pFile) { return *reinterpret_cast<OpenedFile*>(pFile->UserData); }

size_t ReadFileProc(aiFile* pFile, char* pBuffer, size_t pSize, size_t pCount) {
    OpenedFile& f = Opened(pFile);
    if (pSize == 0 || pCount == 0 || f.position >= f.file.Size())
        return 0;
    const uint64_t left = f.file.Size() - f.position;
    const size_t count = static_cast<size_t>(std::min<uint64_t>(pCount, left / pSize));
    if (count == 0)
        return 0;
    const size_t got = std::fread(pBuffer, pSize, count, f.file.Handle());
    f.position += static_cast<uint64_t>(got) * pSize;
    return got;
}

size_t WriteFileProc(aiFile*, const char*, size_t, size_t) { return 0; }

size_t TellFileProc(aiFile* pFile) { return static_cast<size_t>(Opened(pFile).position); }

size_t FileSizeProc(aiFile* pFile) { return static_cast<size_t>(Opened(pFile).file.Size()); }

void FlushFileProc(aiFile*) {}

aiReturn SeekFileProc(aiFile* pFile, size_t pOffset, aiOrigin pOrigin) {
    OpenedFile& f = Opened(pFile);
    const uint64_t size = f.file.Size();
    uint64_t base = 0;
    if (pOrigin == aiOrigin_CUR)
        base = f.position;
    else if (pOrigin == aiOrigin_END)
        base = size;
    else if (pOrigin != aiOrigin_SET)
        return aiReturn_FAILURE;
    // Offsets from the current position or the end are negative numbers in an unsigned type.
    const uint64_t target = base + static_cast<uint64_t>(pOffset);
    if (target > size)
        return aiReturn_FAILURE;
    if (::fseeko(f.file.Handle(), static_cast<off_t>(target), SEEK_SET) != 0)
        return aiReturn_FAILURE;
    f.position = target;
    return aiReturn_SUCCESS;
}

}  // namespace

// The files of one import. Assimp's readers ask for files by name (Assimp's check whether a
// file exists opens it too); each goes through sys::RegularFile, so a FIFO never blocks and
// a directory or device is never read. The first refusal is kept for the error text.
struct ImportedScene::FileSystem {
    aiFileIO io{};
    uint64_t maxBytes = 0;
    std::string refusal;

    explicit FileSystem(uint64_t pMaxBytes) : maxBytes(pMaxBytes) {
        io.OpenProc = &FileSystem::OpenProc;
        io.CloseProc = &FileSystem::CloseProc;
        io.UserData = reinterpret_cast<aiUserData>(this);
    }

    static aiFile* OpenProc(aiFileIO* pIo, const char* pName, const char* pMode) {
        FileSystem& self = *reinterpret_cast<FileSystem*>(pIo->UserData);
        if (!pName)
            return nullptr;
        // Readers only read.
        if (pMode && (std::strchr(pMode, 'w') || std::strchr(pMode, 'a') || std::strchr(pMode, '+')))
            return nullptr;
        const std::string name(pName);
        std::unique_ptr<OpenedFile> opened(new OpenedFile);
        const sys::FileError error = opened->file.Open(name, self.maxBytes);
        if (error != sys::FileError::None) {
            // A file that isn't there is Assimp's to report (or to do without).
            if (error != sys::FileError::CannotOpen && self.refusal.empty())
                self.refusal = sys::FileErrorText(error, name, self.maxBytes);
            return nullptr;
        }
        aiFile* file = new aiFile{};
        file->ReadProc = &ReadFileProc;
        file->WriteProc = &WriteFileProc;
        file->TellProc = &TellFileProc;
        file->FileSizeProc = &FileSizeProc;
        file->SeekProc = &SeekFileProc;
        file->FlushProc = &FlushFileProc;
        file->UserData = reinterpret_cast<aiUserData>(opened.release());
        return file;
    }

    static void CloseProc(aiFileIO*, aiFile* pFile) {
        if (!pFile)
            return;
        delete &Opened(pFile);
        delete pFile;
    }
};

namespace {

constexpr unsigned NoMesh = ~0u;

// Takes out of the scene the meshes without vertices or without faces, which the pre-transform
// step leaves out of its result anyway, and renumbers the nodes' references. True when it took
// some out and kept some. Null meshes and nodes, and references to no mesh, stay as they are,
// for Assimp's check to refuse.
bool DropEmptyMeshes(aiScene& pScene) {
    if (!pScene.mMeshes || pScene.mNumMeshes == 0)
        return false;
    const unsigned before = pScene.mNumMeshes;
    std::vector<unsigned> renumbered(before, NoMesh);
    unsigned kept = 0;
    for (unsigned i = 0; i < before; ++i) {
        const aiMesh* mesh = pScene.mMeshes[i];
        if (!mesh || (mesh->mNumVertices > 0 && mesh->mNumFaces > 0))
            renumbered[i] = kept++;
    }
    if (kept == 0 || kept == before)
        return false;

    // Each node once, however often it is reached, and without recursion: the graph is not
    // checked yet.
    std::vector<aiNode*> pending{pScene.mRootNode};
    std::unordered_set<const aiNode*> seen;
    while (!pending.empty()) {
        aiNode* node = pending.back();
        pending.pop_back();
        if (!node || !seen.insert(node).second)
            continue;
        if (node->mMeshes) {
            unsigned n = 0;
            for (unsigned i = 0; i < node->mNumMeshes; ++i) {
                const unsigned mesh = node->mMeshes[i];
                if (mesh >= before)
                    node->mMeshes[n++] = before;  // still no mesh of the scene
                else if (renumbered[mesh] != NoMesh)
                    node->mMeshes[n++] = renumbered[mesh];
            }
            node->mNumMeshes = n;
            if (n == 0) {
                delete[] node->mMeshes;
                node->mMeshes = nullptr;
            }
        }
        if (node->mChildren)
            pending.insert(pending.end(), node->mChildren, node->mChildren + node->mNumChildren);
    }
    for (unsigned i = 0; i < before; ++i) {
        if (renumbered[i] == NoMesh)
            delete pScene.mMeshes[i];
        else
            pScene.mMeshes[renumbered[i]] = pScene.mMeshes[i];
    }
    pScene.mNumMeshes = kept;
    return true;
}

// A mesh as Assimp's check wants it, as far as the steps rely on it.
bool FitMesh(const aiMesh* pMesh, unsigned pMaterials) {
    if (!pMesh || !pMesh->mVertices || !pMesh->mNumVertices || !pMesh->mFaces || !pMesh->mNumFaces ||
        pMesh->mNumVertices > AI_MAX_VERTICES || pMesh->mNumFaces > AI_MAX_FACES || pMesh->mNumBones ||
        pMesh->mNumAnimMeshes || pMesh->mMaterialIndex >= pMaterials)
        return false;
    for (unsigned f = 0; f < pMesh->mNumFaces; ++f) {
        const aiFace& face = pMesh->mFaces[f];
        if (!face.mNumIndices || !face.mIndices)
            return false;
        for (unsigned i = 0; i < face.mNumIndices; ++i)
            if (face.mIndices[i] >= pMesh->mNumVertices)
                return false;
    }
    return true;
}

// A tree (every node reached once, without recursion) whose nodes name meshes of the scene,
// each at most once per node, at least one mesh in all, and no more vertices and faces over
// all namings than Assimp's limits.
bool NodesNameMeshes(const aiScene& pScene) {
    std::vector<const aiNode*> pending{pScene.mRootNode};
    std::unordered_set<const aiNode*> seen;
    std::vector<bool> named(pScene.mNumMeshes, false);
    uint64_t vertices = 0, faces = 0;
    while (!pending.empty()) {
        const aiNode* node = pending.back();
        pending.pop_back();
        if (!node || !seen.insert(node).second || (node->mNumMeshes && !node->mMeshes) ||
            (node->mNumChildren && !node->mChildren))
            return false;
        bool fit = true;
        for (unsigned i = 0; i < node->mNumMeshes && fit; ++i) {
            const unsigned m = node->mMeshes[i];
            fit = m < pScene.mNumMeshes && !named[m];
            if (fit) {
                named[m] = true;
                vertices += pScene.mMeshes[m]->mNumVertices;
                faces += pScene.mMeshes[m]->mNumFaces;
                fit = vertices <= AI_MAX_VERTICES && faces <= AI_MAX_FACES;
            }
        }
        for (unsigned i = 0; i < node->mNumMeshes && node->mMeshes; ++i)
            if (node->mMeshes[i] < pScene.mNumMeshes)
                named[node->mMeshes[i]] = false;
        if (!fit)
            return false;
        pending.insert(pending.end(), node->mChildren, node->mChildren + node->mNumChildren);
    }
    return vertices > 0;
}

// Whether a scene of the second reading, which Assimp's check has not seen, holds only what
// the post-processing steps can work on: meshes with vertices and faces whose indices name
// vertices of their mesh, materials for them, and a tree of nodes naming meshes of the scene.
// The pre-transform step builds its output from the meshes that the nodes name, and fails
// without any; it adds up their vertex and face counts over every naming in 32 bits. Lights,
// cameras, animations, bones and animated meshes are not looked at: a scene with any of them
// keeps the refusal of Assimp's check.
bool FitForTheSteps(const aiScene& pScene) {
    if (pScene.mNumLights || pScene.mNumCameras || pScene.mNumAnimations || !pScene.mMeshes || !pScene.mRootNode)
        return false;
    if (pScene.mNumMaterials && !pScene.mMaterials)
        return false;
    for (unsigned i = 0; i < pScene.mNumMaterials; ++i)
        if (!pScene.mMaterials[i])
            return false;
    for (unsigned m = 0; m < pScene.mNumMeshes; ++m)
        if (!FitMesh(pScene.mMeshes[m], pScene.mNumMaterials))
            return false;
    return NodesNameMeshes(pScene);
}

// Whether Assimp gives the file to its STL reader by the name alone.
bool IsStlByName(const std::string& pPath) {
    const std::vector<std::string> reader = ReaderOfName(pPath);
    return std::find(reader.begin(), reader.end(), "stl") != reader.end();
}

bool EndsWith(const std::string& pText, const char* pEnd) {
    const size_t n = std::strlen(pEnd);
    return pText.size() >= n && pText.compare(pText.size() - n, n, pEnd) == 0;
}

// Texts of Assimp's check that say what it refused.
bool SaysNoMesh(const std::string& pText) {
    return pText == "Validation failed: aiScene::mNumMeshes is 0. At least one mesh must be there" ||
           pText == "Validation failed: aiScene::mMeshes is non-null although there are no meshes";
}

bool SaysEmptyMesh(const std::string& pText) {
    return (pText.rfind("Validation failed: The mesh ", 0) == 0 && EndsWith(pText, " contains no vertices")) ||
           (pText.rfind("Validation failed: Mesh ", 0) == 0 && EndsWith(pText, " contains no faces"));
}

// The second reading of an STL file that Assimp's check refused for an empty solid: without
// post-processing, with the empty meshes taken out and the rest checked (FitForTheSteps), then
// post-processed. Null when nothing could be mended.
//
// A reading without Assimp's check is safe only for a reader whose every scene has arrays as
// long as their counts: the import prepares the scene for the steps (it walks every face of
// every mesh, every texture coordinate, every animation channel) before the engine sees it.
// The STL reader's scenes are (one mesh per solid, three vertices per facet, no texture
// coordinates, no animations); other readers' are not: one of the OFF reader's face counts
// wraps below zero, and the preparation walks four billion faces.
//
// The steps run without Assimp's check too: when a step fails, aiApplyPostProcessing releases
// the scene that Assimp has already deleted, and the process ends in Assimp's importer. What
// would fail that check, or the steps, is refused before.
const aiScene* ReadStlWithoutEmptyMeshes(const ModelLibrary& pModel, const std::string& pPath, unsigned pFlags,
                                         aiFileIO* pFiles) {
    const aiScene* scene = pModel.importFile(pPath.c_str(), 0, pFiles);
    if (!scene)
        return nullptr;
    // The scene belongs to the library until it is released; it is changed before Assimp
    // works on it again, with the library's own allocator (the process's operator new).
    if (!DropEmptyMeshes(*const_cast<aiScene*>(scene)) || !FitForTheSteps(*scene)) {
        pModel.releaseImport(scene);
        return nullptr;
    }
    return pModel.applyPostProcessing(scene, pFlags & ~static_cast<unsigned>(aiProcess_ValidateDataStructure));
}

}  // namespace

ImportedScene::ImportedScene(const std::string& pPath, unsigned pFlags, uint64_t pMaxFileBytes)
    : _Scene(nullptr), _Files(new FileSystem(pMaxFileBytes)) {
    ModelLibrary& model = Library();
    if (!model.failure.empty())
        throw NyException(std::string(RendererTexts::ModelLibraryMissing) + NY_MODEL_LIBRARY + "': " + model.failure,
                          RendererTexts::WhereModelLoadFile);
    // The path goes to Assimp as a C string: a NUL byte inside would name another file.
    if (pPath.find('\0') != std::string::npos)
        throw NyException(sys::FileErrorText(sys::FileError::NulInName, pPath, pMaxFileBytes),
                          RendererTexts::WhereModelLoadFile);
    std::lock_guard<std::mutex> lock(gImportMutex);
    // A file that the engine's checks refused fails the load, whatever Assimp made of it.
    auto refuseWhatWasRefused = [&] {
        if (_Files->refusal.empty())
            return;
        if (_Scene)
            model.releaseImport(_Scene);
        _Scene = nullptr;
        throw NyException(_Files->refusal, RendererTexts::WhereModelLoadFile);
    };
    // Assimp's check of the scene's structure runs before anything else works on the scene.
    // Without it, a scene that the steps do not expect (a light or camera without its node, a
    // null node, a face without indices) ends the process inside Assimp.
    _Scene = model.importFile(pPath.c_str(), pFlags | aiProcess_ValidateDataStructure, &_Files->io);
    refuseWhatWasRefused();
    if (_Scene)
        return;
    const char* error = model.errorString();
    const std::string text = error ? error : "";
    // The check also refuses a scene without meshes, which the caller reports in its own
    // words, and empty meshes, which the pre-transform step would drop: those are taken out of
    // STL files, whose empty solids are common.
    if (SaysNoMesh(text))
        return;
    if (SaysEmptyMesh(text) && IsStlByName(pPath)) {
        _Scene = ReadStlWithoutEmptyMeshes(model, pPath, pFlags, &_Files->io);
        refuseWhatWasRefused();
    }
    if (!_Scene)
        throw NyException(text, RendererTexts::WhereModelLoadFile);
}

namespace {

// The extensions of one reader, as Assimp lists them (separated by spaces), in lower case.
std::vector<std::string> Extensions(const char* pList) {
    std::vector<std::string> out;
    std::string word;
    for (const char* c = pList ? pList : ""; ; ++c) {
        if (*c == ' ' || *c == '\0') {
            if (!word.empty())
                out.push_back(word);
            word.clear();
            if (*c == '\0')
                return out;
        } else {
            word += (*c >= 'A' && *c <= 'Z') ? static_cast<char>(*c - 'A' + 'a') : *c;
        }
    }
}

}  // namespace

std::vector<std::string> ReaderOfName(const std::string& pPath) {
    ModelLibrary& model = Library();
    if (!model.failure.empty())
        return {};
    // As Assimp picks a reader: each reader whose extension ends the name (the whole
    // extension, which may hold dots of its own) takes it.
    std::vector<std::string> taker;
    size_t takers = 0;
    const size_t readers = model.readerCount();
    for (size_t r = 0; r < readers; ++r) {
        const aiImporterDesc* reader = model.readerDescription(r);
        if (!reader)
            continue;
        std::vector<std::string> extensions = Extensions(reader->mFileExtensions);
        const bool takes = std::any_of(extensions.begin(), extensions.end(), [&](const std::string& e) {
            return HasExtension(pPath, ("." + e).c_str());
        });
        if (takes) {
            ++takers;
            taker = std::move(extensions);
        }
    }
    if (takers != 1)
        taker.clear();
    return taker;
}

ImportedScene::~ImportedScene() {
    if (_Scene)
        Library().releaseImport(_Scene);
}

}  // namespace renderer
