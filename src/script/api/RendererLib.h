#pragma once
// The Lua table `renderer`: how scripts create and drive the renderer's objects. Each
// function checks its arguments in a fixed order (each failure with its own text), presets
// its out-values, sends one message and pushes what the handler wrote back; a handler's
// exception becomes the Lua error "Exception: '<message>' in '<where>' calling <function>"
// (some functions put " \n" before "calling").
//
//   local t = renderer.NewTexture2D("wall")
//   renderer.LoadPng(t, "gfx/wall.png", "LINEAR", "MIPMAPS")
//   renderer.NewRendertargetBegin()
//   renderer.RendertargetAddTarget("COLOR_BUFFER", "RGBA8")
//   renderer.RendertargetAddTarget("DEPTH_BUFFER", "DEPTH")   -- a depth renderbuffer takes DEPTH only
//   local rt = renderer.NewRendertargetEnd(512, 256)
//   local g = renderer.AddRenderGroup(0); renderer.RenderGroupSetRendertarget(g, rt)
//   local from = renderer.CameraGetFrom(cam)            -- a new vec4
//
// Render targets are described in three calls: NewRendertargetBegin opens a list for the
// calling Lua state, RendertargetAddTarget appends one buffer, NewRendertargetEnd sends
// them all in "NewRendertarget". Each Lua thread (a state's main thread, every coroutine)
// has a list of its own; a list left open is dropped once its thread has been collected
// (at the collection after the one that takes the thread) or its state closes.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <lua.hpp>

#include "core/Messager.h"
#include "core/messages/ConsoleMessages.h"
#include "core/messages/RenderGraphMessages.h"
#include "core/messages/RendererMessages.h"
#include "core/messages/RendererObjectMessages.h"
#include "script/api/LibSupport.h"

// RenderGroupSetClear's exception text has no blank before "calling".
#define NY_EXCEPTION_TIGHT(F) "Exception: '%s' in '%s'calling " F

