/*
 * Builds an off-screen framebuffer object from an ordered list of parts and manages its lifetime,
 * binding and clearing. The constructor registers the target, then Build creates the framebuffer,
 * checks the colour count, adds each part through AddPart and finally borrows a depth renderbuffer
 * if asked. A refused part is written to _Errors by Record, which unbinds the framebuffer and
 * stops the build without throwing. Targets share three statics: Current (the bound one), All
 * (those built) and Registry (every target holding an id). Ownership flags decide at release
 * whether a texture is deleted or handed to another target that attached it as shared.
 */
#include "renderer/resources/Rendertarget.h"

#include <algorithm>

#include "core/NyException.h"
#include "renderer/resources/ImageData2D.h"
#include "renderer/resources/ImageTexts.h"
#include "renderer/resources/Texture2D.h"

namespace renderer {

namespace {

// Construction errors, recorded in the target's error text.
const char* const StencilAfterDepth = "Stencil Buffer has to be defiend before a Depth buffer";
const char* const NoPackedDepthStencil = "EXT_packed_depth_stencil extension not aviable!";
const char* const TwoDepthBuffers = "Creating 2 or more depth buffers is not possible!";
const char* const DepthTextureExists = "A DepthBufferTexture has already been created, can not create antoher DepthTexture";
const char* const DepthBufferNotDepth = "A DepthBuffer has to be of Type DEPTH";
const char* const SharedColorIsDepth = "shared color attachment can not be of an depth-type";
const char* const SharedColorSizeA = "shared color texture '";
const char* const SharedColorSizeB = "' has to be of the same size as the rendertarget";
const char* const ColorIsDepth = "A color attachment can not be of an depth-type";
const char* const DepthTextureAlready = "A Depth Texture has already been created";
const char* const SharedDepthNotDepth = "shared depth buffer texture has to be of an DEPTHxx type";
const char* const SharedDepthNotPacked =
    "shared depth buffer texture is not of type DEPTH24STENCIL which is the only supported depth stencil type yet";
const char* const SharedDepthSizeA = "shared depth buffer '";
const char* const SharedDepthSizeB = "' texture has to be of the same size as the rendertarget";
const char* const DepthAttachmentNotDepth = "A DepthBuffer attachment has to be of an DEPTHxx type";
const char* const StencilNeedsDepth24 = "Only a depth buffer of type DEPTH24 is supported together with a stencil buffer";
const char* const DepthTextureFailed = "Error creating depth buffer texture:";
const char* const ShareHasRenderbuffer = "Can not share depth buffer. Rendertarget already has a depth buffer";
const char* const ShareHasTexture = "Can not share depth buffer. Rendertarget already has a depth buffer texture";
const char* const ShareSize = "Width and/or Height of depth buffer to share do not match";
const char* const ShareNothing = "Given rendertarget has no depth buffer to share";

// Textures that targets create are rendered into only: no local pixels.
const int TargetTextureFlags = Texture2D::LINEAR | Texture2D::CLAMP_S | Texture2D::CLAMP_T | Texture2D::NO_LOCAL_DATA;

// Maps a framebuffer status to the text recorded in _Errors; a null return means Build records
// nothing, so a complete framebuffer and any unlisted code both pass silently.
const char* StatusText(GLenum pStatus) {
    switch (pStatus) {
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT:
        return "Fehler: Unvollständiger Anhang";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT:
        return "Fehler: Framebuffer nicht komplett, fehlender Anhang";
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT:
        return "Fehler: Dimensionen des Framebuffers fehlerhaft";
    case GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT:
        return "Fehler: Format des Framebuffers fehlerhaft";
    case GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER_EXT:
        return "Fehler: kein Zeichen-Buffer vorhanden!";
    case GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER_EXT:
        return "Fehler: kein Read-Buffer vorhanden!";
    case GL_FRAMEBUFFER_UNSUPPORTED_EXT:
        return "Fehler: Framebuffer wird nicht unterstüzt!";
    default:  // complete, the old duplicate-attachment value and anything unknown
        return nullptr;
    }
}

GLenum FormatOf(const Texture2D* pTexture) { return pTexture->_Image._InternalFormat; }

// Shared textures must match the target exactly: a 256x256 target refuses a 256x128 texture.
bool SameSize(const Texture2D* pTexture, int pWidth, int pHeight) {
    return pTexture->_Image._Width == pWidth && pTexture->_Image._Height == pHeight;
}

}  // namespace

// Current is the target last bound through Bind and not yet unbound; Unbind only pops the viewport
// while it is set.
Rendertarget* Rendertarget::Current = nullptr;
// Holds only targets whose Build succeeded; a target whose build was refused stays out of it but
// keeps its id in Registry.
std::vector<Rendertarget*> Rendertarget::All;
ObjectRegistry<Rendertarget> Rendertarget::Registry;

Rendertarget::Rendertarget(int pWidth, int pHeight, const std::vector<TargetPart>* pParts, Rendertarget* pShareDepthFrom,
                           ResourceOwner* pOwner)
    : _Framebuffer(0), _DepthRenderbuffer(0), _HasDepthTexture(false), _OwnsDepth(false), _ClearDepth(true),
      _ClearColor(true), _ClearStencil(true), _HasStencil(false), _DepthTexture(nullptr), _Width(pWidth),
      _Height(pHeight), _MaxDrawBuffers(0), _ClearPending(true), _Id(-1), _ReadWriteWarned(false), _Owner(pOwner) {
    // Queried once per target; SetMultipleTargets checks against it later.
    glGetIntegerv(GL_MAX_DRAW_BUFFERS_ARB, &_MaxDrawBuffers);
    // The id is taken before Build, so even a target whose build is refused stays registered and
    // reachable through Registry until ReleaseId or the destructor.
    _Id = Registry.Add(this);
    try {
        // A false return leaves the target alive but out of All, its error readable through
        // GetError; an incomplete framebuffer still returns true, so such a target counts as
        // built.
        if (Build(pParts, pShareDepthFrom)) {
            glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
            All.push_back(this);
        }
    } catch (...) {
        // The target does not come into being: release what was made so far, then rethrow.
        if (_Framebuffer != 0)
            glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        ReleaseResources();
        ReleaseId();
        throw;
    }
}

Rendertarget::~Rendertarget() {
    // The owner is told first, while the target still holds all its resources.
    if (ResourceOwner* owner = _Owner.Get())
        owner->ForgetRendertarget(this);
    // Unbinding pops the viewport pushed by the first Bind, so the attribute stack stays balanced
    // when the bound target is destroyed.
    if (Current == this)
        Unbind();
    // Leaving the registry before ReleaseResources means UsesTexture no longer finds this target's
    // textures while they are released.
    ReleaseId();
    ReleaseResources();
}

void Rendertarget::ReleaseId() {
    if (_Id >= 0)
        Registry.Remove(_Id);
    _Id = -1;
}

void Rendertarget::ReleaseResources() {
    All.erase(std::remove(All.begin(), All.end(), this), All.end());
    if (_Framebuffer != 0) {
        glDeleteFramebuffersEXT(1, &_Framebuffer);
        _Framebuffer = 0;
    }
    // A texture that another target shares goes over to that target, which then destroys it.
    for (size_t i = 0; i < _ColorTextures.size(); ++i)
        if (_OwnsColorTexture[i] && !HandOver(_ColorTextures[i]))
            delete _ColorTextures[i];
    _ColorTextures.clear();
    _OwnsColorTexture.clear();
    // A target has a depth texture or a depth renderbuffer, never both, since the Add steps refuse
    // the second; owned depth is deleted or handed over, while borrowed depth (_OwnsDepth false)
    // is left to its lender.
    if (_OwnsDepth && _DepthTexture) {
        if (!HandOver(_DepthTexture))
            delete _DepthTexture;
    } else if (_OwnsDepth && _DepthRenderbuffer != 0) {
        // Targets that borrowed this renderbuffer no longer have one to lend on.
        for (Rendertarget* other : All)
            if (other->_DepthRenderbuffer == _DepthRenderbuffer && !other->_OwnsDepth)
                other->_DepthRenderbuffer = 0;
        glDeleteRenderbuffersEXT(1, &_DepthRenderbuffer);
    }
    _DepthTexture = nullptr;
    _DepthRenderbuffer = 0;
    _HasDepthTexture = false;
    _OwnsDepth = false;
}

// Ownership moves to the first other target holding the texture as a non-owned attachment, which
// then deletes or hands it on at its own release. Example: A makes colour texture T and B attaches
// T as shared; releasing A sets B's flag for T, and A does not delete T.
bool Rendertarget::HandOver(Texture2D* pTexture) {
    // Built targets and those still registered (a target whose build failed is not built but
    // can still be asked for its textures).
    std::vector<Rendertarget*> others = All;
    for (Rendertarget* target : Registry.GetAll())
        if (std::find(others.begin(), others.end(), target) == others.end())
            others.push_back(target);
    for (Rendertarget* other : others) {
        if (other == this)
            continue;
        for (size_t i = 0; i < other->_ColorTextures.size(); ++i) {
            if (other->_ColorTextures[i] == pTexture && !other->_OwnsColorTexture[i]) {
                other->_OwnsColorTexture[i] = true;
                return true;
            }
        }
        if (other->_DepthTexture == pTexture && !other->_OwnsDepth) {
            other->_OwnsDepth = true;
            return true;
        }
    }
    return false;
}

// Every refusal passes through here: the text is appended to _Errors and the framebuffer unbound,
// and the false return makes Build stop at that part, leaving later parts unadded.
bool Rendertarget::Record(const std::string& pText) {
    _Errors << pText;
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    return false;
}

// Every texture the target makes has the target's size and TargetTextureFlags; a failing
// CreateEmpty deletes the half-made texture before the exception goes on to the constructor's
// handler.
Texture2D* Rendertarget::CreateTexture(const std::string& pName, GLenum pFormat) {
    Texture2D* texture = new Texture2D(pName.c_str(), _Owner.Get());
    try {
        texture->CreateEmpty(_Width, _Height, pFormat, TargetTextureFlags);
    } catch (...) {
        delete texture;
        throw;
    }
    return texture;
}

// More colour buffers than the driver can attach are refused before anything is made.
bool Rendertarget::CheckColorCount(int pColorParts) {
    GLint maxAttachments = 0;
    glGetIntegerv(GL_MAX_COLOR_ATTACHMENTS_EXT, &maxAttachments);
    // Build counts COLOR_BUFFER parts only: three colour parts against a limit of two records the
    // error before any framebuffer exists.
    if (pColorParts > maxAttachments) {
        _Errors << "Nur " << maxAttachments << "ColorBuffers anhängbar\n " << pColorParts << " benötigt";
        return false;
    }
    return true;
}

// The stencil flag only changes how later depth parts are made, so a stencil part must come before
// them; the packed format needs EXT_packed_depth_stencil.
bool Rendertarget::AddStencil() {
    if (_DepthRenderbuffer != 0 || _DepthTexture)
        return Record(StencilAfterDepth);
    if (!GLEW_EXT_packed_depth_stencil)
        return Record(NoPackedDepthStencil);
    _HasStencil = true;
    return true;
}

// A DEPTH_BUFFER part must carry GL_DEPTH_COMPONENT as format; the storage becomes
// GL_DEPTH_STENCIL_EXT when a stencil part came first, and the same renderbuffer then also serves
// as the stencil attachment. It attaches to the framebuffer that Build bound.
bool Rendertarget::AddDepthRenderbuffer(const TargetPart& pPart) {
    if (_DepthRenderbuffer != 0)
        return Record(TwoDepthBuffers);
    if (_DepthTexture)
        return Record(DepthTextureExists);
    if (pPart._Format != GL_DEPTH_COMPONENT)
        return Record(DepthBufferNotDepth);
    glGenRenderbuffersEXT(1, &_DepthRenderbuffer);
    _OwnsDepth = true;
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, _DepthRenderbuffer);
    glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, _HasStencil ? GL_DEPTH_STENCIL_EXT : GL_DEPTH_COMPONENT, _Width,
                             _Height);
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, _DepthRenderbuffer);
    if (_HasStencil)
        glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_STENCIL_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                     _DepthRenderbuffer);
    return true;
}

