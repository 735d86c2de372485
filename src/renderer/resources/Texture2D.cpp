/*
 * Creates, fills and binds an OpenGL 2D texture from the ImageData2D it holds, and keeps the
 * object in the static registry while it lives. The constructor registers the texture and takes a
 * serial. CreateEmpty and UploadImageData both end in Create, which replaces any earlier GL
 * texture, sets filtering and wrapping from the flags and specifies level 0 from the image. The
 * destructor leaves the registry, tells the owner and deletes the GL texture.
 */
#include "renderer/resources/Texture2D.h"

#include <atomic>

#include "core/NyException.h"
#include "renderer/resources/ImageTexts.h"

namespace renderer {

ObjectRegistry<Texture2D> Texture2D::Registry;

namespace {
// fetch_add returns the old value, so the first texture gets serial 1 and no two textures share
// one, even when built on different threads.
std::atomic<uint64_t> NextSerial{1};
}

Texture2D::Texture2D(const char* pName, ResourceOwner* pOwner)
    : _Name(pName ? pName : ""), _Texture(0), _Id(-1), _Serial(NextSerial.fetch_add(1)), _Owner(pOwner) {
    _Id = Registry.Add(this);
}

Texture2D::~Texture2D() {
    // Leaving the registry first means no look-up by id finds the texture while the rest of the
    // teardown runs; after an earlier ReleaseId this does nothing, since _Id is already -1.
    ReleaseId();
    // Models keep their textures across frames; the renderer keeps lists of textures.
    if (ResourceOwner* owner = _Owner.Get())
        owner->ForgetTexture(this);
    // Zero means Create never ran, so a texture that was never uploaded makes no GL call here.
    if (_Texture != 0)
        glDeleteTextures(1, &_Texture);
}

void Texture2D::ReleaseId() {
    if (_Id >= 0)
        Registry.Remove(_Id);
    _Id = -1;
}

void Texture2D::CreateEmpty(int pWidth, int pHeight, GLenum pInternalFormat, int pFlags) {
    // With NO_LOCAL_DATA the image records only size and format over a null pointer, so
    // glTexImage2D reserves storage without pixels, and a later Reupload throws.
    if (pFlags & NO_LOCAL_DATA)
        _Image.SetData(nullptr, pWidth, pHeight, pInternalFormat, false);
    else
        _Image.Allocate(pWidth, pHeight, pInternalFormat);
    Create(pFlags);
}

void Texture2D::UploadImageData(int pFlags) {
    // The check comes before Create, so a failed call keeps the GL texture the object already had.
    if (!_Image._Data)
        throw NyException(texts::NoDataToCreate, texts::WhereUploadImageData);
    Create(pFlags);
    // The pixels are dropped only after the upload has read them.
    if (pFlags & NO_LOCAL_DATA)
        _Image.Free();
}

void Texture2D::Reupload() {
    if (!_Image._Data)
        throw NyException(texts::NoLocalDataToReupload, texts::WhereReupload);
    SpecifyLevel0();
}

void Texture2D::Bind(int pUnit) {
    glActiveTexture(GL_TEXTURE0 + pUnit);
    glBindTexture(GL_TEXTURE_2D, _Texture);
}

void Texture2D::Create(int pFlags) {
    if (_Texture != 0) {
        glDeleteTextures(1, &_Texture);
        _Texture = 0;
    }
    glGenTextures(1, &_Texture);
    glBindTexture(GL_TEXTURE_2D, _Texture);
    const bool linear = pFlags & LINEAR;
    const bool mipmaps = pFlags & MIPMAPS;
    // The mipmap flag is set before SpecifyLevel0, so the smaller levels are generated when level
    // 0 is specified.
    if (mipmaps)
        glTexParameterf(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, 1.0f);
    // LINEAR|MIPMAPS gives GL_LINEAR_MIPMAP_LINEAR, MIPMAPS alone GL_NEAREST_MIPMAP_NEAREST,
    // LINEAR alone GL_LINEAR, neither GL_NEAREST; magnification has no mipmap form.
    GLenum minFilter = mipmaps ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : (linear ? GL_LINEAR : GL_NEAREST);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLfloat>(minFilter));
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLfloat>(linear ? GL_LINEAR : GL_NEAREST));
    // Each axis is chosen on its own: CLAMP_S alone clamps S and repeats T.
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLfloat>((pFlags & CLAMP_S) ? GL_CLAMP_TO_EDGE : GL_REPEAT));
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLfloat>((pFlags & CLAMP_T) ? GL_CLAMP_TO_EDGE : GL_REPEAT));
    SpecifyLevel0();
}

void Texture2D::SpecifyLevel0() {
    // Rows of the local pixels have no padding: an RGB image of odd width would upload skewed
    // with the default alignment of 4. Read-back uses the same packing.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(_Image._InternalFormat), _Image._Width, _Image._Height, 0,
                 _Image._Format, _Image._Type, _Image._Data);
}

}  // namespace renderer
