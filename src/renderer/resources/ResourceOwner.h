#pragma once
// What owns the renderer's resources and keeps references to them across frames (the
// renderer task): told when a resource is destroyed, asked for shader constants by name.
// The renderer registers itself as Current while it lives; resources never include it.
#include <string>

namespace renderer {

class Rendertarget;
class Shader;
class ShaderConstant;
class Texture2D;
class VertexBuffer;

class ResourceOwner {
public:
    // The owner in charge, null when there is none.
    static ResourceOwner* Current;

    // Takes a vertex buffer out of the upload queue (its destructor calls this).
    virtual void ForgetVertexBuffer(VertexBuffer* pBuffer) = 0;
    // Drops every long-lived reference to a texture or shader that is being destroyed.
    virtual void ForgetTexture(Texture2D* pTexture) = 0;
    virtual void ForgetShader(Shader* pShader) = 0;
    // Drops every reference to a render target that is being destroyed (its destructor calls this).
    virtual void ForgetRendertarget(Rendertarget* pTarget) = 0;
    // The shader constant of that name, null when there is none.
    virtual ShaderConstant* GetShaderConstant(const std::string& pName) = 0;

protected:
    ResourceOwner() = default;
    ~ResourceOwner() = default;
    ResourceOwner(const ResourceOwner&) = delete;
    ResourceOwner& operator=(const ResourceOwner&) = delete;
};

}  // namespace renderer