// A colour buffer: the part's shared texture, or a texture the target makes; pIndex is the
// part's position in the description.
bool Rendertarget::AddColorBuffer(const TargetPart& pPart, size_t pIndex) {
    // Numbered by colour buffers alone: with parts {DEPTH_BUFFER, COLOR_BUFFER, COLOR_BUFFER} the
    // second colour part gets GL_COLOR_ATTACHMENT0_EXT + 1 while its pIndex is 2.
    const GLenum attachment = GL_COLOR_ATTACHMENT0_EXT + static_cast<GLenum>(_ColorTextures.size());
    // A shared texture is flagged as not owned, so release leaves it alone unless the target that
    // made it hands ownership over.
    if (pPart._SharedTexture) {
        if (IsDepthFormat(FormatOf(pPart._SharedTexture)))
            return Record(SharedColorIsDepth);
        if (!SameSize(pPart._SharedTexture, _Width, _Height))
            return Record(SharedColorSizeA + std::to_string(pIndex) + SharedColorSizeB);
        _ColorTextures.push_back(pPart._SharedTexture);
        _OwnsColorTexture.push_back(false);
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, attachment, GL_TEXTURE_2D, pPart._SharedTexture->_Texture, 0);
        return true;
    }
    if (IsDepthFormat(pPart._Format))
        return Record(ColorIsDepth);
    // Registered first, so that the name carries the id the texture will have.
    Texture2D* texture = CreateTexture(
        "Rendertarget " + std::to_string(_Id) + " - ColorBuffer " + std::to_string(_ColorTextures.size()), pPart._Format);
    _ColorTextures.push_back(texture);
    _OwnsColorTexture.push_back(true);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, _Framebuffer);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, attachment, GL_TEXTURE_2D, texture->_Texture, 0);
    return true;
}

