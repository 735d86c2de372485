#pragma once
// What owns the renderer's resources and keeps references to them across frames (the
// renderer task): told when a resource is destroyed, asked for shader constants by name.
// Resources never include the owner's class: whoever makes a resource hands it the owner it
// belongs to (or null for a resource that no owner keeps references to), and the resource
// reaches it through an OwnerLink.
#include <memory>
#include <string>

namespace renderer {

class Rendertarget;
class Shader;
class ShaderConstant;
class Texture2D;
class VertexBuffer;

class ResourceOwner {
public:
    // Takes a vertex buffer out of the upload queue (its destructor calls this).
    virtual void ForgetVertexBuffer(VertexBuffer* pBuffer) = 0;
    // Drops every long-lived reference to a texture or shader that is being destroyed.
    virtual void ForgetTexture(Texture2D* pTexture) = 0;
    virtual void ForgetShader(Shader* pShader) = 0;
    // Drops every reference to a render target that is being destroyed (its destructor calls this).
    virtual void ForgetRendertarget(Rendertarget* pTarget) = 0;
    // The shader constant of that name, null when there is none.
    virtual ShaderConstant* GetShaderConstant(const std::string& pName) = 0;
    // Destroys a texture that render calls of the running frame may still name, once the
    // frame is over (its id is released at once).
    virtual void DeleteAfterFrame(Texture2D* pTexture) = 0;

protected:
    ResourceOwner();
    ~ResourceOwner() = default;
    ResourceOwner(const ResourceOwner&) = delete;
    ResourceOwner& operator=(const ResourceOwner&) = delete;

    // Cuts every OwnerLink to this owner: the owner's destructor calls it first, so that what
    // it destroys from then on reports nothing back, and no resource that outlives the owner
    // can reach it.
    void CutOwnerLinks();

private:
    friend class OwnerLink;
    // Only its lifetime counts: links hold it weakly.
    std::shared_ptr<ResourceOwner> _Self;
};

// A resource's way to its owner: null when it was made without one, and from the moment the
// owner's destructor starts.
class OwnerLink {
public:
    OwnerLink() = default;
    explicit OwnerLink(ResourceOwner* pOwner);

    ResourceOwner* Get() const { return _Owner.lock().get(); }

private:
    std::weak_ptr<ResourceOwner> _Owner;
};

}  // namespace renderer
