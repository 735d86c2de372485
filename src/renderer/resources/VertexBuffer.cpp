/*
 * Keeps interleaved float vertices and index lists in memory, copies them into an array buffer and
 * an element buffer on upload, and draws through attribute pointers set from the locations a
 * shader assigns. The constructor derives every attribute's byte offset and the stride from the
 * attribute list; the Add calls append floats and indices; Upload or Allocate create or refill the
 * GL buffers. The static Current names the buffer whose array buffer and attribute pointers are
 * set up, so repeated draws of one buffer skip the rebinding; each path that replaces or deletes a
 * buffer's storage clears it. Each buffer is registered by id.
 */
#include "renderer/resources/VertexBuffer.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/NyException.h"
#include "renderer/resources/GlobalMessager.h"
#include "renderer/resources/RendererTexts.h"
#include "renderer/resources/ResourceOwner.h"

namespace renderer {

VertexBuffer* VertexBuffer::Current = nullptr;
ObjectRegistry<VertexBuffer> VertexBuffer::Registry;

// The enum has no value 9, so a position in this table is not the type's value; NameOf searches it
// instead.
const std::pair<VertexBuffer::AttributeType, const char*> VertexBuffer::AttributeNames[13] = {
    {position, "position"},     {color, "color"},           {normal, "normal"},         {binormal, "binormal"},
    {tangent, "tangent"},       {texcoord0, "texcoord0"},   {texcoord1, "texcoord1"},   {texcoord2, "texcoord2"},
    {texcoord3, "texcoord3"},   {undefdata0, "undefdata0"}, {undefdata1, "undefdata1"}, {undefdata2, "undefdata2"},
    {undefdata3, "undefdata3"}};

const char* VertexBuffer::NameOf(AttributeType pType) {
    for (const auto& entry : AttributeNames)
        if (entry.first == pType)
            return entry.second;
    // Any value outside the table, such as a cast 9, gets the empty string.
    return "";
}

VertexBuffer::VertexBuffer(const AttributeList& pAttributes, int pPrimitiveMode, int pIndexType, bool pDynamic)
    : _Vbo(0), _Ibo(0), _PrimitiveMode(pPrimitiveMode), _IndexType(pIndexType), _Dynamic(pDynamic),
      _Indexed(false), _MultiIndexed(false), _Stride(0), _VertexCount(0), _IndexListCount(0), _VboSize(0),
      _Shader(nullptr), _AttributesDirty(false), _Id(-1) {
    _Id = Registry.Add(this);
    // Offsets are counted in floats and stored in bytes: {{position,3},{texcoord0,2}} puts
    // position at byte 0 and texcoord0 at byte 12, with a stride of 20.
    int offset = 0;
    for (const auto& entry : pAttributes) {
        // A type listed twice keeps its first entry; its floats still take room in each vertex.
        _Attributes.insert(std::make_pair(entry.first, Attribute{0, entry.second, offset * 4}));
        offset += entry.second;
    }
    _Stride = offset * 4;
    // An empty list only warns: the stride stays 0, so GetVertexCount gives 0 and Check throws at
    // the next Upload.
    if (pAttributes.empty())
        SendWarning(text::NoAttributes);
}

// The copy shares no GL buffers and no shader with the source: it has to be uploaded and bound to
// a shader itself, and it takes its own id.
VertexBuffer::VertexBuffer(const VertexBuffer& pOther)
    : _Vbo(0), _Ibo(0), _PrimitiveMode(pOther._PrimitiveMode), _IndexType(pOther._IndexType),
      _Dynamic(pOther._Dynamic), _Attributes(pOther._Attributes), _Data(pOther._Data),
      _IndexLists(pOther._IndexLists), _IndexCounts(pOther._IndexCounts), _IndexOffsets(pOther._IndexOffsets),
      _Indexed(pOther._Indexed), _MultiIndexed(pOther._MultiIndexed), _Stride(pOther._Stride),
      _VertexCount(pOther._VertexCount), _IndexListCount(pOther._IndexListCount), _VboSize(pOther._VboSize),
      _Shader(nullptr), _AttributesDirty(pOther._AttributesDirty), _Id(-1), _SourceFile(pOther._SourceFile) {
    _Id = Registry.Add(this);
}

VertexBuffer::~VertexBuffer() {
    ReleaseId();
    // Without this, a later buffer allocated at the same address would pass for current and skip
    // setting its attribute pointers.
    if (Current == this)
        Current = nullptr;
    if (ResourceOwner* queue = _UploadQueue.Get())
        queue->ForgetVertexBuffer(this);
    ReleaseBuffers();
}

void VertexBuffer::ReleaseId() {
    if (_Id >= 0)
        Registry.Remove(_Id);
    _Id = -1;
}

void VertexBuffer::AddFloat(float p) { _Data.push_back(p); }
void VertexBuffer::AddVec2(const float* p) { _Data.insert(_Data.end(), p, p + 2); }
void VertexBuffer::AddVec3(const float* p) { _Data.insert(_Data.end(), p, p + 3); }
void VertexBuffer::AddVec4(const float* p) { _Data.insert(_Data.end(), p, p + 4); }
void VertexBuffer::AddData(const float* p, unsigned pCount) {
    if (pCount)
        _Data.insert(_Data.end(), p, p + pCount);
}

// The count is in vertices, each taking _Stride / 4 floats; with a stride of 0 nothing is
// reserved.
void VertexBuffer::Reserve(unsigned pVertices) { _Data.reserve(static_cast<size_t>(pVertices) * (_Stride / 4)); }

void VertexBuffer::ReserveAdditional(unsigned pVertices) {
    _Data.reserve(_Data.size() + static_cast<size_t>(pVertices) * (_Stride / 4));
}

void VertexBuffer::ClearData() { _Data.clear(); }

unsigned VertexBuffer::GetVertexCount() const {
    if (_Stride == 0)
        return 0;
    // Integer division drops a trailing partial vertex: 7 floats at stride 12 count as 2 vertices;
    // Check refuses such data at upload.
    return static_cast<unsigned>(_Data.size() / static_cast<size_t>(_Stride / 4));
}

void VertexBuffer::AddIndexList() { _IndexLists.emplace_back(); }
// at throws std::out_of_range for a list that AddIndexList has not created yet.
void VertexBuffer::AddIndex(unsigned pList, unsigned pIndex) { _IndexLists.at(pList).push_back(pIndex); }
void VertexBuffer::AddIndices(unsigned pList, const unsigned* pIndices, unsigned pCount) {
    std::vector<unsigned>& list = _IndexLists.at(pList);
    if (pCount)
        list.insert(list.end(), pIndices, pIndices + pCount);
}

// Only local data goes; the GL buffers and the counts of the last upload stay, so Draw still draws
// what was uploaded.
void VertexBuffer::Clear() {
    _IndexLists.clear();
    _Data.clear();
}

void VertexBuffer::Check() const {
    if (_Stride == 0)
        throw NyException(text::NoStride, text::WhereVertexBufferCheck);
    if (_Data.empty())
        throw NyException(text::DataBufferEmpty, text::WhereVertexBufferCheck);
    // The data must be a whole number of vertices, e.g. 9 floats at stride 12, not 10.
    if (_Data.size() % static_cast<size_t>(_Stride / 4) != 0)
        throw NyException(text::DataSizeMismatch, text::WhereVertexBufferCheck);
}

// Every index type other than GL_UNSIGNED_INT is packed as 2 bytes.
unsigned VertexBuffer::IndexSize() const { return _IndexType == GL_UNSIGNED_INT ? 4u : 2u; }

// Upload and Allocate both begin here, so an upload without index lists draws unindexed even when
// an earlier upload was indexed.
void VertexBuffer::DropIndexData() {
    _IndexCounts.clear();
    _IndexOffsets.clear();
    _IndexListCount = 0;
    _Indexed = false;
    _MultiIndexed = false;
    if (_Ibo) {
        glDeleteBuffers(1, &_Ibo);
        _Ibo = 0;
    }
}

bool VertexBuffer::Upload() {
    DropIndexData();
    // A static buffer gets a fresh buffer object on each upload; a dynamic one keeps its object so
    // its storage can be refilled.
    if (!_Dynamic && _Vbo) {
        glDeleteBuffers(1, &_Vbo);
        _Vbo = 0;
        _VboSize = 0;
    }
    if (!_IndexLists.empty()) {
        const size_t n = _IndexLists.size();
        // Two or more lists draw through one glMultiDrawElements call; a single list uses
        // glDrawElements.
        _MultiIndexed = n >= 2;
        _IndexListCount = static_cast<int>(n);
        _Indexed = true;
        const unsigned size = IndexSize();
        size_t total = 0;
        for (const auto& list : _IndexLists) {
            _IndexCounts.push_back(static_cast<int>(list.size()));
            // Offsets are byte positions of each list in one block: with 2-byte indices and lists
            // of 6 and 4, they are 0 and 12 and the block holds 20 bytes.
            _IndexOffsets.push_back(reinterpret_cast<const void*>(static_cast<uintptr_t>(total * size)));
            total += list.size();
        }
        std::vector<unsigned char> block(total * size);
        size_t at = 0;
        for (const auto& list : _IndexLists) {
            for (unsigned index : list) {
                if (size == 2) {
                    // Only the low 16 bits go into a 2-byte index, so such indices have to stay
                    // below 65536.
                    const uint16_t low = static_cast<uint16_t>(index & 0xFFFFu);
                    std::memcpy(&block[at], &low, 2);
                } else {
                    std::memcpy(&block[at], &index, 4);
                }
                at += size;
            }
        }
        glGenBuffers(1, &_Ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _Ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(block.size()), block.data(), GL_STATIC_DRAW);
        // The element buffer is unbound again so that later element calls do not write into this
        // buffer.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    // Empty data, a zero stride or a partial vertex throw here, before any vertex storage is
    // touched.
    Check();
    _VertexCount = GetVertexCount();
    const int bytes = _Stride * static_cast<int>(_VertexCount);
    // A dynamic buffer is refilled in place only when its storage is large enough: a 2000-byte
    // store at stride 20 takes 80 vertices by glBufferSubData, while 120 vertices reallocate with
    // glBufferData.
    if (_Dynamic && _Vbo && _VboSize >= bytes) {
        glBindBuffer(GL_ARRAY_BUFFER, _Vbo);
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, _Data.data());
    } else {
        if (!_Vbo)
            glGenBuffers(1, &_Vbo);
        glBindBuffer(GL_ARRAY_BUFFER, _Vbo);
        glBufferData(GL_ARRAY_BUFFER, bytes, _Data.data(), _Dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
        _VboSize = bytes;
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (Current == this)  // its attribute pointers name the old storage: bind afresh at the next draw
        Current = nullptr;
    return true;
}

// Reserves storage for pVertices vertices without data; _VertexCount keeps its old value, and a
// dynamic buffer later takes an Upload of up to that many vertices in place.
bool VertexBuffer::Allocate(unsigned pVertices) {
    DropIndexData();
    if (Current == this)
        Current = nullptr;
    if (!_Dynamic && _Vbo) {
        glDeleteBuffers(1, &_Vbo);
        _Vbo = 0;
    }
    if (!_Vbo)
        glGenBuffers(1, &_Vbo);
    const int bytes = static_cast<int>(pVertices) * _Stride;
    glBindBuffer(GL_ARRAY_BUFFER, _Vbo);
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, _Dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    _VboSize = bytes;
    return true;
}

void VertexBuffer::ReleaseBuffers() {
    if (_Vbo) {
        // Current is cleared only when a vertex buffer object existed, since only then can this
        // buffer's pointers be set up.
        if (Current == this)
            Current = nullptr;
        glDeleteBuffers(1, &_Vbo);
        _Vbo = 0;
    }
    if (_Ibo) {
        glDeleteBuffers(1, &_Ibo);
        _Ibo = 0;
    }
}

// Counts the vertices and indices of the last upload rather than the allocated storage, and 0
// while no vertex buffer exists.
unsigned VertexBuffer::GetGpuMemorySize() const {
    if (!_Vbo)
        return 0;
    unsigned size = static_cast<unsigned>(_Stride) * _VertexCount;
    for (int count : _IndexCounts)
        size += static_cast<unsigned>(count) * IndexSize();
    return size;
}

void VertexBuffer::ComputeBounds(float* pMin, float* pMax) const {
    const size_t perVertex = static_cast<size_t>(_Stride / 4);
    // The bounds use the first three floats of each vertex, which belong to the first listed
    // attribute, over the vertex count of the last upload.
    if (_VertexCount == 0 || perVertex < 3 || _Data.size() < perVertex * _VertexCount)
        throw NyException(text::BoundsPastData, text::WhereComputeBounds);
    for (int c = 0; c < 3; ++c)
        pMin[c] = pMax[c] = _Data[static_cast<size_t>(c)];
    for (size_t v = 0; v < _VertexCount; ++v) {
        for (size_t c = 0; c < 3; ++c) {
            const float value = _Data[v * perVertex + c];
            pMin[c] = std::min(pMin[c], value);
            pMax[c] = std::max(pMax[c], value);
        }
    }
}

void VertexBuffer::SetAttributeLocation(AttributeType pType, int pLocation) {
    auto it = _Attributes.find(pType);
    if (it == _Attributes.end())
        throw NyException(text::ExpectedDataNotFound, text::WhereVertexbuffer);
    it->second._Location = pLocation;
}

void VertexBuffer::ResetAttributeLocations(Shader* pShader) {
    // When any buffer is current, the arrays at this buffer's old locations are disabled before
    // the locations are forgotten, so they do not stay enabled for the next shader.
    if (Current) {
        for (const auto& entry : _Attributes)
            if (entry.second._Location >= 0)
                glDisableVertexAttribArray(static_cast<GLuint>(entry.second._Location));
    }
    for (auto& entry : _Attributes)
        entry.second._Location = -1;
    _Shader = pShader;
    // Marking the attributes dirty makes the next BindForDraw set pointers at the new locations.
    _AttributesDirty = true;
}

void VertexBuffer::DisableAttributeArrays(VertexBuffer* pBuffer) {
    // Current is cleared even for a null buffer, so the next draw of any buffer binds afresh.
    Current = nullptr;
    if (!pBuffer)
        return;
    for (const auto& entry : pBuffer->_Attributes)
        if (entry.second._Location >= 0)
            glDisableVertexAttribArray(static_cast<GLuint>(entry.second._Location));
}

bool VertexBuffer::BindForDraw() {
    // Attribute pointers capture the array buffer bound when they are set, so switching buffers
    // binds this one and forces the pointers to be set again.
    if (Current != this) {
        if (!_Vbo) {
            SendWarning(text::NotYetUploaded);
            return false;
        }
        glBindBuffer(GL_ARRAY_BUFFER, _Vbo);
        Current = this;
        _AttributesDirty = true;
    }
    if (_AttributesDirty) {
        for (const auto& entry : _Attributes) {
            const Attribute& a = entry.second;
            // An attribute the shader does not use keeps location -1 and gets no array.
            if (a._Location < 0)
                continue;
            glEnableVertexAttribArray(static_cast<GLuint>(a._Location));
            // With the array buffer bound, the pointer argument is the attribute's byte offset
            // within a vertex.
            glVertexAttribPointer(static_cast<GLuint>(a._Location), a._Components, GL_FLOAT, GL_FALSE, _Stride,
                                  reinterpret_cast<const void*>(static_cast<uintptr_t>(a._Offset)));
        }
        _AttributesDirty = false;
    }
    return true;
}

void VertexBuffer::Draw() {
    if (!BindForDraw())
        return;
    if (_Indexed && _Ibo) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _Ibo);
        // _Indexed is only set when at least one list was uploaded, so _IndexCounts[0] exists.
        if (_MultiIndexed)
            glMultiDrawElements(static_cast<GLenum>(_PrimitiveMode), _IndexCounts.data(),
                                static_cast<GLenum>(_IndexType), _IndexOffsets.data(), _IndexListCount);
        else
            glDrawElements(static_cast<GLenum>(_PrimitiveMode), _IndexCounts[0], static_cast<GLenum>(_IndexType),
                           nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    } else {
        glDrawArrays(static_cast<GLenum>(_PrimitiveMode), 0, static_cast<GLsizei>(_VertexCount));
    }
}

void VertexBuffer::DrawRange(int pFirst, int pCount) {
    if (!BindForDraw())
        return;
    if (!_Indexed || !_Ibo) {
        // Without indices the range is taken as vertices and passed as given.
        glDrawArrays(static_cast<GLenum>(_PrimitiveMode), pFirst, pCount);
        return;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _Ibo);
    if (_MultiIndexed) {
        // A range over several lists only warns and draws nothing.
        SendWarning(text::MultiIndexedRange);
    } else {
        // The range selects indices first .. first + count - 1 of the one list, kept
        // inside the list so that no draw reads past the index buffer.
        const int listCount = _IndexCounts[0];
        // With a list of 6 indices, first 4 and count 5 draw indices 4 and 5; first -3 becomes 0;
        // first 10 becomes 6 with count 0, so nothing is drawn.
        const int first = std::max(0, std::min(pFirst, listCount));
        const int count = std::max(0, std::min(pCount, listCount - first));
        // The vertex count is checked first because _VertexCount - 1 is unsigned and would wrap at
        // 0.
        if (count > 0 && _VertexCount > 0)
            glDrawRangeElements(static_cast<GLenum>(_PrimitiveMode), 0, _VertexCount - 1, count,
                                static_cast<GLenum>(_IndexType),
                                reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * IndexSize()));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

}  // namespace renderer
