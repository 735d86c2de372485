#pragma once
// An off-screen drawing surface on a framebuffer object: colour buffers that are 2D textures,
// and at most one depth buffer (a renderbuffer, a depth texture, optionally packed with a
// stencil buffer, or a depth renderbuffer borrowed from another target).
//
//   std::vector<renderer::TargetPart> parts = {{TargetPart::COLOR_BUFFER, GL_RGBA8, nullptr},
//                                              {TargetPart::DEPTH_BUFFER, GL_DEPTH_COMPONENT, nullptr}};
//   renderer::Rendertarget* rt = new renderer::Rendertarget(256, 256, &parts, nullptr, owner);
//   if (const char* e = rt->GetError()) ...   // a bad description is recorded, not thrown
//   rt->Bind(); ... draw ... renderer::Rendertarget::Unbind();
//
// A part whose colour format the image table refuses throws out of the constructor, which
// then releases everything it had made. Destroying the bound target unbinds it first. A
// texture that a target made and another target shares lives as long as either uses it.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <GL/glew.h>

#include "core/ObjectRegistry.h"
#include "renderer/resources/ResourceOwner.h"

namespace renderer {

class Texture2D;

struct TargetPart {
    enum Kind { DEPTH_BUFFER = 0, STENCIL_BUFFER = 1, COLOR_BUFFER = 2, DEPTH_BUFFER_TEXTURE = 3 };
    int32_t _Kind;
    GLenum _Format;
    Texture2D* _SharedTexture;
};

class Rendertarget {
public:
    // The owner (null for none) is told when the target is destroyed; the textures the target
    // makes belong to it too.
    Rendertarget(int pWidth, int pHeight, const std::vector<TargetPart>* pParts, Rendertarget* pShareDepthFrom,
                 ResourceOwner* pOwner);
    ~Rendertarget();
    Rendertarget(const Rendertarget&) = delete;
    Rendertarget& operator=(const Rendertarget&) = delete;

    void Bind();
    static void Unbind();
    static void MarkAllForClear();

    Texture2D* GetColorTexture(unsigned pNum);
    Texture2D* GetDepthTexture();
    void SetMultipleTargets(unsigned pNum);
    void SetTarget(int pNum);
    // The recorded construction error, or null when there is none. Valid until the next call.
    const char* GetError();
    // Takes the target out of the registry at once; the destructor does it otherwise.
    void ReleaseId();
    // True when a live (registered) target has the texture as a colour or depth buffer.
    static bool UsesTexture(const Texture2D* pTexture);

    GLuint _Framebuffer;
    GLuint _DepthRenderbuffer;
    bool _HasDepthTexture;
    bool _OwnsDepth;
    bool _ClearDepth;
    bool _ClearColor;
    bool _ClearStencil;
    bool _HasStencil;
    Texture2D* _DepthTexture;
    std::vector<Texture2D*> _ColorTextures;
    std::vector<bool> _OwnsColorTexture;
    std::ostringstream _Errors;
    int32_t _Width;
    int32_t _Height;
    GLint _MaxDrawBuffers;
    bool _ClearPending;
    int32_t _Id;
    // Set once a pass was warned that it reads this target while drawing into it.
    bool _ReadWriteWarned;

    static Rendertarget* Current;
    static std::vector<Rendertarget*> All;
    static ObjectRegistry<Rendertarget> Registry;

private:
    // Builds the framebuffer; false when an error was recorded (the build then stopped).
    bool Build(const std::vector<TargetPart>* pParts, Rendertarget* pShareDepthFrom);
    // The steps of Build, each false when it recorded an error.
    bool CheckColorCount(int pColorParts);
    bool AddPart(const TargetPart& pPart, size_t pIndex);
    bool AddStencil();
    bool AddDepthRenderbuffer(const TargetPart& pPart);
    bool AddColorBuffer(const TargetPart& pPart, size_t pIndex);
    bool AddDepthTexture(const TargetPart& pPart, size_t pIndex);
    bool AttachSharedDepthTexture(Texture2D* pTexture, size_t pIndex);
    bool CreateDepthTexture(GLenum pFormat);
    bool ShareDepth(const Rendertarget* pFrom);
    bool Record(const std::string& pText);
    Texture2D* CreateTexture(const std::string& pName, GLenum pFormat);
    void ReleaseResources();
    // Gives a texture this target made to another target that shares it; false when none does.
    bool HandOver(Texture2D* pTexture);

    std::string _ErrorText;
    OwnerLink _Owner;
};

}  // namespace renderer