// The library's functions and the messages they send, in the order of registration and of
// signal look-up (rows: script/api/LibSupport.h). The closures are registered by AddLib.
#define NY_RENDERER_LIB(SEND, SEND_EMPTY, TWIN, CLOSURE, FUNCTION, MESSAGE) \
    /* Capability queries */ \
    SEND(TestMrtSupport, TestMrtSupport, P) \
    SEND(GetShaderModel, GetShaderModel, P) \
    /* 2D textures */ \
    SEND(NewTexture2D, NewTexture2D, N) \
    SEND(DeleteTexture2D, DeleteTexture2D, N) \
    SEND(LoadTga, LoadTga, N) \
    SEND(LoadPng, LoadPng, N) \
    SEND(LoadJpeg, LoadJpeg, N) \
    /* XML shaders */ \
    SEND(NewXmlShader, NewXmlShader, N) \
    SEND(DeleteXmlShader, DeleteXmlShader, N) \
    SEND(XmlShaderUpload, XmlShaderUpload, N) \
    SEND(XmlShaderGetShader, XmlShaderGetShader, N) \
    /* State objects */ \
    SEND(NewStateObject, NewStateObject, N) \
    SEND(DeleteStateObject, DeleteStateObject, N) \
    SEND(StateObjectSetDepthTest, StateObjectSetDepthTest, N) \
    SEND(StateObjectSetDepthWrite, StateObjectSetDepthWrite, P) \
    SEND(StateObjectSetDepthFunc, StateObjectSetDepthFunc, P) \
    SEND(StateObjectSetColorWrite, StateObjectSetColorWrite, P) \
    SEND(StateObjectSetStencilTest, StateObjectSetStencilTest, P) \
    SEND(StateObjectSetStencilFunc, StateObjectSetStencilFunc, P) \
    SEND(StateObjectSetStencilOp, StateObjectSetStencilOp, P) \
    SEND(StateObjectSetStencilMask, StateObjectSetStencilMask, P) \
    SEND(StateObjectSetBlending, StateObjectSetBlending, N) \
    SEND(StateObjectSetBlendFunc, StateObjectSetBlendFunc, N) \
    SEND(StateObjectSetCullFace, StateObjectSetCullFace, P) \
    /* Models */ \
    SEND(NewModel, NewModel, N) \
    SEND(DeleteModel, DeleteModel, P) \
    SEND(ModelLoadFile, ModelLoadFile, P) \
    SEND(ModelSetShader, ModelSetShader, P) \
    SEND(ModelResetTextures, ModelResetTextures, P) \
    SEND(ModelAddTexture, ModelAddTexture, P) \
    SEND(ModelDraw, ModelDraw, P) \
    SEND(ModelDrawManual, ModelDrawManual, P) \
    /* Cameras; the closures return a new vec4 or mat4 */ \
    SEND(NewCamera, NewCamera, P) \
    SEND(DeleteCamera, DeleteCamera, P) \
    SEND(CameraSetFrom, CameraSetFrom, P) \
    SEND(CameraSetTo, CameraSetTo, P) \
    SEND(CameraSetRotation, CameraSetRotation, P) \
    SEND(CameraGetRotation, CameraGetRotation, P) \
    SEND(CameraRecalc, CameraRecalc, P) \
    CLOSURE(CameraGetFrom, CameraGetFrom, P) \
    CLOSURE(CameraGetTo, CameraGetTo, P) \
    CLOSURE(CameraGetCameraMatrix, CameraGetCameraMatrix, P) \
    /* Developer overlays */ \
    SEND(DrawFps, SetDrawFps, P) \
    SEND(DrawProfiler, SetDrawProfiler, P) \
    SEND_EMPTY(ShowTextureDebugger, ShowTextureDebugger, P) \
    /* Render targets */ \
    FUNCTION(NewRendertargetBegin, NONE) \
    FUNCTION(RendertargetAddTarget, NONE) \
    SEND(NewRendertargetEnd, NewRendertarget, N) \
    SEND(DeleteRendertarget, DeleteRendertarget, N) \
    SEND(RendertargetGetError, RendertargetGetError, N) \
    SEND(RendertargetGetDepthTexture, RendertargetGetDepthTexture, N) \
    SEND(RendertargetGetColorTexture, RendertargetGetColorTexture, N) \
    SEND(RendertargetPresetTargets, RendertargetPresetTargets, P) \
    SEND(RendertargetSetClear, RendertargetSetClear, P) \
    SEND(SetMainRendertarget, SetMainRendertarget, N) \
    SEND(SetPostProcessingRendertarget1, SetPostProcessingRendertarget1, N) \
    SEND(SetPostProcessingRendertarget2, SetPostProcessingRendertarget2, N) \
    /* Render slices, groups and calls */ \
    SEND(RenderSliceSetActive, RenderSliceSetActive, P) \
    SEND(RenderSliceSetPostProcessing, RenderSliceSetPostProcessing, P) \
    SEND(AddRenderGroup, AddRenderGroup, N) \
    SEND(RenderGroupSetRendertarget, RenderGroupSetRendertarget, P) \
    SEND(RenderGroupSetDataHolding, RenderGroupSetDataHolding, P) \
    SEND(RenderGroupSetPostProcessingRendertarget, RenderGroupSetPostProcessingRendertarget, P) \
    SEND(RenderGroupAddRendertargetBinding, RenderGroupAddRendertargetBinding, P) \
    SEND(RenderGroupSetClear, RenderGroupSetClear, TIGHT) \
    SEND(AddRenderCall, AddRenderCall, N) \
    SEND(RenderCallSetVertexBuffer, RenderCallSetVertexBuffer, N) \
    SEND(RenderCallSetShader, RenderCallSetShader, N) \
    SEND(RenderCallSetStateObject, RenderCallSetStateObject, N) \
    SEND(RenderCallAddTexture, RenderCallAddTexture, N) \
    SEND(GetScreenQuad, GetScreenQuad, N) \
    SEND(GetShaderConstant, GetShaderConstant, P) \
    /* Shader-constant overrides */ \
    SEND(RenderGroupOverrideInt, RenderGroupOverrideInt, P) \
    SEND(RenderGroupOverrideFloat, RenderGroupOverrideFloat, P) \
    SEND(RenderGroupOverrideVec2, RenderGroupOverrideVec2, P) \
    SEND(RenderGroupOverrideVec3, RenderGroupOverrideVec3, P) \
    SEND(RenderGroupOverrideVec4, RenderGroupOverrideVec4, P) \
    SEND(RenderGroupOverrideMat3, RenderGroupOverrideMat3, P) \
    SEND(RenderGroupOverrideMat4, RenderGroupOverrideMat4, P) \
    SEND(RenderCallOverrideInt, RenderCallOverrideInt, P) \
    SEND(RenderCallOverrideFloat, RenderCallOverrideFloat, P) \
    SEND(RenderCallOverrideVec2, RenderCallOverrideVec2, P) \
    SEND(RenderCallOverrideVec3, RenderCallOverrideVec3, P) \
    SEND(RenderCallOverrideVec4, RenderCallOverrideVec4, P) \
    SEND(RenderCallOverrideMat3, RenderCallOverrideMat3, P) \
    SEND(RenderCallOverrideMat4, RenderCallOverrideMat4, P)

