#include "renderer/Model.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <assimp/mesh.h>
#include <assimp/scene.h>

#include "core/NyException.h"
#include "core/RegularFile.h"
#include "renderer/ModelDeclaredCounts.h"
#include "renderer/ModelImport.h"
#include "renderer/OpenGL.h"
#include "renderer/RenderCall.h"
#include "renderer/resources/GlobalMessager.h"
#include "renderer/resources/RendererTexts.h"
#include "renderer/resources/VertexBuffer.h"

namespace renderer {

ObjectRegistry<Model> Model::Registry;

Model::Model() : vertexBuffer(nullptr), shader(nullptr), id(-1) { id = Registry.Add(this); }

Model::~Model() {
    ReleaseId();
    delete vertexBuffer;
}

void Model::ReleaseId() {
    if (id >= 0)
        Registry.Remove(id);
    id = -1;
}

void Model::DropVertexBuffer(OpenGL* pOwner) {
    if (!vertexBuffer)
        return;
    // Render calls of the frame and the upload queue may still hold the buffer.
    if (pOwner)
        pOwner->DeleteAfterFrame(vertexBuffer);
    else
        delete vertexBuffer;
    vertexBuffer = nullptr;
}

void Model::LoadFile(const std::string& pPath, OpenGL* pOwner) {
    // What Assimp must not be given is refused here, before the model loses its buffer (the
    // files that the model file names are checked as Assimp opens them, ImportedScene). A file
    // that cannot be opened is left to Assimp's own text.
    {
        sys::RegularFile file;
        const sys::FileError error = file.Open(pPath, MaxFileBytes);
        if (error != sys::FileError::None && error != sys::FileError::CannotOpen)
            throw NyException(sys::FileErrorText(error, pPath, MaxFileBytes), text::WhereModelLoadFile);
        if (error == sys::FileError::None) {
            std::string head(static_cast<size_t>(std::min(file.Size(), DeclaredCountsHeadBytes)), '\0');
            head.resize(std::fread(&head[0], 1, head.size(), file.Handle()));
            const std::vector<std::string> nameReader = ReaderOfName(pPath);
            // What the checks read must lie within the head.
            const char* beyondHead = OffCountsBeyondHead(head, file.Size(), nameReader)    ? text::OffCountsBeyondHead
                                     : PlyHeaderWithoutEnd(head, file.Size(), nameReader) ? text::PlyHeaderWithoutEnd
                                                                                          : nullptr;
            if (beyondHead)
                throw NyException(text::ModelFileA + pPath + beyondHead + std::to_string(head.size()) + text::BytesEnd,
                                  text::WhereModelLoadFile);
            if (DeclaresMoreThanItHolds(head, file.Size(), nameReader))
                throw NyException(text::ModelFileA + pPath + text::HeaderDeclaresMore + std::to_string(file.Size()) +
                                      text::BytesCanHold,
                                  text::WhereModelLoadFile);
        }
    }
    DropVertexBuffer(pOwner);
    const ImportedScene imported(pPath, ImportFlags, MaxFileBytes);
    const aiScene* scene = imported.Get();
    if (!scene || scene->mNumMeshes == 0 || !scene->mMeshes || !scene->mMeshes[0])
        throw NyException(RendererTexts::NoMeshInFile + pPath + "'", RendererTexts::WhereModelLoadFile);
    LoadMesh(*scene->mMeshes[0], pPath);
    if (pOwner)
        pOwner->QueueVertexBufferUpload(vertexBuffer);
}

namespace {

// What one vertex of a mesh holds, in the buffer's attribute order.
struct MeshLayout {
    unsigned vertices;
    bool normals;
    bool texcoords;
    unsigned uvComponents;
};

MeshLayout LayoutOf(const aiMesh& pMesh) {
    MeshLayout layout;
    layout.vertices = pMesh.mVertices ? pMesh.mNumVertices : 0;
    layout.normals = pMesh.mNormals != nullptr && layout.vertices > 0;
    layout.texcoords = pMesh.mTextureCoords[0] != nullptr && layout.vertices > 0;
    // An aiVector3D holds three components: a larger count would read past it.
    layout.uvComponents = pMesh.mNumUVComponents[0];
    if (layout.uvComponents == 0)
        layout.uvComponents = 2;
    if (layout.uvComponents > 3)
        layout.uvComponents = 3;
    return layout;
}

void AddVertices(VertexBuffer* pBuffer, const aiMesh& pMesh, const MeshLayout& pLayout) {
    pBuffer->Reserve(pLayout.vertices);
    float vertex[9];
    for (unsigned v = 0; v < pLayout.vertices; ++v) {
        unsigned n = 0;
        const aiVector3D& p = pMesh.mVertices[v];
        vertex[n++] = p.x;
        vertex[n++] = p.y;
        vertex[n++] = p.z;
        if (pLayout.normals) {
            const aiVector3D& normal = pMesh.mNormals[v];
            vertex[n++] = normal.x;
            vertex[n++] = normal.y;
            vertex[n++] = normal.z;
        }
        if (pLayout.texcoords) {
            const aiVector3D& t = pMesh.mTextureCoords[0][v];
            const float uvw[3] = {t.x, t.y, t.z};
            for (unsigned c = 0; c < pLayout.uvComponents; ++c)
                vertex[n++] = uvw[c];
        }
        pBuffer->AddData(vertex, n);
    }
}

// The mesh's triangles as an index list; faces that are no triangle, or that name a vertex
// the mesh does not have, are counted and left out.
std::vector<unsigned> TriangleIndices(const aiMesh& pMesh, unsigned pVertices, unsigned* pNotTriangles,
                                      unsigned* pBadIndices) {
    std::vector<unsigned> indices;
    indices.reserve(static_cast<size_t>(pMesh.mNumFaces) * 3);
    const unsigned faces = pMesh.mFaces ? pMesh.mNumFaces : 0;
    for (unsigned f = 0; f < faces; ++f) {
        const aiFace& face = pMesh.mFaces[f];
        // Points and lines stay what they are after triangulation: they have no place in a
        // triangle list.
        if (face.mNumIndices != 3 || !face.mIndices) {
            ++*pNotTriangles;
            continue;
        }
        if (face.mIndices[0] >= pVertices || face.mIndices[1] >= pVertices || face.mIndices[2] >= pVertices) {
            ++*pBadIndices;
            continue;
        }
        indices.insert(indices.end(), face.mIndices, face.mIndices + 3);
    }
    return indices;
}

}  // namespace

void Model::LoadMesh(const aiMesh& pMesh, const std::string& pSource) {
    const MeshLayout layout = LayoutOf(pMesh);
    VertexBuffer::AttributeList attributes{{VertexBuffer::position, 3}};
    if (layout.normals)
        attributes.emplace_back(VertexBuffer::normal, 3);
    if (layout.texcoords)
        attributes.emplace_back(VertexBuffer::texcoord0, static_cast<int>(layout.uvComponents));
    // 16-bit indices reach only the first 65536 vertices.
    const int indexType = layout.vertices > 65535 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    vertexBuffer = new VertexBuffer(attributes, GL_TRIANGLES, indexType, false);
    vertexBuffer->SetSourceFile(pSource);
    vertexBuffer->AddIndexList();
    AddVertices(vertexBuffer, pMesh, layout);

    unsigned notTriangles = 0;
    unsigned badIndices = 0;
    const std::vector<unsigned> indices = TriangleIndices(pMesh, layout.vertices, &notTriangles, &badIndices);
    vertexBuffer->AddIndices(0, indices.data(), static_cast<unsigned>(indices.size()));
    if (notTriangles)
        SendWarning(RendererTexts::ModelFileA + pSource + RendererTexts::FacesNotTriangles + std::to_string(notTriangles));
    if (badIndices)
        SendWarning(RendererTexts::ModelFileA + pSource + RendererTexts::FacesBadIndex + std::to_string(badIndices));

    vertexBuffer->Check();
}

void Model::AddTexture(Texture2D* pTexture, int pUnit) { textures.emplace_back(pTexture, pUnit); }

void Model::SetupRenderCall(RenderCall* pCall, StateObject* pStateObject) {
    pCall->vertexBuffer = vertexBuffer;
    pCall->shader = shader;
    pCall->stateObject = pStateObject;
    for (const auto& binding : textures)
        pCall->AddTexture(binding.first, binding.second);
}

void Model::SetupRenderCallManual(RenderCall* pCall, Shader* pShader, StateObject* pStateObject) {
    pCall->vertexBuffer = vertexBuffer;
    pCall->shader = pShader;
    pCall->stateObject = pStateObject;
}

}  // namespace renderer
