// renderer library: capability queries, 2D textures, XML shaders and state objects.
#include <string>

#include "script/api/LibSupport.h"
#include "script/api/RendererLib.h"
#include "script/api/RendererLibTexts.h"

namespace lua {

using namespace api;
namespace Texts = RendererLibTexts;
typedef RendererLib::Call Call;

namespace {

// The value of the keyword at pIndex in pMap; false when it is no keyword of the map.
bool Lookup(const Call& pCall, int pIndex, const RendererLib::KeywordMap& pMap, int* pValue) {
    auto it = pMap.find(pCall.Text(pIndex));
    if (it == pMap.end())
        return false;
    *pValue = it->second;
    return true;
}

// LoadTga, LoadPng and LoadJpeg: (texture, path, flag, ...). pArg1 and pArg2 are the texts
// of the first two argument checks, null for the generated ones.
template <typename Payload>
int LoadImage(const Call& pCall, const char* pArg1, const char* pArg2) {
    pCall.CountAtLeast(2);
    pCall.Arg(1, Number, pArg1);
    pCall.Arg(2, String, pArg2);
    const int count = pCall.Top();
    pCall.ArgsNamed(3, count, String, Texts::LoadAdditional);
    unsigned char flags = 0;
    for (int i = 3; i <= count; ++i) {
        int flag = 0;
        if (!Lookup(pCall, i, RendererLib::_TextureFlags, &flag))
            luaL_error(pCall.State(), Texts::LoadKeyword, lua_tostring(pCall.State(), i), pCall.Name());
        flags = static_cast<unsigned char>(flags | flag);
    }
    pCall.Send([&](Payload& pMsg) {
        pMsg._Texture = pCall.Int(1);
        pMsg._Path = pCall.Text(2);
        pMsg._Flags = flags;
    });
    return 0;
}

// A state-object setter taking (stateObject, boolean), after its count check. The texts
// of the argument checks are null for the generated ones.
template <typename Payload>
int SetSwitch(const Call& pCall, const char* pArg1 = nullptr, const char* pArg2 = nullptr) {
    pCall.Arg(1, Number, pArg1);
    pCall.Arg(2, Boolean, pArg2);
    pCall.Send([&](Payload& pMsg) {
        pMsg._StateObject = pCall.Int(1);
        pMsg._On = pCall.Bool(2);
    });
    return 0;
}

}  // namespace

// ---- Capability queries ----

int RendererLib::TestMrtSupport(const Call& pCall) {
    bool supported = false;
    pCall.Send([&](msgr::MsgTestMrtSupport& pMsg) { pMsg._Supported = &supported; });
    return pCall.PushBoolean(supported);
}

int RendererLib::GetShaderModel(const Call& pCall) {
    int model = -1;
    int second = -1;
    pCall.Send([&](msgr::MsgGetShaderModel& pMsg) {
        pMsg._Model = &model;
        pMsg._Second = &second;
    });
    pCall.Push(model);
    pCall.Push(second);
    return 2;
}

// ---- 2D textures ----

int RendererLib::NewTexture2D(const Call& pCall) {
    pCall.Count(1);
    pCall.Arg(1, String, Texts::NewTexture2DArg1);
    int id = -1;
    pCall.Send([&](msgr::MsgNewTexture2D& pMsg) {
        pMsg._Id = &id;
        pMsg._Name = pCall.Text(1);
    });
    return pCall.Push(id);
}

int RendererLib::DeleteTexture2D(const Call& pCall) {
    pCall.Count(1, Texts::DeleteTexture2DCount);
    pCall.Arg(1, Number, Texts::DeleteTexture2DArg1);
    pCall.Send([&](msgr::MsgDeleteTexture2D& pMsg) { pMsg._Texture = pCall.Int(1); });
    return 0;
}

int RendererLib::LoadTga(const Call& pCall) {
    return LoadImage<msgr::MsgLoadTga>(pCall, Texts::LoadTgaArg1, Texts::LoadTgaArg2);
}

int RendererLib::LoadPng(const Call& pCall) { return LoadImage<msgr::MsgLoadPng>(pCall, nullptr, nullptr); }

int RendererLib::LoadJpeg(const Call& pCall) { return LoadImage<msgr::MsgLoadJpeg>(pCall, nullptr, nullptr); }

// ---- XML shaders ----

int RendererLib::NewXmlShader(const Call& pCall) {
    pCall.CountBetween(1, 2, Texts::NewXmlShaderCount);
    pCall.Arg(1, String, Texts::NewXmlShaderArg1);
    const bool withCode = pCall.Top() == 2;
    if (withCode)
        pCall.Arg(2, String, Texts::NewXmlShaderArg2);
    int id = -1;
    pCall.Send([&](msgr::MsgNewXmlShader& pMsg) {
        pMsg._Id = &id;
        pMsg._Path = pCall.Text(1);
        if (withCode)
            pMsg._LuaCode = pCall.Text(2);
    });
    return pCall.Push(id);
}

int RendererLib::DeleteXmlShader(const Call& pCall) {
    pCall.Count(1, Texts::DeleteXmlShaderCount);
    pCall.Arg(1, Number, Texts::DeleteXmlShaderArg1);
    pCall.Send([&](msgr::MsgDeleteXmlShader& pMsg) { pMsg._XmlShader = pCall.Int(1); });
    return 0;
}

int RendererLib::XmlShaderUpload(const Call& pCall) {
    pCall.Count(1, Texts::XmlShaderUploadCount);
    pCall.Arg(1, Number, Texts::XmlShaderUploadArg1);
    pCall.Send([&](msgr::MsgXmlShaderUpload& pMsg) { pMsg._XmlShader = pCall.Int(1); });
    return 0;
}

int RendererLib::XmlShaderGetShader(const Call& pCall) {
    pCall.Count(1, Texts::XmlShaderGetShaderCount);
    pCall.Arg(1, Number, Texts::XmlShaderGetShaderArg1);
    int shader = -1;
    pCall.Send([&](msgr::MsgXmlShaderGetShader& pMsg) {
        pMsg._XmlShader = pCall.Int(1);
        pMsg._Shader = &shader;
    });
    return pCall.Push(shader);
}

// ---- State objects ----

int RendererLib::NewStateObject(const Call& pCall) {
    pCall.Count(0);
    int id = -1;
    pCall.Send([&](msgr::MsgNewStateObject& pMsg) { pMsg._Id = &id; });
    return pCall.Push(id);
}

int RendererLib::DeleteStateObject(const Call& pCall) {
    pCall.Count(1);
    pCall.Arg(1, Number, Texts::DeleteStateObjectArg1);
    pCall.Send([&](msgr::MsgDeleteStateObject& pMsg) { pMsg._StateObject = pCall.Int(1); });
    return 0;
}

int RendererLib::StateObjectSetDepthTest(const Call& pCall) {
    pCall.Count(2, Texts::SetDepthTestCount);
    return SetSwitch<msgr::MsgStateObjectSetDepthTest>(pCall, Texts::SetDepthTestArg1, Texts::SetDepthTestArg2);
}

int RendererLib::StateObjectSetDepthWrite(const Call& pCall) {
    pCall.Count(2);
    return SetSwitch<msgr::MsgStateObjectSetDepthWrite>(pCall);
}

int RendererLib::StateObjectSetColorWrite(const Call& pCall) {
    pCall.CountExpecting(2);
    return SetSwitch<msgr::MsgStateObjectSetColorWrite>(pCall);
}

int RendererLib::StateObjectSetStencilTest(const Call& pCall) {
    pCall.Count(2, Texts::SetStencilTestCount);
    return SetSwitch<msgr::MsgStateObjectSetStencilTest>(pCall);
}

int RendererLib::StateObjectSetBlending(const Call& pCall) {
    pCall.Count(2, Texts::SetBlendingCount);
    return SetSwitch<msgr::MsgStateObjectSetBlending>(pCall, Texts::SetBlendingArg1, Texts::SetBlendingArg2);
}

int RendererLib::StateObjectSetDepthFunc(const Call& pCall) {
    pCall.CountExpecting(2);
    pCall.Arg(1, Number);
    pCall.Arg(2, String, Texts::SetDepthFuncArg2);
    int func = 0;
    pCall.Require(Lookup(pCall, 2, _CompareFuncs, &func), Texts::SetDepthFuncKeyword);
    pCall.Send([&](msgr::MsgStateObjectSetDepthFunc& pMsg) {
        pMsg._StateObject = pCall.Int(1);
        pMsg._Func = func;
    });
    return 0;
}

int RendererLib::StateObjectSetStencilFunc(const Call& pCall) {
    pCall.CountExpecting(4);
    pCall.Arg(1, Number);
    pCall.Arg(2, String);
    pCall.Args(3, 4, Number);
    int func = 0;
    if (!Lookup(pCall, 2, _CompareFuncs, &func))
        luaL_error(pCall.State(), Texts::SetStencilFuncKeyword, lua_tostring(pCall.State(), 2));
    pCall.Send([&](msgr::MsgStateObjectSetStencilFunc& pMsg) {
        pMsg._StateObject = pCall.Int(1);
        pMsg._Func = func;
        pMsg._Ref = pCall.Int(3);
        pMsg._Mask = pCall.Int(4);
    });
    return 0;
}

int RendererLib::StateObjectSetStencilOp(const Call& pCall) {
    pCall.CountExpecting(4);
    pCall.Arg(1, Number);
    pCall.Args(2, 4, String);
    static const char* const misses[3] = {Texts::SetStencilOpKeyword2, Texts::SetStencilOpKeyword3,
                                          Texts::SetStencilOpKeyword4};
    int ops[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        pCall.Require(Lookup(pCall, i + 2, _StencilOps, &ops[i]), misses[i]);
    pCall.Send([&](msgr::MsgStateObjectSetStencilOp& pMsg) {
        pMsg._StateObject = pCall.Int(1);
        pMsg._StencilFail = ops[0];
        pMsg._DepthFail = ops[1];
        pMsg._Pass = ops[2];
    });
    return 0;
}

int RendererLib::StateObjectSetStencilMask(const Call& pCall) {
    pCall.CountExpecting(2);
    pCall.Args(1, 2, Number);
    pCall.Send([&](msgr::MsgStateObjectSetStencilMask& pMsg) {
        pMsg._StateObject = pCall.Int(1);
        pMsg._Mask = pCall.Int(2);
    });
    return 0;
}

int RendererLib::StateObjectSetBlendFunc(const Call& pCall) {
    pCall.Count(3, Texts::SetBlendFuncCount);
    pCall.Arg(1, Number, Texts::SetBlendFuncArg1);
    pCall.Args(2, 3, String, Texts::SetBlendFuncStrings);
    int factors[2] = {0, 0};
    for (int i = 0; i < 2; ++i)
        if (!Lookup(pCall, i + 2, _BlendFactors, &factors[i]))
            luaL_error(pCall.State(), Texts::SetBlendFuncKeyword, i + 2, lua_tostring(pCall.State(), i + 2));
    pCall.Send([&](msgr::MsgStateObjectSetBlendFunc& pMsg) {
        pMsg._StateObject = pCall.Int(1);
        pMsg._Source = factors[0];
        pMsg._Destination = factors[1];
    });
    return 0;
}

int RendererLib::StateObjectSetCullFace(const Call& pCall) {
    pCall.CountExpecting(2);
    pCall.Arg(1, Number);
    pCall.Arg(2, String);
    int face = 0;
    if (!Lookup(pCall, 2, _Faces, &face))
        luaL_error(pCall.State(), Texts::SetCullFaceKeyword, lua_tostring(pCall.State(), 2));
    pCall.Send([&](msgr::MsgStateObjectSetCullFace& pMsg) {
        pMsg._StateObject = pCall.Int(1);
        pMsg._Face = face;
    });
    return 0;
}

}  // namespace lua