// A depth texture: the part's shared texture, or one the target makes. A second depth
// texture would leave the first one unreachable: refused like a depth texture after a depth
// renderbuffer.
bool Rendertarget::AddDepthTexture(const TargetPart& pPart, size_t pIndex) {
    if (_DepthRenderbuffer != 0 || _DepthTexture)
        return Record(DepthTextureAlready);
    // A shared texture's format is checked on the texture itself; pPart._Format only counts for a
    // texture the target makes.
    return pPart._SharedTexture ? AttachSharedDepthTexture(pPart._SharedTexture, pIndex)
                                : CreateDepthTexture(pPart._Format);
}

bool Rendertarget::AttachSharedDepthTexture(Texture2D* pTexture, size_t pIndex) {
    const GLenum format = FormatOf(pTexture);
    if (!IsDepthFormat(format))
        return Record(SharedDepthNotDepth);
    // After a stencil part, only a packed GL_DEPTH24_STENCIL8_EXT texture can serve both
    // attachments.
    if (_HasStencil && format != GL_DEPTH24_STENCIL8_EXT)
        return Record(SharedDepthNotPacked);
    if (!SameSize(pTexture, _Width, _Height))
        return Record(SharedDepthSizeA + std::to_string(pIndex) + SharedDepthSizeB);
    _DepthTexture = pTexture;
    // Borrowed: release leaves it to its maker unless HandOver passes ownership here.
    _OwnsDepth = false;
    if (_HasStencil)
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_STENCIL_ATTACHMENT_EXT, GL_TEXTURE_2D, _DepthTexture->_Texture,
                                  0);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_TEXTURE_2D, _DepthTexture->_Texture, 0);
    _HasDepthTexture = true;
    return true;
}

