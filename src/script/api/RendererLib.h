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
//   renderer.RendertargetAddTarget("DEPTH_BUFFER", "DEPTH24")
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
#include "core/Messages.h"

// The messages the library sends, one cached signal each: CLASS(Name) for a message with the
// payload class msgr::Msg<Name>, NONE(Name) for one without payload. Init looks each up and
// checks its class; a function finds its signal as RendererLib::Sig<Name>.
#define NY_RENDERER_LIB_SIGNALS(CLASS, NONE) \
    CLASS(TestMrtSupport) \
    CLASS(GetShaderModel) \
    CLASS(NewTexture2D) \
    CLASS(DeleteTexture2D) \
    CLASS(LoadTga) \
    CLASS(LoadPng) \
    CLASS(LoadJpeg) \
    CLASS(NewXmlShader) \
    CLASS(DeleteXmlShader) \
    CLASS(XmlShaderUpload) \
    CLASS(XmlShaderGetShader) \
    CLASS(NewStateObject) \
    CLASS(DeleteStateObject) \
    CLASS(StateObjectSetDepthTest) \
    CLASS(StateObjectSetDepthWrite) \
    CLASS(StateObjectSetDepthFunc) \
    CLASS(StateObjectSetColorWrite) \
    CLASS(StateObjectSetStencilTest) \
    CLASS(StateObjectSetStencilFunc) \
    CLASS(StateObjectSetStencilOp) \
    CLASS(StateObjectSetStencilMask) \
    CLASS(StateObjectSetBlending) \
    CLASS(StateObjectSetBlendFunc) \
    CLASS(StateObjectSetCullFace) \
    CLASS(NewModel) \
    CLASS(DeleteModel) \
    CLASS(ModelLoadFile) \
    CLASS(ModelSetShader) \
    CLASS(ModelResetTextures) \
    CLASS(ModelAddTexture) \
    CLASS(ModelDraw) \
    CLASS(ModelDrawManual) \
    CLASS(NewCamera) \
    CLASS(DeleteCamera) \
    CLASS(CameraSetFrom) \
    CLASS(CameraSetTo) \
    CLASS(CameraSetRotation) \
    CLASS(CameraGetRotation) \
    CLASS(CameraRecalc) \
    CLASS(CameraGetFrom) \
    CLASS(CameraGetTo) \
    CLASS(CameraGetCameraMatrix) \
    CLASS(SetDrawFps) \
    CLASS(SetDrawProfiler) \
    NONE(ShowTextureDebugger) \
    CLASS(NewRendertarget) \
    CLASS(DeleteRendertarget) \
    CLASS(RendertargetGetError) \
    CLASS(RendertargetGetDepthTexture) \
    CLASS(RendertargetGetColorTexture) \
    CLASS(RendertargetPresetTargets) \
    CLASS(RendertargetSetClear) \
    CLASS(SetMainRendertarget) \
    CLASS(SetPostProcessingRendertarget1) \
    CLASS(SetPostProcessingRendertarget2) \
    CLASS(RenderSliceSetActive) \
    CLASS(RenderSliceSetPostProcessing) \
    CLASS(AddRenderGroup) \
    CLASS(RenderGroupSetRendertarget) \
    CLASS(RenderGroupSetDataHolding) \
    CLASS(RenderGroupSetPostProcessingRendertarget) \
    CLASS(RenderGroupAddRendertargetBinding) \
    CLASS(RenderGroupSetClear) \
    CLASS(AddRenderCall) \
    CLASS(RenderCallSetVertexBuffer) \
    CLASS(RenderCallSetShader) \
    CLASS(RenderCallSetStateObject) \
    CLASS(RenderCallAddTexture) \
    CLASS(GetScreenQuad) \
    CLASS(GetShaderConstant) \
    CLASS(RenderGroupOverrideInt) \
    CLASS(RenderGroupOverrideFloat) \
    CLASS(RenderGroupOverrideVec2) \
    CLASS(RenderGroupOverrideVec3) \
    CLASS(RenderGroupOverrideVec4) \
    CLASS(RenderGroupOverrideMat3) \
    CLASS(RenderGroupOverrideMat4) \
    CLASS(RenderCallOverrideInt) \
    CLASS(RenderCallOverrideFloat) \
    CLASS(RenderCallOverrideVec2) \
    CLASS(RenderCallOverrideVec3) \
    CLASS(RenderCallOverrideVec4) \
    CLASS(RenderCallOverrideMat3) \
    CLASS(RenderCallOverrideMat4)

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

    // One buffer description of a render-target creation list.
    typedef msgr::TargetRequest TargetRequest;

    // Capability queries
    static int TestMrtSupport(lua_State* pState);
    static int GetShaderModel(lua_State* pState);
    // 2D textures
    static int NewTexture2D(lua_State* pState);
    static int DeleteTexture2D(lua_State* pState);
    static int LoadTga(lua_State* pState);
    static int LoadPng(lua_State* pState);
    static int LoadJpeg(lua_State* pState);
    // XML shaders
    static int NewXmlShader(lua_State* pState);
    static int DeleteXmlShader(lua_State* pState);
    static int XmlShaderUpload(lua_State* pState);
    static int XmlShaderGetShader(lua_State* pState);
    // State objects
    static int NewStateObject(lua_State* pState);
    static int DeleteStateObject(lua_State* pState);
    static int StateObjectSetDepthTest(lua_State* pState);
    static int StateObjectSetDepthWrite(lua_State* pState);
    static int StateObjectSetDepthFunc(lua_State* pState);
    static int StateObjectSetColorWrite(lua_State* pState);
    static int StateObjectSetStencilTest(lua_State* pState);
    static int StateObjectSetStencilFunc(lua_State* pState);
    static int StateObjectSetStencilOp(lua_State* pState);
    static int StateObjectSetStencilMask(lua_State* pState);
    static int StateObjectSetBlending(lua_State* pState);
    static int StateObjectSetBlendFunc(lua_State* pState);
    static int StateObjectSetCullFace(lua_State* pState);
    // Models
    static int NewModel(lua_State* pState);
    static int DeleteModel(lua_State* pState);
    static int ModelLoadFile(lua_State* pState);
    static int ModelSetShader(lua_State* pState);
    static int ModelResetTextures(lua_State* pState);
    static int ModelAddTexture(lua_State* pState);
    static int ModelDraw(lua_State* pState);
    static int ModelDrawManual(lua_State* pState);
    // Cameras; the last three are closures whose upvalue is the vec4 or mat4 metatable
    static int NewCamera(lua_State* pState);
    static int DeleteCamera(lua_State* pState);
    static int CameraSetFrom(lua_State* pState);
    static int CameraSetTo(lua_State* pState);
    static int CameraSetRotation(lua_State* pState);
    static int CameraGetRotation(lua_State* pState);
    static int CameraRecalc(lua_State* pState);
    static int CameraGetFrom(lua_State* pState);
    static int CameraGetTo(lua_State* pState);
    static int CameraGetCameraMatrix(lua_State* pState);
    // Developer overlays
    static int DrawFps(lua_State* pState);
    static int DrawProfiler(lua_State* pState);
    static int ShowTextureDebugger(lua_State* pState);
    // Render targets
    static int NewRendertargetBegin(lua_State* pState);
    static int RendertargetAddTarget(lua_State* pState);
    static int NewRendertargetEnd(lua_State* pState);
    static int DeleteRendertarget(lua_State* pState);
    static int RendertargetGetError(lua_State* pState);
    static int RendertargetGetDepthTexture(lua_State* pState);
    static int RendertargetGetColorTexture(lua_State* pState);
    static int RendertargetPresetTargets(lua_State* pState);
    static int RendertargetSetClear(lua_State* pState);
    static int SetMainRendertarget(lua_State* pState);
    static int SetPostProcessingRendertarget1(lua_State* pState);
    static int SetPostProcessingRendertarget2(lua_State* pState);
    // Render slices, groups and calls
    static int RenderSliceSetActive(lua_State* pState);
    static int RenderSliceSetPostProcessing(lua_State* pState);
    static int AddRenderGroup(lua_State* pState);
    static int RenderGroupSetRendertarget(lua_State* pState);
    static int RenderGroupSetDataHolding(lua_State* pState);
    static int RenderGroupSetPostProcessingRendertarget(lua_State* pState);
    static int RenderGroupAddRendertargetBinding(lua_State* pState);
    static int RenderGroupSetClear(lua_State* pState);
    static int AddRenderCall(lua_State* pState);
    static int RenderCallSetVertexBuffer(lua_State* pState);
    static int RenderCallSetShader(lua_State* pState);
    static int RenderCallSetStateObject(lua_State* pState);
    static int RenderCallAddTexture(lua_State* pState);
    static int GetScreenQuad(lua_State* pState);
    static int GetShaderConstant(lua_State* pState);
    // Shader-constant overrides
    static int RenderGroupOverrideInt(lua_State* pState);
    static int RenderGroupOverrideFloat(lua_State* pState);
    static int RenderGroupOverrideVec2(lua_State* pState);
    static int RenderGroupOverrideVec3(lua_State* pState);
    static int RenderGroupOverrideVec4(lua_State* pState);
    static int RenderGroupOverrideMat3(lua_State* pState);
    static int RenderGroupOverrideMat4(lua_State* pState);
    static int RenderCallOverrideInt(lua_State* pState);
    static int RenderCallOverrideFloat(lua_State* pState);
    static int RenderCallOverrideVec2(lua_State* pState);
    static int RenderCallOverrideVec3(lua_State* pState);
    static int RenderCallOverrideVec4(lua_State* pState);
    static int RenderCallOverrideMat3(lua_State* pState);
    static int RenderCallOverrideMat4(lua_State* pState);

    // The message names the library sends, one cached signal each (_Signals, same order),
    // from the list NY_RENDERER_LIB_SIGNALS.
#define NY_SIGNAL_INDEX(Name) Sig##Name,
    enum SignalIndex { NY_RENDERER_LIB_SIGNALS(NY_SIGNAL_INDEX, NY_SIGNAL_INDEX) SignalCount };
#undef NY_SIGNAL_INDEX
    static const char* const SignalNames[SignalCount];

    // The cached signal; raises "the renderer library has not been initialised" as a Lua
    // error before Init.
    static msgr::Signal* Signal(lua_State* pState, SignalIndex pIndex);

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

    static msgr::Messager* _Messager;
    static msgr::Signal* _Signals[SignalCount];
};

}  // namespace lua
