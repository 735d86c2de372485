#pragma once
// Interleaved float vertex data with a fixed layout of named attributes, optional index
// lists, and the OpenGL buffer objects they are uploaded to. The layout follows the order of
// the attribute list given to the constructor; the bound shader assigns each attribute its
// location (Shader::BindVertexBuffer) before the buffer draws itself. A buffer waiting in an
// owner's upload queue knows that owner and leaves the queue when it is destroyed.
//
//   VertexBuffer vb({{VertexBuffer::position, 3}}, GL_QUADS, GL_UNSIGNED_SHORT, false);
//   vb.AddVec3(p0); ... vb.Upload();            // on the GL thread
//   shader->BindVertexBuffer(&vb); shader->Use(); vb.Draw();
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/ObjectRegistry.h"
#include "renderer/resources/ResourceOwner.h"

namespace renderer {

class Shader;

class VertexBuffer {
public:
    enum AttributeType {
        position = 0,
        color = 1,
        normal = 2,
        binormal = 3,
        tangent = 4,
        texcoord0 = 5,
        texcoord1 = 6,
        texcoord2 = 7,
        texcoord3 = 8,
        undefdata0 = 10,
        undefdata1 = 11,
        undefdata2 = 12,
        undefdata3 = 13
    };
    typedef std::vector<std::pair<AttributeType, int>> AttributeList;
    // Every attribute type with its name, as shader files bind attributes to it ("texcoord0").
    static const std::pair<AttributeType, const char*> AttributeNames[13];
    static const char* NameOf(AttributeType pType);

    struct Attribute {
        int _Location;
        int _Components;
        int _Offset;
    };

    VertexBuffer(const AttributeList& pAttributes, int pPrimitiveMode, int pIndexType, bool pDynamic);
    VertexBuffer(const VertexBuffer& pOther);
    VertexBuffer& operator=(const VertexBuffer&) = delete;
    ~VertexBuffer();

    // Local data; nothing here touches OpenGL.
    void AddFloat(float p);
    void AddVec2(const float* p);
    void AddVec3(const float* p);
    void AddVec4(const float* p);
    void AddData(const float* p, unsigned pCount);
    void Reserve(unsigned pVertices);
    void ReserveAdditional(unsigned pVertices);
    void ClearData();
    unsigned GetVertexCount() const;
    void AddIndexList();
    void AddIndex(unsigned pList, unsigned pIndex);
    void AddIndices(unsigned pList, const unsigned* pIndices, unsigned pCount);
    void Clear();

    void Check() const;
    bool Upload();
    bool Allocate(unsigned pVertices);
    void ReleaseBuffers();
    unsigned GetGpuMemorySize() const;
    void ComputeBounds(float* pMin, float* pMax) const;

    // Attribute locations of the bound shader. A type the layout lacks throws
    // "Expected data not found".
    bool HasAttribute(AttributeType pType) const { return _Attributes.count(pType) != 0; }
    void SetAttributeLocation(AttributeType pType, int pLocation);
    void ResetAttributeLocations(Shader* pShader);
    static void DisableAttributeArrays(VertexBuffer* pBuffer);

    void Draw();
    void DrawRange(int pFirst, int pCount);

    // Gives the id back at once (later look-ups fail) while the object lives on until its
    // owner deletes it.
    void ReleaseId();

    // The owner that queued the buffer for upload: the owner calls it when it queues the
    // buffer, and the buffer's destructor takes it out of that owner's queue.
    void SetUploadQueue(ResourceOwner* pOwner) { _UploadQueue = OwnerLink(pOwner); }

    // The model file the data were read from; empty for data made in code (the screen quad,
    // the overlays' text).
    void SetSourceFile(const std::string& pPath) { _SourceFile = pPath; }
    const std::string& SourceFile() const { return _SourceFile; }

    unsigned _Vbo;
    unsigned _Ibo;
    int _PrimitiveMode;
    int _IndexType;
    bool _Dynamic;
    std::map<AttributeType, Attribute> _Attributes;
    std::vector<float> _Data;
    std::vector<std::vector<unsigned>> _IndexLists;
    std::vector<int> _IndexCounts;           // per list at the last upload; empty when none
    std::vector<const void*> _IndexOffsets;  // byte offsets into the index buffer object
    bool _Indexed;
    bool _MultiIndexed;
    int _Stride;
    unsigned _VertexCount;
    int _IndexListCount;
    int _VboSize;
    Shader* _Shader;
    bool _AttributesDirty;
    int _Id;

    static VertexBuffer* Current;
    static ObjectRegistry<VertexBuffer> Registry;

private:
    OwnerLink _UploadQueue;
    std::string _SourceFile;

    bool BindForDraw();
    unsigned IndexSize() const;
    void DropIndexData();
};

}  // namespace renderer
