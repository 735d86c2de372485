#pragma once
// Payloads of the renderer's set-up, query, texture, render-target, vertex-buffer and
// XML-shader messages. "InitRenderer" is sent with a null argument and has no payload class.
// Texture flags: 1 LINEAR, 2 NEAREST, 4 CLAMP_S, 8 CLAMP_T, 16 MIPMAPS, 32 NO_LOCAL_DATA.
#include <string>
#include <utility>
#include <vector>

#include "core/Message.h"

namespace msgr {

// ---- Set-up and queries ----

// "SetMainRendertarget": the render target the scene is drawn into.
class MsgSetMainRendertarget : public Message {
public:
    int _Rendertarget = -1;
};
NY_MESSAGE(MsgSetMainRendertarget, "SetMainRendertarget");

// "SetPostProcessingRendertarget1": first render target of the post-processing chain.
class MsgSetPostProcessingRendertarget1 : public Message {
public:
    int _Rendertarget = -1;
};
NY_MESSAGE(MsgSetPostProcessingRendertarget1, "SetPostProcessingRendertarget1");

// "SetPostProcessingRendertarget2": second render target of the post-processing chain.
class MsgSetPostProcessingRendertarget2 : public Message {
public:
    int _Rendertarget = -1;
};
NY_MESSAGE(MsgSetPostProcessingRendertarget2, "SetPostProcessingRendertarget2");

// "GetShaderModel": out, the shader model level (0 to 4) and a second number (always 0).
class MsgGetShaderModel : public Message {
public:
    int* _Model = nullptr;
    int* _Second = nullptr;
};
NY_MESSAGE(MsgGetShaderModel, "GetShaderModel");

// "TestMrtSupport": out, whether multiple render targets are supported.
class MsgTestMrtSupport : public Message {
public:
    bool* _Supported = nullptr;
};
NY_MESSAGE(MsgTestMrtSupport, "TestMrtSupport");

// "GetScreenQuad": out, the id of the full-screen quad's vertex buffer.
class MsgGetScreenQuad : public Message {
public:
    int* _VertexBuffer = nullptr;
};
NY_MESSAGE(MsgGetScreenQuad, "GetScreenQuad");

// "GetShaderConstant": out, the id of the shader constant of a global variable.
class MsgGetShaderConstant : public Message {
public:
    std::string _Name;
    int* _Id = nullptr;
};
NY_MESSAGE(MsgGetShaderConstant, "GetShaderConstant");

// ---- Textures ----

// "NewTexture2D": out, the id of a new named texture.
class MsgNewTexture2D : public Message {
public:
    int* _Id = nullptr;
    std::string _Name;
};
NY_MESSAGE(MsgNewTexture2D, "NewTexture2D");

// "DeleteTexture2D".
class MsgDeleteTexture2D : public Message {
public:
    int _Texture = -1;
};
NY_MESSAGE(MsgDeleteTexture2D, "DeleteTexture2D");

// "Texture2DCreateEmpty": gives a texture an empty image. Nothing in the engine sends it;
// the class matches what its handler reads.
class MsgTexture2DCreateEmpty : public Message {
public:
    int _Texture = -1;
    int _Width = 0;
    int _Height = 0;
    int _InternalFormat = 0;
    unsigned char _Flags = 0;
};
NY_MESSAGE(MsgTexture2DCreateEmpty, "Texture2DCreateEmpty");

// "LoadTga": reads a TGA file into a texture and uploads it with the flags.
class MsgLoadTga : public Message {
public:
    int _Texture = -1;
    std::string _Path;
    unsigned char _Flags = 0;
};
NY_MESSAGE(MsgLoadTga, "LoadTga");

// "LoadPng": as "LoadTga", for PNG files.
class MsgLoadPng : public Message {
public:
    int _Texture = -1;
    std::string _Path;
    unsigned char _Flags = 0;
};
NY_MESSAGE(MsgLoadPng, "LoadPng");

// "LoadJpeg": as "LoadTga", for JPEG files.
class MsgLoadJpeg : public Message {
public:
    int _Texture = -1;
    std::string _Path;
    unsigned char _Flags = 0;
};
NY_MESSAGE(MsgLoadJpeg, "LoadJpeg");

// ---- Render targets ----

// One buffer of a render target to create.
struct TargetRequest {
    int _Kind;             // 0 DEPTH_BUFFER, 1 STENCIL_BUFFER, 2 COLOR_BUFFER, 3 DEPTH_BUFFER_TEXTURE
    int _Format;           // OpenGL internal format
    int _SharedTextureId;  // texture to use instead of a new one, -1 for none
};

// "NewRendertarget": out, the id of a new render target built from the sender's list.
class MsgNewRendertarget : public Message {
public:
    int* _Id = nullptr;
    int _SharedDepth = -1;  // render target whose depth buffer is shared, -1 for none
    int _Width = 0;
    int _Height = 0;
    const std::vector<TargetRequest>* _Targets = nullptr;  // owned by the sender
};
NY_MESSAGE(MsgNewRendertarget, "NewRendertarget");

// "DeleteRendertarget".
class MsgDeleteRendertarget : public Message {
public:
    int _Rendertarget = -1;
};
NY_MESSAGE(MsgDeleteRendertarget, "DeleteRendertarget");

// "RendertargetGetError": out, the render target's error text.
class MsgRendertargetGetError : public Message {
public:
    int _Rendertarget = -1;
    std::string* _Error = nullptr;
};
NY_MESSAGE(MsgRendertargetGetError, "RendertargetGetError");

// "RendertargetGetDepthTexture": out, the id of the depth texture.
class MsgRendertargetGetDepthTexture : public Message {
public:
    int _Rendertarget = -1;
    int* _Texture = nullptr;
};
NY_MESSAGE(MsgRendertargetGetDepthTexture, "RendertargetGetDepthTexture");

// "RendertargetGetColorTexture": out, the id of colour texture number _Index.
class MsgRendertargetGetColorTexture : public Message {
public:
    int _Rendertarget = -1;
    int _Index = 0;
    int* _Texture = nullptr;
};
NY_MESSAGE(MsgRendertargetGetColorTexture, "RendertargetGetColorTexture");

// "RendertargetPresetTargets": the colour targets to draw into (at least two).
class MsgRendertargetPresetTargets : public Message {
public:
    int _Rendertarget = -1;
    std::vector<int> _Targets;
};
NY_MESSAGE(MsgRendertargetPresetTargets, "RendertargetPresetTargets");

// "RendertargetSetClear": clear flags in the order colour, depth, stencil.
class MsgRendertargetSetClear : public Message {
public:
    int _Rendertarget = -1;
    bool _ClearColor = false;
    bool _ClearDepth = false;
    bool _ClearStencil = false;
};
NY_MESSAGE(MsgRendertargetSetClear, "RendertargetSetClear");

// ---- Vertex buffers (nothing in the engine sends these three; the classes match what
// their handlers read) ----

// "NewVertexBuffer": out, the id of a new vertex buffer. Attributes are pairs of vertex
// attribute type number and component count, in vertex layout order.
class MsgNewVertexBuffer : public Message {
public:
    int* _Id = nullptr;
    std::vector<std::pair<int, int>> _Attributes;
    int _PrimitiveMode = 0;
    int _IndexType = 0;
    bool _Dynamic = false;
};
NY_MESSAGE(MsgNewVertexBuffer, "NewVertexBuffer");

// "DeleteVertexBuffer".
class MsgDeleteVertexBuffer : public Message {
public:
    int _VertexBuffer = -1;
};
NY_MESSAGE(MsgDeleteVertexBuffer, "DeleteVertexBuffer");

// "VertexBufferAddDataPtr": appends _Count floats from the sender's data.
class MsgVertexBufferAddDataPtr : public Message {
public:
    int _VertexBuffer = -1;
    const float* _Data = nullptr;
    int _Count = 0;
};
NY_MESSAGE(MsgVertexBufferAddDataPtr, "VertexBufferAddDataPtr");

// ---- XML shaders ----

// "NewXmlShader": out, the id of an XML shader loaded from a file; _LuaCode runs in the
// shader's Lua state after the line that sets XmlShaderId (empty for none).
class MsgNewXmlShader : public Message {
public:
    int* _Id = nullptr;
    std::string _Path;
    std::string _LuaCode;
};
NY_MESSAGE(MsgNewXmlShader, "NewXmlShader");

// "DeleteXmlShader".
class MsgDeleteXmlShader : public Message {
public:
    int _XmlShader = -1;
};
NY_MESSAGE(MsgDeleteXmlShader, "DeleteXmlShader");

// "XmlShaderUpload": builds the shader program.
class MsgXmlShaderUpload : public Message {
public:
    int _XmlShader = -1;
};
NY_MESSAGE(MsgXmlShaderUpload, "XmlShaderUpload");

// "XmlShaderGetShader": out, the id of the shader built from the XML shader.
class MsgXmlShaderGetShader : public Message {
public:
    int _XmlShader = -1;
    int* _Shader = nullptr;
};
NY_MESSAGE(MsgXmlShaderGetShader, "XmlShaderGetShader");

// "XmlShaderSetName".
class MsgXmlShaderSetName : public Message {
public:
    int _XmlShader = -1;
    std::string _Name;
};
NY_MESSAGE(MsgXmlShaderSetName, "XmlShaderSetName");

// "XmlShaderAddSource": _Stage 35633 vertex, 35632 fragment.
class MsgXmlShaderAddSource : public Message {
public:
    int _XmlShader = -1;
    int _Stage = 0;
    std::string _Source;
};
NY_MESSAGE(MsgXmlShaderAddSource, "XmlShaderAddSource");

// "XmlShaderAddAttribute": _Binding is the vertex attribute type the attribute is fed from.
class MsgXmlShaderAddAttribute : public Message {
public:
    int _XmlShader = -1;
    std::string _Name;
    int _Binding = 0;
};
NY_MESSAGE(MsgXmlShaderAddAttribute, "XmlShaderAddAttribute");

// "XmlShaderAddUniform": bound to a shader constant, or (empty constant name) given an
// initial value; -1 for no initial value.
class MsgXmlShaderAddUniform : public Message {
public:
    int _XmlShader = -1;
    std::string _Name;
    std::string _Constant;
    int _InitialValue = -1;
};
NY_MESSAGE(MsgXmlShaderAddUniform, "XmlShaderAddUniform");

// "XmlShaderStringToAttributeBinding": out, the attribute type a binding name stands for.
class MsgXmlShaderStringToAttributeBinding : public Message {
public:
    int _XmlShader = -1;
    std::string _Name;
    int* _Binding = nullptr;
};
NY_MESSAGE(MsgXmlShaderStringToAttributeBinding, "XmlShaderStringToAttributeBinding");

// Sent with a null argument.
NY_EMPTY_MESSAGE(InitRenderer);

}  // namespace msgr