bool Rendertarget::CreateDepthTexture(GLenum pFormat) {
    if (!IsDepthFormat(pFormat))
        return Record(DepthAttachmentNotDepth);
    GLenum format = pFormat;
    if (_HasStencil) {
        // With a stencil, the part must ask for GL_DEPTH_COMPONENT24 and the texture is then made
        // as GL_DEPTH24_STENCIL8_EXT; GL_DEPTH_COMPONENT16, for example, is refused.
        if (format != GL_DEPTH_COMPONENT24)
            return Record(StencilNeedsDepth24);
        format = GL_DEPTH24_STENCIL8_EXT;
    }
    try {
        _DepthTexture = CreateTexture("Rendertarget " + std::to_string(_Id) + " - DepthBufferTexture", format);
    } catch (const NyException& e) {
        return Record(DepthTextureFailed + e._Message + " in " + e._Where);
    }
    _OwnsDepth = true;
    _HasDepthTexture = true;
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, _Framebuffer);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_TEXTURE_2D, _DepthTexture->_Texture, 0);
    if (_HasStencil)
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_STENCIL_ATTACHMENT_EXT, GL_TEXTURE_2D, _DepthTexture->_Texture,
                                  0);
    return true;
}

// Parts are handled in list order, which is why a stencil part has to precede the depth part; a
// kind outside the four is skipped without error.
bool Rendertarget::AddPart(const TargetPart& pPart, size_t pIndex) {
    switch (pPart._Kind) {
    case TargetPart::STENCIL_BUFFER: return AddStencil();
    case TargetPart::DEPTH_BUFFER: return AddDepthRenderbuffer(pPart);
    case TargetPart::COLOR_BUFFER: return AddColorBuffer(pPart, pIndex);
    case TargetPart::DEPTH_BUFFER_TEXTURE: return AddDepthTexture(pPart, pIndex);
    default: return true;
    }
}

