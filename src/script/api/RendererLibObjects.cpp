// renderer library: models, cameras and the developer overlays.
#include "core/Math.h"
#include "script/CustomType.h"
#include "script/api/LibSupport.h"
#include "script/api/RendererLib.h"
#include "script/api/RendererLibTexts.h"

namespace lua {

using namespace api;

namespace {

// A function taking one id (argument 1) that the payload's field pField receives.
template <typename Payload, typename Field>
int SendId(lua_State* pState, RendererLib::SignalIndex pSignal, const char* pCount, const char* pArg1,
           const char* pException, Field pField) {
    CheckCount(pState, 1, pCount);
    CheckArg(pState, 1, Number, pArg1);
    Send<Payload>(pState, RendererLib::Signal(pState, pSignal), pException,
                  [&](Payload& m) { m.*pField = ToInt(pState, 1); });
    return 0;
}

// A function without arguments that returns the id its handler writes.
template <typename Payload, typename Field>
int SendNew(lua_State* pState, RendererLib::SignalIndex pSignal, const char* pCount, const char* pException,
            Field pField) {
    CheckCount(pState, 0, pCount);
    int id = -1;
    Send<Payload>(pState, RendererLib::Signal(pState, pSignal), pException, [&](Payload& m) { m.*pField = &id; });
    lua_pushnumber(pState, id);
    return 1;
}

// CameraGetFrom, CameraGetTo and CameraGetCameraMatrix: the value is pushed first (with
// the closure's upvalue as metatable) and the handler writes into its floats. When the
// handler raises, the value stays unreferenced and the collector frees it.
template <typename Payload, typename Field>
int GetCameraValue(lua_State* pState, RendererLib::SignalIndex pSignal, const RendererLibTexts::CameraTexts& pTexts,
                   Field pField, bool pMatrix) {
    CheckCount(pState, 1, pTexts.Count);
    CheckArg(pState, 1, Number, pTexts.Arg1);
    msgr::Signal* signal = RendererLib::Signal(pState, pSignal);
    float* floats = pMatrix ? PushMat4(pState, Mat4{}, lua_upvalueindex(1))->m
                            : &PushVec4(pState, Vec4(0.0f, 0.0f, 0.0f, 0.0f), lua_upvalueindex(1))->x;
    Send<Payload>(pState, signal, pTexts.Exception, [&](Payload& m) {
        m._Camera = ToInt(pState, 1);
        m.*pField = floats;
    });
    return 1;
}

// A camera setter taking (camera, vec4).
template <typename Payload, typename Field>
int SetCameraVec4(lua_State* pState, RendererLib::SignalIndex pSignal, const RendererLibTexts::CameraTexts& pTexts,
                  Field pField) {
    CheckCount(pState, 2, pTexts.Count);
    CheckArg(pState, 1, Number, pTexts.Arg1);
    CheckArg(pState, 2, Vec4Arg, pTexts.Arg2);
    const float* v = ToVec4(pState, 2);
    Send<Payload>(pState, RendererLib::Signal(pState, pSignal), pTexts.Exception, [&](Payload& m) {
        m._Camera = ToInt(pState, 1);
        m.*pField = Vec4(v[0], v[1], v[2], v[3]);
    });
    return 0;
}

// DrawFps and DrawProfiler: one boolean.
template <typename Payload>
int SendShow(lua_State* pState, RendererLib::SignalIndex pSignal, const char* pCount, const char* pArg1,
             const char* pException) {
    CheckCount(pState, 1, pCount);
    CheckArg(pState, 1, Boolean, pArg1);
    Send<Payload>(pState, RendererLib::Signal(pState, pSignal), pException,
                  [&](Payload& m) { m._Show = ToBool(pState, 1); });
    return 0;
}

}  // namespace

// ---- Models ----

int RendererLib::NewModel(lua_State* pState) {
    return SendNew<msgr::MsgNewModel>(pState, SigNewModel, RendererLibTexts::NewModelCount, RendererLibTexts::NewModelException,
                                      &msgr::MsgNewModel::_Id);
}

int RendererLib::DeleteModel(lua_State* pState) {
    return SendId<msgr::MsgDeleteModel>(pState, SigDeleteModel, RendererLibTexts::DeleteModelCount, RendererLibTexts::DeleteModelArg1,
                                        RendererLibTexts::DeleteModelException, &msgr::MsgDeleteModel::_Model);
}

int RendererLib::ModelLoadFile(lua_State* pState) {
    CheckCount(pState, 2, RendererLibTexts::ModelLoadFileCount);
    CheckArg(pState, 1, Number, RendererLibTexts::ModelLoadFileArg1);
    CheckArg(pState, 2, String, RendererLibTexts::ModelLoadFileArg2);
    Send<msgr::MsgModelLoadFile>(pState, Signal(pState, SigModelLoadFile), RendererLibTexts::ModelLoadFileException,
                                 [&](msgr::MsgModelLoadFile& m) {
                                     m._Model = ToInt(pState, 1);
                                     m._Path = ToText(pState, 2);
                                 });
    return 0;
}

int RendererLib::ModelSetShader(lua_State* pState) {
    CheckCount(pState, 2, RendererLibTexts::ModelSetShaderCount);
    CheckArg(pState, 1, Number, RendererLibTexts::ModelSetShaderArgs);
    CheckArg(pState, 2, Number, RendererLibTexts::ModelSetShaderArgs);
    Send<msgr::MsgModelSetShader>(pState, Signal(pState, SigModelSetShader), RendererLibTexts::ModelSetShaderException,
                                  [&](msgr::MsgModelSetShader& m) {
                                      m._Model = ToInt(pState, 1);
                                      m._Shader = ToInt(pState, 2);
                                  });
    return 0;
}

int RendererLib::ModelResetTextures(lua_State* pState) {
    return SendId<msgr::MsgModelResetTextures>(pState, SigModelResetTextures, RendererLibTexts::ModelResetTexturesCount,
                                               RendererLibTexts::ModelResetTexturesArg1, RendererLibTexts::ModelResetTexturesException,
                                               &msgr::MsgModelResetTextures::_Model);
}

int RendererLib::ModelAddTexture(lua_State* pState) {
    CheckCount(pState, 3, RendererLibTexts::ModelAddTextureCount);
    for (int i = 1; i <= 3; ++i)
        CheckArg(pState, i, Number, RendererLibTexts::ModelAddTextureArgs);
    if (ToInt(pState, 3) < 0)
        Fail(pState, RendererLibTexts::ModelAddTextureUnit);
    Send<msgr::MsgModelAddTexture>(pState, Signal(pState, SigModelAddTexture), RendererLibTexts::ModelAddTextureException,
                                   [&](msgr::MsgModelAddTexture& m) {
                                       m._Model = ToInt(pState, 1);
                                       m._Texture = ToInt(pState, 2);
                                       m._TextureUnit = ToInt(pState, 3);
                                   });
    return 0;
}

int RendererLib::ModelDraw(lua_State* pState) {
    CheckCount(pState, 3, RendererLibTexts::ModelDrawCount);
    for (int i = 1; i <= 3; ++i)
        CheckArg(pState, i, Number, RendererLibTexts::ModelDrawArgs);
    int call = -1;
    Send<msgr::MsgModelDraw>(pState, Signal(pState, SigModelDraw), RendererLibTexts::ModelDrawException,
                             [&](msgr::MsgModelDraw& m) {
                                 m._Model = ToInt(pState, 1);
                                 m._StateObject = ToInt(pState, 2);
                                 m._RenderGroup = ToInt(pState, 3);
                                 m._RenderCall = &call;
                             });
    lua_pushnumber(pState, call);
    return 1;
}

int RendererLib::ModelDrawManual(lua_State* pState) {
    CheckCount(pState, 4, RendererLibTexts::ModelDrawManualCount);
    for (int i = 1; i <= 4; ++i)
        CheckArg(pState, i, Number, RendererLibTexts::ModelDrawManualArgs);
    int call = -1;
    Send<msgr::MsgModelDrawManual>(pState, Signal(pState, SigModelDrawManual), RendererLibTexts::ModelDrawManualException,
                                   [&](msgr::MsgModelDrawManual& m) {
                                       m._Model = ToInt(pState, 1);
                                       m._Shader = ToInt(pState, 2);
                                       m._StateObject = ToInt(pState, 3);
                                       m._RenderGroup = ToInt(pState, 4);
                                       m._RenderCall = &call;
                                   });
    lua_pushnumber(pState, call);
    return 1;
}

// ---- Cameras ----

int RendererLib::NewCamera(lua_State* pState) {
    return SendNew<msgr::MsgNewCamera>(pState, SigNewCamera, RendererLibTexts::NewCameraCount, RendererLibTexts::NewCameraException,
                                       &msgr::MsgNewCamera::_Id);
}

int RendererLib::DeleteCamera(lua_State* pState) {
    const RendererLibTexts::CameraTexts& t = RendererLibTexts::DeleteCamera;
    return SendId<msgr::MsgDeleteCamera>(pState, SigDeleteCamera, t.Count, t.Arg1, t.Exception,
                                         &msgr::MsgDeleteCamera::_Camera);
}

int RendererLib::CameraRecalc(lua_State* pState) {
    const RendererLibTexts::CameraTexts& t = RendererLibTexts::CameraRecalc;
    return SendId<msgr::MsgCameraRecalc>(pState, SigCameraRecalc, t.Count, t.Arg1, t.Exception,
                                         &msgr::MsgCameraRecalc::_Camera);
}

int RendererLib::CameraSetFrom(lua_State* pState) {
    return SetCameraVec4<msgr::MsgCameraSetFrom>(pState, SigCameraSetFrom, RendererLibTexts::CameraSetFrom,
                                                 &msgr::MsgCameraSetFrom::_From);
}

int RendererLib::CameraSetTo(lua_State* pState) {
    return SetCameraVec4<msgr::MsgCameraSetTo>(pState, SigCameraSetTo, RendererLibTexts::CameraSetTo, &msgr::MsgCameraSetTo::_To);
}

int RendererLib::CameraSetRotation(lua_State* pState) {
    const RendererLibTexts::CameraTexts& t = RendererLibTexts::CameraSetRotation;
    CheckCount(pState, 2, t.Count);
    CheckArg(pState, 1, Number, t.Arg1);
    CheckArg(pState, 2, Number, t.Arg2);
    Send<msgr::MsgCameraSetRotation>(pState, Signal(pState, SigCameraSetRotation), t.Exception,
                                     [&](msgr::MsgCameraSetRotation& m) {
                                         m._Camera = ToInt(pState, 1);
                                         m._Rotation = ToFloat(pState, 2);
                                     });
    return 0;
}

int RendererLib::CameraGetRotation(lua_State* pState) {
    const RendererLibTexts::CameraTexts& t = RendererLibTexts::CameraGetRotation;
    CheckCount(pState, 1, t.Count);
    CheckArg(pState, 1, Number, t.Arg1);
    float degrees = 0.0f;
    Send<msgr::MsgCameraGetRotation>(pState, Signal(pState, SigCameraGetRotation), t.Exception,
                                     [&](msgr::MsgCameraGetRotation& m) {
                                         m._Camera = ToInt(pState, 1);
                                         m._Rotation = &degrees;
                                     });
    lua_pushnumber(pState, degrees);
    return 1;
}

int RendererLib::CameraGetFrom(lua_State* pState) {
    return GetCameraValue<msgr::MsgCameraGetFrom>(pState, SigCameraGetFrom, RendererLibTexts::CameraGetFrom,
                                                  &msgr::MsgCameraGetFrom::_From, false);
}

int RendererLib::CameraGetTo(lua_State* pState) {
    return GetCameraValue<msgr::MsgCameraGetTo>(pState, SigCameraGetTo, RendererLibTexts::CameraGetTo,
                                                &msgr::MsgCameraGetTo::_To, false);
}

int RendererLib::CameraGetCameraMatrix(lua_State* pState) {
    return GetCameraValue<msgr::MsgCameraGetCameraMatrix>(pState, SigCameraGetCameraMatrix,
                                                          RendererLibTexts::CameraGetCameraMatrix,
                                                          &msgr::MsgCameraGetCameraMatrix::_Matrix, true);
}

// ---- Developer overlays ----

int RendererLib::DrawFps(lua_State* pState) {
    return SendShow<msgr::MsgSetDrawFps>(pState, SigSetDrawFps, RendererLibTexts::DrawFpsCount, RendererLibTexts::DrawFpsArg1,
                                         RendererLibTexts::DrawFpsException);
}

int RendererLib::DrawProfiler(lua_State* pState) {
    return SendShow<msgr::MsgSetDrawProfiler>(pState, SigSetDrawProfiler, RendererLibTexts::DrawProfilerCount,
                                              RendererLibTexts::DrawProfilerArg1, RendererLibTexts::DrawProfilerException);
}

int RendererLib::ShowTextureDebugger(lua_State* pState) {
    CheckCount(pState, 0, RendererLibTexts::ShowTextureDebuggerCount);
    SendEmpty(pState, Signal(pState, SigShowTextureDebugger), RendererLibTexts::ShowTextureDebuggerException);
    return 0;
}

}  // namespace lua
