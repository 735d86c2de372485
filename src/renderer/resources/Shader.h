#pragma once
// One GLSL program built through the ARB shader-object entry points: at most one vertex,
// one fragment and one geometry shader, linked once, registered under its name, and made
// current before drawing, when the shader constants bound to its uniforms are uploaded.
//
// Uniforms, attributes and varyings are addressed by index: the position of the name in the
// list given to LoadUniforms, LoadAttributes or LoadVaryings. A name the program lacks keeps
// its index with location -1, is reported once as a "Warning" and is skipped from then on.
//
//   Shader* s = new Shader("Flat", owner);      // owner may be null
//   s->AddSource(vertexText, GL_VERTEX_SHADER_ARB);
//   s->AddSource(fragmentText, GL_FRAGMENT_SHADER_ARB);
//   s->BindAttributes({"position"}, {0});
//   s->Link();
//   s->LoadAttributes({"position"}, {VertexBuffer::position});
//   s->LoadUniforms({"color"});
//   s->AddConstant(0, colorConstant);
//   ... per draw: s->BindVertexBuffer(vb); s->Use(); vb->Draw();
#include <map>
#include <string>
#include <vector>

#include "core/ObjectRegistry.h"
#include "renderer/resources/ResourceOwner.h"
#include "renderer/resources/VertexBuffer.h"

namespace renderer {

class ShaderConstant;

// Bindable-uniform data made outside any shader (EXT_bindable_uniform).
class UniformBuffer {
public:
    UniformBuffer(int pSize, const void* pData);
    ~UniformBuffer();
    UniformBuffer(const UniformBuffer&) = delete;
    UniformBuffer& operator=(const UniformBuffer&) = delete;

    unsigned _Buffer;
    int _Size;
};

class Shader {
public:
    struct UniformBufferInfo {
        int size;
        unsigned usage;
        unsigned buffer;
    };
    struct ConstantBinding {
        int uniformIndex;
        ShaderConstant* constant;
    };

    // The owner (null for none) is told when the program is destroyed: it may hold it across
    // frames.
    Shader(const char* pName, ResourceOwner* pOwner);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Program building.
    void AddSource(const char* pSource, unsigned pType);
    void AddSourceFile(const char* pPath, unsigned pType);
    void Link();
    void Validate();

    // Drawing.
    void Use();
    static void Unuse();
    static Shader* GetShader(const std::string& pName);
    void AddConstant(int pUniformIndex, ShaderConstant* pConstant);
    void ResetOverrides();
    // Gives the id and the name back at once (later look-ups by id or name fail) while the
    // program lives on until its owner deletes it.
    void ReleaseId();

    // Attributes.
    void BindAttributes(const std::vector<std::string>& pNames, const std::vector<int>& pLocations);
    void LoadAttributes(const std::vector<std::string>& pNames,
                        const std::vector<VertexBuffer::AttributeType>& pTypes);
    int QueryAttribLocation(const char* pName);
    int GetAttribLocation(unsigned pIndex) const;
    void BindVertexBuffer(VertexBuffer* pBuffer);

    // Uniforms.
    void LoadUniforms(const std::vector<std::string>& pNames);
    int QueryUniformLocation(const char* pName);
    void SetUniformInt(int pIndex, int p0);
    void SetUniformInt2(int pIndex, int p0, int p1);
    void SetUniformInt3(int pIndex, int p0, int p1, int p2);
    void SetUniformInt4(int pIndex, int p0, int p1, int p2, int p3);
    void SetUniformIntArray(int pIndex, int pComponents, int pCount, const int* pValues);
    void SetUniformFloat(int pIndex, float p0);
    void SetUniformFloat2(int pIndex, float p0, float p1);
    void SetUniformFloat3(int pIndex, float p0, float p1, float p2);
    void SetUniformFloat4(int pIndex, float p0, float p1, float p2, float p3);
    void SetUniformVec2(int pIndex, const float* pValues);
    void SetUniformVec3(int pIndex, const float* pValues);
    void SetUniformVec4(int pIndex, const float* pValues);
    void SetUniformFloatArray(int pIndex, int pComponents, int pCount, const float* pValues);
    void SetUniformMatrix(int pIndex, int pSize, bool pTranspose, const float* pValues);

    // Varyings and transform feedback (NV_transform_feedback).
    void ActivateVaryings(const std::vector<std::string>& pNames);
    void LoadVaryings(const std::vector<std::string>& pNames);
    int QueryVaryingLocation(const char* pName);
    int GetVaryingLocation(unsigned pIndex) const;
    void SetTransformFeedbackVaryings(unsigned pBufferMode);

    // Geometry shader parameters (EXT_geometry_shader4): kind 0 input type, 1 output type,
    // 2 vertices out.
    void SetGeometryParameter(int pKind, int pValue);

    // Bindable-uniform buffers (EXT_bindable_uniform).
    void CreateUniformBuffer(unsigned pIndex, int pSize, unsigned pUsage);
    void UpdateUniformBuffer(unsigned pIndex, int pOffset, int pSize, const void* pData);
    void AttachUniformBuffer(unsigned pIndex, UniformBuffer* pBuffer);

    unsigned _Program;
    unsigned _VertexShader;
    unsigned _GeometryShader;
    unsigned _FragmentShader;
    bool _Linked;
    std::string _Name;
    std::vector<int> _UniformLocations;
    std::vector<int> _UniformBufferIndices;
    std::vector<UniformBufferInfo> _UniformBuffers;
    std::vector<int> _AttributeLocations;
    std::vector<VertexBuffer::AttributeType> _AttributeTypes;
    std::vector<int> _VaryingLocations;
    std::vector<ConstantBinding> _Constants;
    VertexBuffer* _BoundVertexBuffer;
    int _Id;

    static Shader* Current;
    static std::map<std::string, Shader*> NamedShaders;
    static ObjectRegistry<Shader> Registry;

private:
    // The bytes last uploaded to one uniform (0 bytes: not known).
    struct UniformValue {
        unsigned char bytes = 0;
        unsigned char data[64];
    };
    int WriteLocation(int pIndex);
    int CachedWriteLocation(int pIndex, const void* pData, size_t pBytes);
    void ForgetUniformValues();
    std::vector<UniformValue> _UniformValues;
    OwnerLink _Owner;

    void CompileSource(const char* pSource, unsigned* pHandle, unsigned pType);
    void ThrowCompileError(unsigned pObject);
    void CheckLog(unsigned pObject, const char* pTitle);
    int UniformLocation(int pIndex) const;
    void CheckUniformForBuffer(unsigned pIndex) const;
};

}  // namespace renderer
