#pragma once
// A mesh read from a model file through Assimp, held in one vertex buffer, with the texture
// bindings and the shader that "ModelDraw" hands to its render call. Only the first mesh of
// a file is used; materials, the node hierarchy and animations are not read.
//
// Vertex layout (interleaved floats): position 3; normal 3 when the mesh has normals;
// texcoord0 with the mesh's number of UV components of channel 0 (2 when it reports none)
// when it has texture coordinates. Triangles, indexed with 16-bit indices, or 32-bit ones
// for a mesh of more than 65535 vertices. Faces that are not triangles are skipped.
//
//   renderer::Model* m = new renderer::Model;
//   m->LoadFile("models/box.obj", gl);   // the buffer is uploaded at the next frame
//   m->shader = shader; m->AddTexture(texture, 0);
//   m->SetupRenderCall(group->AddRenderCall(), stateObject);
#include <string>
#include <utility>
#include <vector>

#include "core/ObjectRegistry.h"

struct aiMesh;

namespace renderer {

class OpenGL;
class RenderCall;
class Shader;
class StateObject;
class Texture2D;
class VertexBuffer;

class Model {
public:
    Model();
    // Deletes the vertex buffer at once: models deleted by message go through
    // OpenGL::DeleteAfterFrame, which first hands the buffer to the renderer.
    ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // Replaces the mesh with the first mesh of the file and queues it for upload with
    // pOwner. The old buffer goes to pOwner's deferred deletion (at once without an owner).
    void LoadFile(const std::string& pPath, OpenGL* pOwner);
    // Builds the vertex buffer from one mesh and checks it; pSource, the model file, names the
    // mesh in warnings and is the buffer's source file. The buffer is not queued for upload.
    void LoadMesh(const aiMesh& pMesh, const std::string& pSource);
    // Hands the vertex buffer to pOwner's deferred deletion (deletes it without an owner).
    void DropVertexBuffer(OpenGL* pOwner);

    void AddTexture(Texture2D* pTexture, int pUnit);
    void SetupRenderCall(RenderCall* pCall, StateObject* pStateObject);
    void SetupRenderCallManual(RenderCall* pCall, Shader* pShader, StateObject* pStateObject);
    // Gives the id back at once; the destructor does it otherwise.
    void ReleaseId();

    VertexBuffer* vertexBuffer;
    std::vector<std::pair<Texture2D*, int>> textures;
    Shader* shader;
    int id;

    static ObjectRegistry<Model> Registry;
    // Assimp's post-processing steps: tangent space, joined identical vertices,
    // triangulation, pre-transformed vertices.
    static const unsigned ImportFlags = 0x10B;
    // Model files above this size are refused before Assimp reads them.
    static constexpr uint64_t MaxFileBytes = uint64_t(1) << 30;
};

}  // namespace renderer
