#pragma once
// Model files are read by Assimp, through its C interface. The library is opened the first
// time a model is read, not when the engine starts: it is by far the largest library the
// engine uses, and mapping and relocating it cost every start-up several milliseconds,
// whether the application loads models or not.
//
//   renderer::ImportedScene scene(path, flags);   // NyException when the file can't be read
//   const aiScene* s = scene.Get();               // released with `scene`; null: no mesh
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct aiScene;

namespace renderer {

class ImportedScene {
public:
    // Reads the file with Assimp's post-processing flags, after Assimp's check of the scene's
    // structure: a malformed scene is refused before anything works on it. A scene without
    // meshes comes back as none (Get() is null). Empty meshes are refused as Assimp's check
    // refuses them, except in STL files, whose empty solids are taken out before the steps.
    // Throws NyException with Assimp's own error text, or with ModelLibraryMissing when the
    // library cannot be opened.
    //
    // Every file Assimp opens, the model file and the files it names (an OBJ's material
    // library, a glTF buffer), goes through the engine's own checks (sys::RegularFile): only
    // regular files of at most pMaxFileBytes are opened. A named file that is refused (a
    // directory, FIFO or device, one too large) fails the load with the text of the refusal,
    // also where Assimp would go on without the file; one that does not exist is left to
    // Assimp, as before.
    ImportedScene(const std::string& pPath, unsigned pFlags, uint64_t pMaxFileBytes);
    ~ImportedScene();
    ImportedScene(const ImportedScene&) = delete;
    ImportedScene& operator=(const ImportedScene&) = delete;

    // The scene, released with this object; null when the file holds no mesh.
    const aiScene* Get() const { return _Scene; }

    struct FileSystem;

private:
    const aiScene* _Scene;
    // Assimp holds on to it as long as the scene lives.
    std::unique_ptr<FileSystem> _Files;
};

// The extensions (in lower case) of the one reader that Assimp gives a file of this name to by
// the name's ending alone, whatever the content; empty where no reader, or several, take the
// name: Assimp then asks the readers to look at the content.
std::vector<std::string> ReaderOfName(const std::string& pPath);

}  // namespace renderer
