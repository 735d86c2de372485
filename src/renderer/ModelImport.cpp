#include "renderer/ModelImport.h"

#include <mutex>

#include <assimp/cimport.h>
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
        m->releaseImport = reinterpret_cast<void (*)(const aiScene*)>(m->library.Symbol("aiReleaseImport"));
        m->errorString = reinterpret_cast<const char* (*)()>(m->library.Symbol("aiGetErrorString"));
        if (!m->importFile || !m->releaseImport || !m->errorString)
            m->failure = m->library.Error();
        return m;
    }();
    return *model;
}

}  // namespace

ImportedScene::ImportedScene(const std::string& pPath, unsigned pFlags) : _Scene(nullptr) {
    ModelLibrary& model = Library();
    if (!model.failure.empty())
        throw NyException(std::string(RendererTexts::ModelLibraryMissing) + NY_MODEL_LIBRARY + "': " + model.failure,
                          RendererTexts::WhereModelLoadFile);
    std::lock_guard<std::mutex> lock(gImportMutex);
    _Scene = model.importFile(pPath.c_str(), pFlags);
    if (!_Scene) {
        const char* error = model.errorString();
        throw NyException(error ? error : "", RendererTexts::WhereModelLoadFile);
    }
}

ImportedScene::~ImportedScene() {
    if (_Scene)
        Library().releaseImport(_Scene);
}

}  // namespace renderer