// Borrows the depth renderbuffer of another target of the same size.
bool Rendertarget::ShareDepth(const Rendertarget* pFrom) {
    // Runs after every part, so a DEPTH_BUFFER or DEPTH_BUFFER_TEXTURE part makes sharing fail;
    // only a renderbuffer can be lent, not a depth texture.
    if (_DepthRenderbuffer != 0)
        return Record(ShareHasRenderbuffer);
    if (_HasDepthTexture)
        return Record(ShareHasTexture);
    if (pFrom->_Width != _Width || pFrom->_Height != _Height)
        return Record(ShareSize);
    if (pFrom->_DepthRenderbuffer == 0)
        return Record(ShareNothing);
    // The lender keeps ownership, and when it is released it zeroes this target's
    // _DepthRenderbuffer.
    _DepthRenderbuffer = pFrom->_DepthRenderbuffer;
    _OwnsDepth = false;
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, _DepthRenderbuffer);
    return true;
}

bool Rendertarget::Build(const std::vector<TargetPart>* pParts, Rendertarget* pShareDepthFrom) {
    static const std::vector<TargetPart> NoParts;
    const std::vector<TargetPart>& parts = pParts ? *pParts : NoParts;

    int colorParts = 0;
    for (const TargetPart& part : parts)
        if (part._Kind == TargetPart::COLOR_BUFFER)
            ++colorParts;
    if (!CheckColorCount(colorParts))
        return false;

    glGenFramebuffersEXT(1, &_Framebuffer);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, _Framebuffer);
    for (size_t i = 0; i < parts.size(); ++i)
        if (!AddPart(parts[i], i))
            return false;
    if (pShareDepthFrom && !ShareDepth(pShareDepthFrom))
        return false;

    // With no colour buffer, draw and read buffers are set to none so that a depth-only
    // framebuffer does not fail the completeness check for a missing draw or read buffer.
    if (colorParts == 0) {
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }

    // An incomplete status is recorded, but the build still counts as successful.
    if (const char* text = StatusText(glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT)))
        _Errors << text;
    return true;
}

