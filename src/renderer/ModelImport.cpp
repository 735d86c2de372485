#include "renderer/ModelImport.h"

#include <mutex>
#include <unordered_set>
#include <vector>

#include <assimp/cimport.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include "core/NyException.h"
#include "platform/SharedLibrary.h"
#include "renderer/resources/RendererTexts.h"

#ifndef NY_MODEL_LIBRARY
#error "NY_MODEL_LIBRARY, the file name of the model library, is set by the build"
#endif

namespace renderer {

namespace {

struct ModelLibrary {
    platform::SharedLibrary library;
    const aiScene* (*importFile)(const char*, unsigned) = nullptr;
    const aiScene* (*applyPostProcessing)(const aiScene*, unsigned) = nullptr;
    void (*releaseImport)(const aiScene*) = nullptr;
    const char* (*errorString)() = nullptr;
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
        m->importFile = reinterpret_cast<const aiScene* (*)(const char*, unsigned)>(m->library.Symbol("aiImportFile"));
        m->applyPostProcessing = reinterpret_cast<const aiScene* (*)(const aiScene*, unsigned)>(
            m->library.Symbol("aiApplyPostProcessing"));
        m->releaseImport = reinterpret_cast<void (*)(const aiScene*)>(m->library.Symbol("aiReleaseImport"));
        m->errorString = reinterpret_cast<const char* (*)()>(m->library.Symbol("aiGetErrorString"));
        if (!m->importFile || !m->applyPostProcessing || !m->releaseImport || !m->errorString)
            m->failure = m->library.Error();
        return m;
    }();
    return *model;
}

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

// The second reading of a file that Assimp's check refused: without post-processing, with
// the empty meshes taken out, then post-processed and checked again. A scene without meshes
// comes back as it is (the caller reports it); null when nothing could be mended.
const aiScene* ReadMended(const ModelLibrary& pModel, const std::string& pPath, unsigned pFlags) {
    const aiScene* scene = pModel.importFile(pPath.c_str(), 0);
    if (!scene || scene->mNumMeshes == 0)
        return scene;
    // The scene belongs to the library until it is released; it is changed before Assimp
    // works on it again, with the library's own allocator (the process's operator new).
    if (!DropEmptyMeshes(*const_cast<aiScene*>(scene))) {
        pModel.releaseImport(scene);
        return nullptr;
    }
    // A scene that fails here has already been released by Assimp.
    return pModel.applyPostProcessing(scene, pFlags | aiProcess_ValidateDataStructure);
}

}  // namespace

ImportedScene::ImportedScene(const std::string& pPath, unsigned pFlags) : _Scene(nullptr) {
    ModelLibrary& model = Library();
    if (!model.failure.empty())
        throw NyException(std::string(RendererTexts::ModelLibraryMissing) + NY_MODEL_LIBRARY + "': " + model.failure,
                          RendererTexts::WhereModelLoadFile);
    std::lock_guard<std::mutex> lock(gImportMutex);
    // Assimp's check of the scene's structure runs before the other steps. Without it, a
    // scene that the pre-transform step does not expect (a light or camera without its node,
    // a null node) ends the process inside Assimp, by an assertion or a null pointer.
    _Scene = model.importFile(pPath.c_str(), pFlags | aiProcess_ValidateDataStructure);
    if (_Scene)
        return;
    const char* error = model.errorString();
    const std::string text = error ? error : "";
    // The check also refuses what the steps cope with by themselves: empty meshes, which the
    // pre-transform step drops, and a scene without meshes, which the caller reports.
    _Scene = ReadMended(model, pPath, pFlags);
    if (!_Scene)
        throw NyException(text, RendererTexts::WhereModelLoadFile);
}

ImportedScene::~ImportedScene() {
    if (_Scene)
        Library().releaseImport(_Scene);
}

}  // namespace renderer
