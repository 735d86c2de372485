// The renderer's texture messages: create, fill from TGA, PNG and JPEG files, create empty,
// delete. A deleted texture loses its id at once and is destroyed after the next frame's
// reset, when no render call of the frame can reach it any more. Only textures made by
// "NewTexture2D" are deleted by message: those of render targets, fonts and the GUI belong
// to their makers, which destroy them themselves.
#include <algorithm>

#include "core/Messages.h"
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

// Reads the file with the reader into the texture's image and creates the GL texture.
template <class M>
void LoadInto(msgr::MessagePtr* pMsg, void (*pReader)(const char*, ImageData2D*), const char* pWhere) {
    M* payload = Payload<M>(pMsg);
    CheckGlThread(pWhere);
    Texture2D* texture = Lookup(Texture2D::Registry, payload->_Texture, InvalidTextureId, pWhere);
    pReader(payload->_Path.c_str(), &texture->_Image);
    texture->UploadImageData(static_cast<int>(static_cast<signed char>(payload->_Flags)));
}

}  // namespace

void OpenGL::DoNewTexture2D(msgr::MessagePtr* pMsg) {
    msgr::MsgNewTexture2D* payload = Payload<msgr::MsgNewTexture2D>(pMsg);
    Texture2D* texture = new Texture2D(payload->_Name.c_str());
    textureDeletion.Own(texture);
    if (payload->_Id)
        *payload->_Id = texture->_Id;
}

void OpenGL::DoTexture2DLoadTga(msgr::MessagePtr* pMsg) { LoadInto<msgr::MsgLoadTga>(pMsg, &LoadTga, WhereLoadTga); }
void OpenGL::DoTexture2DLoadPng(msgr::MessagePtr* pMsg) { LoadInto<msgr::MsgLoadPng>(pMsg, &LoadPng, WhereLoadPng); }
void OpenGL::DoTexture2DLoadJpeg(msgr::MessagePtr* pMsg) { LoadInto<msgr::MsgLoadJpeg>(pMsg, &LoadJpeg, WhereLoadJpeg); }

void OpenGL::DoTexture2DCreateEmpty(msgr::MessagePtr* pMsg) {
    msgr::MsgTexture2DCreateEmpty* payload = Payload<msgr::MsgTexture2DCreateEmpty>(pMsg);
    CheckGlThread(WhereCreateEmpty);
    Texture2D* texture = Lookup(Texture2D::Registry, payload->_Texture, InvalidTexture2DId, WhereCreateEmpty);
    texture->CreateEmpty(payload->_Width, payload->_Height, static_cast<GLenum>(payload->_InternalFormat),
                         static_cast<int>(static_cast<signed char>(payload->_Flags)));
}

void OpenGL::DoDeleteTexture2D(msgr::MessagePtr* pMsg) {
    msgr::MsgDeleteTexture2D* payload = Payload<msgr::MsgDeleteTexture2D>(pMsg);
    Texture2D* texture = Lookup(Texture2D::Registry, payload->_Texture, InvalidTexture2DId, WhereDelete);
    if (!textureDeletion.Owns(texture))
        throw NyException(InvalidTexture2DId, WhereDelete);
    DeleteAfterFrame(texture);
}

void OpenGL::DeleteAfterFrame(Texture2D* pTexture) {
    pTexture->ReleaseId();
    textureDeletion.DeleteAfterFrame(pTexture);
}

}  // namespace renderer