void Rendertarget::Bind() {
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, _Framebuffer);
    // Only the first bind from the default framebuffer saves the viewport; binding A and then B
    // pushes once, and the single pop in Unbind restores the saved viewport.
    if (!Current)
        glPushAttrib(GL_VIEWPORT_BIT);
    glViewport(0, 0, _Width, _Height);
    Current = this;
    // While _ClearPending is set, each Bind clears the chosen buffers; with depth and colour flags
    // on, one colour texture and no stencil, the mask is GL_DEPTH_BUFFER_BIT |
    // GL_COLOR_BUFFER_BIT.
    if (_ClearPending) {
        GLbitfield mask = 0;
        if (_ClearDepth)
            mask |= GL_DEPTH_BUFFER_BIT;
        if (!_ColorTextures.empty() && _ClearColor)
            mask |= GL_COLOR_BUFFER_BIT;
        if (_HasStencil && _ClearStencil)
            mask |= GL_STENCIL_BUFFER_BIT;
        if (mask != 0)
            glClear(mask);
    }
}

// Static: it unbinds whichever target is current, and called with none bound it only binds the
// default framebuffer.
void Rendertarget::Unbind() {
    // Only a bind made the push that this pop undoes.
    if (Current) {
        Current = nullptr;
        glPopAttrib();
    }
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

bool Rendertarget::UsesTexture(const Texture2D* pTexture) {
    // Searches Registry, not All, so targets whose build was refused count as well.
    for (Rendertarget* target : Registry.GetAll()) {
        if (target->_DepthTexture == pTexture)
            return true;
        for (Texture2D* color : target->_ColorTextures)
            if (color == pTexture)
                return true;
    }
    return false;
}

void Rendertarget::MarkAllForClear() {
    for (Rendertarget* target : All)
        target->_ClearPending = true;
}

Texture2D* Rendertarget::GetColorTexture(unsigned pNum) {
    // The index counts colour buffers only, in the order their parts were listed.
    if (pNum >= _ColorTextures.size())
        throw NyException(texts::PNumTooLarge, texts::WhereGetColorTexture);
    return _ColorTextures[pNum];
}

Texture2D* Rendertarget::GetDepthTexture() {
    // Set for a shared or a made depth texture; a depth renderbuffer does not count.
    if (!_HasDepthTexture)
        throw NyException(texts::NoDepthTexture, texts::WhereGetDepthTexture);
    return _DepthTexture;
}

void Rendertarget::SetMultipleTargets(unsigned pNum) {
    // Both setters act on the bound framebuffer, so the target must be Current.
    if (Current != this)
        throw NyException(texts::TargetNotInUse, texts::WhereSetMultipleTargets);
    // pNum 3 selects GL_COLOR_ATTACHMENT0_EXT to GL_COLOR_ATTACHMENT0_EXT + 2; a count above the
    // driver's draw-buffer limit, or above 64, throws.
    if (static_cast<GLint>(pNum) > _MaxDrawBuffers || pNum > 64)
        throw NyException(texts::TooManyBuffers, texts::WhereSetMultipleTargets);
    std::vector<GLenum> buffers(pNum);
    for (unsigned i = 0; i < pNum; ++i)
        buffers[i] = GL_COLOR_ATTACHMENT0_EXT + i;
    glDrawBuffersARB(static_cast<GLsizei>(pNum), buffers.data());
}

void Rendertarget::SetTarget(int pNum) {
    if (Current != this)
        throw NyException(texts::TargetNotInUse, texts::WhereSetTarget);
    glDrawBuffer(GL_COLOR_ATTACHMENT0_EXT + static_cast<GLenum>(pNum));
}

const char* Rendertarget::GetError() {
    // _ErrorText holds the copy that the returned pointer points into; with nothing recorded the
    // text is empty and null is returned.
    _ErrorText = _Errors.str();
    return _ErrorText.empty() ? nullptr : _ErrorText.c_str();
}

}  // namespace renderer
