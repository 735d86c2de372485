// The renderer's texture messages: create, fill from TGA, PNG and JPEG files, create empty,
// delete. A deleted texture loses its id at once and is destroyed after the next frame's
// reset, when no render call of the frame can reach it any more. Only textures made by
// "NewTexture2D" are deleted by message: those of render targets, fonts and the GUI belong
// to their makers, which destroy them themselves, and only these are loaded into or made
// anew by message: a render target or font drawing into a texture that a load replaced would
// draw into a deleted GL texture.
#include <algorithm>
#include <string>
#include <vector>

#include "core/messages/RendererMessages.h"
#include "renderer/DriverLimits.h"
#include "renderer/GlThread.h"
#include "renderer/HandlerSupport.h"
#include "renderer/OpenGL.h"
#include "renderer/resources/ImageReaders.h"
#include "renderer/resources/Texture2D.h"

namespace renderer {

namespace {

const char* const InvalidTextureId = "Invalid texture id";
const char* const InvalidTexture2DId = "Invalid Texture2D id";
const char* const WhereLoadTga = "renderer::DoTexture2DLoadTga";
const char* const WhereLoadPng = "renderer::DoTexture2DLoadPng";
const char* const WhereLoadJpeg = "renderer::DoTexture2DLoadJpeg";
const char* const WhereCreateEmpty = "renderer::DoTexture2DCreateEmpty";
const char* const WhereDelete = "renderer::DoDeleteTexture2D";

const char* const NotLoadableA = "Texture2D ";
const char* const NotLoadableB = " belongs to a rendertarget or font and can not be replaced";

// The texture of the id when it was made by "NewTexture2D"; every other texture is refused.
Texture2D* MessageTexture(const std::vector<Texture2D*>& pMessageTextures, int pId, const char* pInvalidText,
                          const char* pWhere) {
    Texture2D* texture = Lookup(Texture2D::Registry, pId, pInvalidText, pWhere);
    if (std::find(pMessageTextures.begin(), pMessageTextures.end(), texture) == pMessageTextures.end())
        throw NyException(NotLoadableA + std::to_string(pId) + NotLoadableB, pWhere);
    return texture;
}

// Reads the file with the reader into the texture's image and creates the GL texture.
template <class M>
void LoadInto(M& pMsg, const std::vector<Texture2D*>& pMessageTextures,
              void (*pReader)(const std::string&, ImageData2D*, uint32_t), const char* pWhere) {
    CheckGlThread(pWhere);
    Texture2D* texture = MessageTexture(pMessageTextures, pMsg._Texture, InvalidTextureId, pWhere);
    pReader(pMsg._Path, &texture->_Image, GetDriverLimits().maxTextureSize);
    texture->UploadImageData(static_cast<int>(static_cast<signed char>(pMsg._Flags)));
}

}  // namespace

void OpenGL::DoNewTexture2D(msgr::MsgNewTexture2D& pMsg) {
    Texture2D* texture = new Texture2D(pMsg._Name.c_str(), this);
    textureDeletion.Own(texture);
    if (pMsg._Id)
        *pMsg._Id = texture->_Id;
}

void OpenGL::DoTexture2DLoadTga(msgr::MsgLoadTga& pMsg) { LoadInto<msgr::MsgLoadTga>(pMsg, textureDeletion.Owned(), &LoadTga, WhereLoadTga); }
void OpenGL::DoTexture2DLoadPng(msgr::MsgLoadPng& pMsg) { LoadInto<msgr::MsgLoadPng>(pMsg, textureDeletion.Owned(), &LoadPng, WhereLoadPng); }
void OpenGL::DoTexture2DLoadJpeg(msgr::MsgLoadJpeg& pMsg) { LoadInto<msgr::MsgLoadJpeg>(pMsg, textureDeletion.Owned(), &LoadJpeg, WhereLoadJpeg); }

void OpenGL::DoTexture2DCreateEmpty(msgr::MsgTexture2DCreateEmpty& pMsg) {
    CheckGlThread(WhereCreateEmpty);
    Texture2D* texture = MessageTexture(textureDeletion.Owned(), pMsg._Texture, InvalidTexture2DId, WhereCreateEmpty);
    const uint32_t maxSide = GetDriverLimits().maxTextureSize;
    if ((pMsg._Width > 0 && static_cast<uint32_t>(pMsg._Width) > maxSide) ||
        (pMsg._Height > 0 && static_cast<uint32_t>(pMsg._Height) > maxSide))
        throw NyException("A texture of " + std::to_string(pMsg._Width) + "x" + std::to_string(pMsg._Height) +
                              " pixels is not possible: width and height must lie between 0 and " +
                              std::to_string(maxSide),
                          WhereCreateEmpty);
    texture->CreateEmpty(pMsg._Width, pMsg._Height, static_cast<GLenum>(pMsg._InternalFormat),
                         static_cast<int>(static_cast<signed char>(pMsg._Flags)));
}

void OpenGL::DoDeleteTexture2D(msgr::MsgDeleteTexture2D& pMsg) {
    Texture2D* texture = Lookup(Texture2D::Registry, pMsg._Texture, InvalidTexture2DId, WhereDelete);
    if (!textureDeletion.Owns(texture))
        throw NyException(InvalidTexture2DId, WhereDelete);
    DeleteAfterFrame(texture);
}

void OpenGL::DeleteAfterFrame(Texture2D* pTexture) {
    pTexture->ReleaseId();
    textureDeletion.DeleteAfterFrame(pTexture);
}

}  // namespace renderer
