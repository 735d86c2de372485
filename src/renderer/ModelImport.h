#pragma once
// Model files are read by Assimp, through its C interface. The library is opened the first
// time a model is read, not when the engine starts: it is by far the largest library the
// engine uses, and mapping and relocating it cost every start-up several milliseconds,
// whether the application loads models or not.
//
//   renderer::ImportedScene scene(path, flags);   // NyException when the file can't be read
//   const aiScene& s = scene.Get();               // released with `scene`
#include <string>

struct aiScene;

namespace renderer {

class ImportedScene {
public:
    // Reads the file with Assimp's post-processing flags, after Assimp's check of the scene's
    // structure: a malformed scene is refused before any step works on it. Empty meshes (no
    // vertices or no faces) are taken out before the steps; a scene without meshes may come
    // back without them. Throws NyException with Assimp's own error text, or with
    // ModelLibraryMissing when the library cannot be opened.
    ImportedScene(const std::string& pPath, unsigned pFlags);
    ~ImportedScene();
    ImportedScene(const ImportedScene&) = delete;
    ImportedScene& operator=(const ImportedScene&) = delete;

    const aiScene& Get() const { return *_Scene; }

private:
    const aiScene* _Scene;
};

}  // namespace renderer
