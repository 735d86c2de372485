// renderer library: capability queries, 2D textures, XML shaders and state objects.
#include <string>

#include "script/api/LibSupport.h"
#include "script/api/RendererLib.h"
#include "script/api/RendererLibTexts.h"

namespace lua {

using namespace api;

namespace {

// The value of the keyword at pIndex in pMap; false when it is no keyword of the map.
bool Lookup(lua_State* pState, int pIndex, const RendererLib::KeywordMap& pMap, int* pValue) {
    auto it = pMap.find(ToText(pState, pIndex));
    if (it == pMap.end())
        return false;
    *pValue = it->second;
    return true;
}

// LoadTga, LoadPng and LoadJpeg: (texture, path, flag, ...).
template <typename Payload>
int LoadImage(lua_State* pState, RendererLib::SignalIndex pSignal, const RendererLibTexts::LoadTexts& pTexts) {
    CheckCountRange(pState, 2, -1, pTexts.Count);
    CheckArg(pState, 1, Number, pTexts.Arg1);
    CheckArg(pState, 2, String, pTexts.Arg2);
    const int count = lua_gettop(pState);
    for (int i = 3; i <= count; ++i)
        CheckArg(pState, i, String, pTexts.Additional);
    unsigned char flags = 0;
    for (int i = 3; i <= count; ++i) {
        int flag = 0;
        if (!Lookup(pState, i, RendererLib::_TextureFlags, &flag))
            luaL_error(pState, pTexts.Keyword, lua_tostring(pState, i));
        flags = static_cast<unsigned char>(flags | flag);
    }
    Send<Payload>(pState, RendererLib::Signal(pState, pSignal), pTexts.Exception, [&](Payload& m) {
        m._Texture = ToInt(pState, 1);
        m._Path = ToText(pState, 2);
        m._Flags = flags;
    });
    return 0;
}

// A state-object setter taking (stateObject, boolean).
template <typename Payload>
int SetSwitch(lua_State* pState, RendererLib::SignalIndex pSignal, const RendererLibTexts::SwitchTexts& pTexts) {
    CheckCount(pState, 2, pTexts.Count);
    CheckArg(pState, 1, Number, pTexts.Arg1);
    CheckArg(pState, 2, Boolean, pTexts.Arg2);
    Send<Payload>(pState, RendererLib::Signal(pState, pSignal), pTexts.Exception, [&](Payload& m) {
        m._StateObject = ToInt(pState, 1);
        m._On = ToBool(pState, 2);
    });
    return 0;
}

}  // namespace

// ---- Capability queries ----

int RendererLib::TestMrtSupport(lua_State* pState) {
    bool supported = false;
    Send<msgr::MsgTestMrtSupport>(pState, Signal(pState, SigTestMrtSupport), RendererLibTexts::TestMrtSupportException,
                                  [&](msgr::MsgTestMrtSupport& m) { m._Supported = &supported; });
    lua_pushboolean(pState, supported);
    return 1;
}

int RendererLib::GetShaderModel(lua_State* pState) {
    int model = -1;
    int second = -1;
    Send<msgr::MsgGetShaderModel>(pState, Signal(pState, SigGetShaderModel), RendererLibTexts::GetShaderModelException,
                                  [&](msgr::MsgGetShaderModel& m) {
                                      m._Model = &model;
                                      m._Second = &second;
                                  });
    lua_pushnumber(pState, model);
    lua_pushnumber(pState, second);
    return 2;
}

// ---- 2D textures ----

int RendererLib::NewTexture2D(lua_State* pState) {
    CheckCount(pState, 1, RendererLibTexts::NewTexture2DCount);
    CheckArg(pState, 1, String, RendererLibTexts::NewTexture2DArg1);
    int id = -1;
    Send<msgr::MsgNewTexture2D>(pState, Signal(pState, SigNewTexture2D), RendererLibTexts::NewTexture2DException,
                                [&](msgr::MsgNewTexture2D& m) {
                                    m._Id = &id;
                                    m._Name = ToText(pState, 1);
                                });
    lua_pushnumber(pState, id);
    return 1;
}

int RendererLib::DeleteTexture2D(lua_State* pState) {
    CheckCount(pState, 1, RendererLibTexts::DeleteTexture2DCount);
    CheckArg(pState, 1, Number, RendererLibTexts::DeleteTexture2DArg1);
    Send<msgr::MsgDeleteTexture2D>(pState, Signal(pState, SigDeleteTexture2D), RendererLibTexts::DeleteTexture2DException,
                                   [&](msgr::MsgDeleteTexture2D& m) { m._Texture = ToInt(pState, 1); });
    return 0;
}

int RendererLib::LoadTga(lua_State* pState) { return LoadImage<msgr::MsgLoadTga>(pState, SigLoadTga, RendererLibTexts::LoadTga); }
int RendererLib::LoadPng(lua_State* pState) { return LoadImage<msgr::MsgLoadPng>(pState, SigLoadPng, RendererLibTexts::LoadPng); }
int RendererLib::LoadJpeg(lua_State* pState) {
    return LoadImage<msgr::MsgLoadJpeg>(pState, SigLoadJpeg, RendererLibTexts::LoadJpeg);
}

// ---- XML shaders ----

int RendererLib::NewXmlShader(lua_State* pState) {
    CheckCountRange(pState, 1, 2, RendererLibTexts::NewXmlShaderCount);
    CheckArg(pState, 1, String, RendererLibTexts::NewXmlShaderArg1);
    const bool withCode = lua_gettop(pState) == 2;
    if (withCode)
        CheckArg(pState, 2, String, RendererLibTexts::NewXmlShaderArg2);
    int id = -1;
    Send<msgr::MsgNewXmlShader>(pState, Signal(pState, SigNewXmlShader), RendererLibTexts::NewXmlShaderException,
                                [&](msgr::MsgNewXmlShader& m) {
                                    m._Id = &id;
                                    m._Path = ToText(pState, 1);
                                    if (withCode)
                                        m._LuaCode = ToText(pState, 2);
                                });
    lua_pushnumber(pState, id);
    return 1;
}

int RendererLib::DeleteXmlShader(lua_State* pState) {
    CheckCount(pState, 1, RendererLibTexts::DeleteXmlShaderCount);
    CheckArg(pState, 1, Number, RendererLibTexts::DeleteXmlShaderArg1);
    Send<msgr::MsgDeleteXmlShader>(pState, Signal(pState, SigDeleteXmlShader), RendererLibTexts::DeleteXmlShaderException,
                                   [&](msgr::MsgDeleteXmlShader& m) { m._XmlShader = ToInt(pState, 1); });
    return 0;
}

int RendererLib::XmlShaderUpload(lua_State* pState) {
    CheckCount(pState, 1, RendererLibTexts::XmlShaderUploadCount);
    CheckArg(pState, 1, Number, RendererLibTexts::XmlShaderUploadArg1);
    Send<msgr::MsgXmlShaderUpload>(pState, Signal(pState, SigXmlShaderUpload), RendererLibTexts::XmlShaderUploadException,
                                   [&](msgr::MsgXmlShaderUpload& m) { m._XmlShader = ToInt(pState, 1); });
    return 0;
}

int RendererLib::XmlShaderGetShader(lua_State* pState) {
    CheckCount(pState, 1, RendererLibTexts::XmlShaderGetShaderCount);
    CheckArg(pState, 1, Number, RendererLibTexts::XmlShaderGetShaderArg1);
    int shader = -1;
    Send<msgr::MsgXmlShaderGetShader>(pState, Signal(pState, SigXmlShaderGetShader),
                                      RendererLibTexts::XmlShaderGetShaderException, [&](msgr::MsgXmlShaderGetShader& m) {
                                          m._XmlShader = ToInt(pState, 1);
                                          m._Shader = &shader;
                                      });
    lua_pushnumber(pState, shader);
    return 1;
}

// ---- State objects ----

int RendererLib::NewStateObject(lua_State* pState) {
    CheckCount(pState, 0, RendererLibTexts::NewStateObjectCount);
    int id = -1;
    Send<msgr::MsgNewStateObject>(pState, Signal(pState, SigNewStateObject), RendererLibTexts::NewStateObjectException,
                                  [&](msgr::MsgNewStateObject& m) { m._Id = &id; });
    lua_pushnumber(pState, id);
    return 1;
}

int RendererLib::DeleteStateObject(lua_State* pState) {
    CheckCount(pState, 1, RendererLibTexts::DeleteStateObjectCount);
    CheckArg(pState, 1, Number, RendererLibTexts::DeleteStateObjectArg1);
    Send<msgr::MsgDeleteStateObject>(pState, Signal(pState, SigDeleteStateObject), RendererLibTexts::DeleteStateObjectException,
                                     [&](msgr::MsgDeleteStateObject& m) { m._StateObject = ToInt(pState, 1); });
    return 0;
}

int RendererLib::StateObjectSetDepthTest(lua_State* pState) {
    return SetSwitch<msgr::MsgStateObjectSetDepthTest>(pState, SigStateObjectSetDepthTest,
                                                       RendererLibTexts::StateObjectSetDepthTest);
}

int RendererLib::StateObjectSetDepthWrite(lua_State* pState) {
    return SetSwitch<msgr::MsgStateObjectSetDepthWrite>(pState, SigStateObjectSetDepthWrite,
                                                        RendererLibTexts::StateObjectSetDepthWrite);
}

int RendererLib::StateObjectSetColorWrite(lua_State* pState) {
    return SetSwitch<msgr::MsgStateObjectSetColorWrite>(pState, SigStateObjectSetColorWrite,
                                                        RendererLibTexts::StateObjectSetColorWrite);
}

int RendererLib::StateObjectSetStencilTest(lua_State* pState) {
    return SetSwitch<msgr::MsgStateObjectSetStencilTest>(pState, SigStateObjectSetStencilTest,
                                                         RendererLibTexts::StateObjectSetStencilTest);
}

int RendererLib::StateObjectSetBlending(lua_State* pState) {
    return SetSwitch<msgr::MsgStateObjectSetBlending>(pState, SigStateObjectSetBlending,
                                                      RendererLibTexts::StateObjectSetBlending);
}

int RendererLib::StateObjectSetDepthFunc(lua_State* pState) {
    CheckCount(pState, 2, RendererLibTexts::SetDepthFuncCount);
    CheckArg(pState, 1, Number, RendererLibTexts::SetDepthFuncArg1);
    CheckArg(pState, 2, String, RendererLibTexts::SetDepthFuncArg2);
    int func = 0;
    if (!Lookup(pState, 2, _CompareFuncs, &func))
        Fail(pState, RendererLibTexts::SetDepthFuncKeyword);
    Send<msgr::MsgStateObjectSetDepthFunc>(pState, Signal(pState, SigStateObjectSetDepthFunc),
                                           RendererLibTexts::SetDepthFuncException, [&](msgr::MsgStateObjectSetDepthFunc& m) {
                                               m._StateObject = ToInt(pState, 1);
                                               m._Func = func;
                                           });
    return 0;
}

int RendererLib::StateObjectSetStencilFunc(lua_State* pState) {
    CheckCount(pState, 4, RendererLibTexts::SetStencilFuncCount);
    CheckArg(pState, 1, Number, RendererLibTexts::SetStencilFuncArg1);
    CheckArg(pState, 2, String, RendererLibTexts::SetStencilFuncArg2);
    CheckArg(pState, 3, Number, RendererLibTexts::SetStencilFuncArg3);
    CheckArg(pState, 4, Number, RendererLibTexts::SetStencilFuncArg4);
    int func = 0;
    if (!Lookup(pState, 2, _CompareFuncs, &func))
        luaL_error(pState, RendererLibTexts::SetStencilFuncKeyword, lua_tostring(pState, 2));
    Send<msgr::MsgStateObjectSetStencilFunc>(pState, Signal(pState, SigStateObjectSetStencilFunc),
                                             RendererLibTexts::SetStencilFuncException,
                                             [&](msgr::MsgStateObjectSetStencilFunc& m) {
                                                 m._StateObject = ToInt(pState, 1);
                                                 m._Func = func;
                                                 m._Ref = ToInt(pState, 3);
                                                 m._Mask = ToInt(pState, 4);
                                             });
    return 0;
}

int RendererLib::StateObjectSetStencilOp(lua_State* pState) {
    CheckCount(pState, 4, RendererLibTexts::SetStencilOpCount);
    CheckArg(pState, 1, Number, RendererLibTexts::SetStencilOpArg1);
    CheckArgsNumbered(pState, 2, 4, String, RendererLibTexts::SetStencilOpStrings);
    static const char* const misses[3] = {RendererLibTexts::SetStencilOpKeyword2, RendererLibTexts::SetStencilOpKeyword3,
                                          RendererLibTexts::SetStencilOpKeyword4};
    int ops[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        if (!Lookup(pState, i + 2, _StencilOps, &ops[i]))
            Fail(pState, misses[i]);
    Send<msgr::MsgStateObjectSetStencilOp>(pState, Signal(pState, SigStateObjectSetStencilOp),
                                           RendererLibTexts::SetStencilOpException, [&](msgr::MsgStateObjectSetStencilOp& m) {
                                               m._StateObject = ToInt(pState, 1);
                                               m._StencilFail = ops[0];
                                               m._DepthFail = ops[1];
                                               m._Pass = ops[2];
                                           });
    return 0;
}

int RendererLib::StateObjectSetStencilMask(lua_State* pState) {
    CheckCount(pState, 2, RendererLibTexts::SetStencilMaskCount);
    CheckArg(pState, 1, Number, RendererLibTexts::SetStencilMaskArg1);
    CheckArg(pState, 2, Number, RendererLibTexts::SetStencilMaskArg2);
    Send<msgr::MsgStateObjectSetStencilMask>(pState, Signal(pState, SigStateObjectSetStencilMask),
                                             RendererLibTexts::SetStencilMaskException,
                                             [&](msgr::MsgStateObjectSetStencilMask& m) {
                                                 m._StateObject = ToInt(pState, 1);
                                                 m._Mask = ToInt(pState, 2);
                                             });
    return 0;
}

int RendererLib::StateObjectSetBlendFunc(lua_State* pState) {
    CheckCount(pState, 3, RendererLibTexts::SetBlendFuncCount);
    CheckArg(pState, 1, Number, RendererLibTexts::SetBlendFuncArg1);
    CheckArg(pState, 2, String, RendererLibTexts::SetBlendFuncStrings);
    CheckArg(pState, 3, String, RendererLibTexts::SetBlendFuncStrings);
    int factors[2] = {0, 0};
    for (int i = 0; i < 2; ++i)
        if (!Lookup(pState, i + 2, _BlendFactors, &factors[i]))
            luaL_error(pState, RendererLibTexts::SetBlendFuncKeyword, i + 2, lua_tostring(pState, i + 2));
    Send<msgr::MsgStateObjectSetBlendFunc>(pState, Signal(pState, SigStateObjectSetBlendFunc),
                                           RendererLibTexts::SetBlendFuncException, [&](msgr::MsgStateObjectSetBlendFunc& m) {
                                               m._StateObject = ToInt(pState, 1);
                                               m._Source = factors[0];
                                               m._Destination = factors[1];
                                           });
    return 0;
}

int RendererLib::StateObjectSetCullFace(lua_State* pState) {
    CheckCount(pState, 2, RendererLibTexts::SetCullFaceCount);
    CheckArg(pState, 1, Number, RendererLibTexts::SetCullFaceArg1);
    CheckArg(pState, 2, String, RendererLibTexts::SetCullFaceArg2);
    int face = 0;
    if (!Lookup(pState, 2, _Faces, &face))
        luaL_error(pState, RendererLibTexts::SetCullFaceKeyword, lua_tostring(pState, 2));
    Send<msgr::MsgStateObjectSetCullFace>(pState, Signal(pState, SigStateObjectSetCullFace),
                                          RendererLibTexts::SetCullFaceException, [&](msgr::MsgStateObjectSetCullFace& m) {
                                              m._StateObject = ToInt(pState, 1);
                                              m._Face = face;
                                          });
    return 0;
}

}  // namespace lua
