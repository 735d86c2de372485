#pragma once
// Payloads of the render-graph messages: render slices (numbers 0 to 5), render groups and
// render calls with their shader-constant overrides. Override values are held in the
// payload itself, matrices in the column-major element order of Mat3 and Mat4.
#include <vector>

#include "core/Math.h"
#include "core/Message.h"

namespace msgr {

// ---- Render slices ----

// "RenderSliceSetNum": the number of render slices. Nothing in the engine sends it; the
// class matches what its handler reads.
class MsgRenderSliceSetNum : public Message {
public:
    unsigned _Count = 0;
};

// "RenderSliceSetPostProcessing": marks a slice as holding post-processing passes.
class MsgRenderSliceSetPostProcessing : public Message {
public:
    int _RenderSlice = 0;
    bool _PostProcessing = false;
};

// "RenderSliceSetActive".
class MsgRenderSliceSetActive : public Message {
public:
    int _RenderSlice = 0;
    bool _Active = false;
};

// ---- Render groups ----

// "AddRenderGroup": out, the id of a new render group in a slice.
class MsgAddRenderGroup : public Message {
public:
    int _RenderSlice = 0;
    int* _Id = nullptr;
};

// "RenderGroupSetRendertarget".
class MsgRenderGroupSetRendertarget : public Message {
public:
    int _RenderGroup = -1;
    int _Rendertarget = -1;
};

// "RenderGroupSetDataHolding".
class MsgRenderGroupSetDataHolding : public Message {
public:
    int _RenderGroup = -1;
    bool _DataHolding = false;
};

// "RenderGroupSetPostProcessingRendertarget".
class MsgRenderGroupSetPostProcessingRendertarget : public Message {
public:
    int _RenderGroup = -1;
};

// "RenderGroupAddRendertargetBinding": binds texture _TextureIndex of the data-holding
// render target (-1: its depth texture) to a texture unit.
class MsgRenderGroupAddRendertargetBinding : public Message {
public:
    int _RenderGroup = -1;
    int _TextureIndex = 0;
    int _TextureUnit = 0;
};

// "RenderGroupOverrideInt": overrides a shader constant for every call of a render group.
class MsgRenderGroupOverrideInt : public Message {
public:
    int _RenderGroup = -1;
    int _Constant = -1;
    int _Value = 0;
};

// "RenderGroupOverrideFloat": overrides a shader constant for every call of a render group.
class MsgRenderGroupOverrideFloat : public Message {
public:
    int _RenderGroup = -1;
    int _Constant = -1;
    float _Value = 0.0f;
};

// "RenderGroupOverrideVec2": overrides a shader constant for every call of a render group.
class MsgRenderGroupOverrideVec2 : public Message {
public:
    int _RenderGroup = -1;
    int _Constant = -1;
    Vec2 _Value{};
};

// "RenderGroupOverrideVec3": overrides a shader constant for every call of a render group.
class MsgRenderGroupOverrideVec3 : public Message {
public:
    int _RenderGroup = -1;
    int _Constant = -1;
    Vec3 _Value{};
};

// "RenderGroupOverrideVec4": overrides a shader constant for every call of a render group.
class MsgRenderGroupOverrideVec4 : public Message {
public:
    int _RenderGroup = -1;
    int _Constant = -1;
    Vec4 _Value;
};

// "RenderGroupOverrideMat3": overrides a shader constant for every call of a render group.
class MsgRenderGroupOverrideMat3 : public Message {
public:
    int _RenderGroup = -1;
    int _Constant = -1;
    Mat3 _Value{};
};

// "RenderGroupOverrideMat4": overrides a shader constant for every call of a render group.
class MsgRenderGroupOverrideMat4 : public Message {
public:
    int _RenderGroup = -1;
    int _Constant = -1;
    Mat4 _Value{};
};

// "RenderGroupSetClear": clear flags in the order depth, colour, stencil (unlike
// "RendertargetSetClear").
class MsgRenderGroupSetClear : public Message {
public:
    int _RenderGroup = -1;
    bool _ClearDepth = false;
    bool _ClearColor = false;
    bool _ClearStencil = false;
};

// ---- Render calls ----

// "AddRenderCall": out, the id of a new render call in a group.
class MsgAddRenderCall : public Message {
public:
    int _RenderGroup = -1;
    int* _Id = nullptr;
};

// "RenderCallSetVertexBuffer".
class MsgRenderCallSetVertexBuffer : public Message {
public:
    int _RenderCall = -1;
    int _VertexBuffer = -1;
};

// "RenderCallSetShader".
class MsgRenderCallSetShader : public Message {
public:
    int _RenderCall = -1;
    int _Shader = -1;
};

// "RenderCallSetStateObject".
class MsgRenderCallSetStateObject : public Message {
public:
    int _RenderCall = -1;
    int _StateObject = -1;
};

// "RenderCallSetRange": draws _Count vertices from _First. Nothing in the engine sends it;
// the class matches what its handler reads.
class MsgRenderCallSetRange : public Message {
public:
    int _RenderCall = -1;
    int _First = 0;
    int _Count = 0;
};

// "RenderCallAddTexture".
class MsgRenderCallAddTexture : public Message {
public:
    int _RenderCall = -1;
    int _Texture = -1;
    int _TextureUnit = 0;
};

// "RenderCallOverrideInt": overrides a shader constant for one render call.
class MsgRenderCallOverrideInt : public Message {
public:
    int _RenderCall = -1;
    int _Constant = -1;
    int _Value = 0;
};

// "RenderCallOverrideFloat": overrides a shader constant for one render call.
class MsgRenderCallOverrideFloat : public Message {
public:
    int _RenderCall = -1;
    int _Constant = -1;
    float _Value = 0.0f;
};

// "RenderCallOverrideVec2": overrides a shader constant for one render call.
class MsgRenderCallOverrideVec2 : public Message {
public:
    int _RenderCall = -1;
    int _Constant = -1;
    Vec2 _Value{};
};

// "RenderCallOverrideVec3": overrides a shader constant for one render call.
class MsgRenderCallOverrideVec3 : public Message {
public:
    int _RenderCall = -1;
    int _Constant = -1;
    Vec3 _Value{};
};

// "RenderCallOverrideVec4": overrides a shader constant for one render call.
class MsgRenderCallOverrideVec4 : public Message {
public:
    int _RenderCall = -1;
    int _Constant = -1;
    Vec4 _Value;
};

// "RenderCallOverrideMat3": overrides a shader constant for one render call.
class MsgRenderCallOverrideMat3 : public Message {
public:
    int _RenderCall = -1;
    int _Constant = -1;
    Mat3 _Value{};
};

// "RenderCallOverrideMat4": overrides a shader constant for one render call.
class MsgRenderCallOverrideMat4 : public Message {
public:
    int _RenderCall = -1;
    int _Constant = -1;
    Mat4 _Value{};
};

}  // namespace msgr