namespace lua {

class RendererLib {
public:
    // Once per program, before any Lua state exists: fills the keyword maps and looks up
    // the 84 signals (an unregistered name raises the messenger's NyException).
    static void Init(msgr::Messager* pMessager);
    // Once per Lua state with libraries, after the types library: the table "renderer" with
    // its 83 functions and the three closures that return camera values. Raises
    // NyException "Couldn't find custom type '<name>'" (where "lua::RendererLib::AddLib")
    // when the prototype global vec4 or mat4 is missing. Leaves the stack as it found it.
    static void AddLib(lua_State* pState);

    static constexpr const char* NotInitialised = "the renderer library has not been initialised";

    // The signals, function rows, registration table, entry points and bodies of the list.
    NY_API_LIBRARY(RendererLib, NY_RENDERER_LIB)

    // One buffer description of a render-target creation list.
    typedef msgr::TargetRequest TargetRequest;

    // Keyword maps: exact, case-sensitive script keywords for engine and OpenGL values.
    typedef std::map<std::string, int> KeywordMap;
    static KeywordMap _TextureFlags;
    static KeywordMap _BlendFactors;
    static KeywordMap _BufferKinds;
    static KeywordMap _Formats;
    static KeywordMap _CompareFuncs;
    static KeywordMap _StencilOps;
    static KeywordMap _Faces;

    // A render-target creation list: the buffer descriptions in the order added.
    struct CreationList {
        std::vector<TargetRequest> _Targets;
    };
    // The key of a Lua thread's creation list. A thread gets its key when it first opens a
    // list and keeps it while it lives; no other thread, of any state, ever gets the same
    // key, even one that Lua builds in the memory of a collected one. 0 is no key.
    typedef uint64_t ListKey;
    // Open creation lists by key, shared by every state; _CreationListsMutex guards every
    // access. Taking the key of the calling thread (CreationListKey) may run the collector,
    // which drops lists: never call it while holding the mutex.
    static std::map<ListKey, CreationList> _CreationLists;
    static std::mutex _CreationListsMutex;
    // The key of the calling Lua thread (pState). Without one yet: a new key when pMake is
    // set, else 0. The key is held by a small userdata that the state's registry keeps
    // for the thread (weakly); its __gc drops the list once the thread has been collected.
    static ListKey CreationListKey(lua_State* pState, bool pMake);
};

}  // namespace lua
