#pragma once
// A named OpenGL 2D texture with its image: the image gives size and format and, unless the
// texture was asked to drop it, keeps a local copy of the pixels. Textures are addressed by
// their id from Texture2D::Registry. Everything but the constructor makes OpenGL calls and
// belongs on the thread that owns the context.
//
//   renderer::Texture2D* t = new renderer::Texture2D("Stone", owner);  // owner may be null
//   renderer::LoadTga("gfx/stone.tga", &t->_Image);
//   t->UploadImageData(renderer::Texture2D::LINEAR | renderer::Texture2D::NO_LOCAL_DATA);
//   t->Bind(0);
//
// Creating a texture again (CreateEmpty, UploadImageData) deletes the GL texture it had.
// Pixel rows are unpacked and packed with alignment 1, so odd widths upload straight.
#include <cstdint>
#include <string>

#include <GL/glew.h>

#include "core/ObjectRegistry.h"
#include "renderer/resources/ImageData2D.h"
#include "renderer/resources/ResourceOwner.h"

namespace renderer {

class Texture2D {
public:
    // Independent bits of the flag byte.
    enum Flags {
        LINEAR = 1,
        NEAREST = 2,  // no effect: nearest filtering is what a texture gets without LINEAR
        CLAMP_S = 4,
        CLAMP_T = 8,
        MIPMAPS = 16,
        NO_LOCAL_DATA = 32,
    };

    // The owner (null for none) is told when the texture is destroyed: it may hold it across
    // frames.
    Texture2D(const char* pName, ResourceOwner* pOwner);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    void CreateEmpty(int pWidth, int pHeight, GLenum pInternalFormat, int pFlags);
    void UploadImageData(int pFlags);
    // Specifies level 0 again from the local pixels into the texture bound to GL_TEXTURE_2D.
    void Reupload();
    // Makes unit GL_TEXTURE0 + pUnit active and binds the texture there.
    void Bind(int pUnit);
    // Takes the texture out of the registry at once (its id may be reused); the destructor
    // does it when it has not happened.
    void ReleaseId();

    std::string _Name;
    ImageData2D _Image;
    GLuint _Texture;
    int32_t _Id;
    // Unique for the whole run, unlike the id (reused after a deletion) and the address:
    // holders of an id tell the texture they meant from a later one that got the same id.
    uint64_t _Serial;

    static ObjectRegistry<Texture2D> Registry;

private:
    OwnerLink _Owner;

    void Create(int pFlags);
    void SpecifyLevel0();
};

}  // namespace renderer
