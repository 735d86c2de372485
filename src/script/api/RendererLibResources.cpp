// renderer library: capability queries, 2D textures, XML shaders and state objects.
#include <string>

#include "script/api/LibSupport.h"
#include "script/api/RendererLib.h"
#include "script/api/RendererLibTexts.h"

namespace lua {

using namespace api;
namespace Texts = RendererLibTexts;
// Call is the wrapper that every function below uses to check its Lua arguments, read them and
// send its message.
typedef RendererLib::Call Call;

namespace {

// The value of the keyword at pIndex in pMap; false when it is no keyword of the map.
bool Lookup(const Call& pCall, int pIndex, const RendererLib::KeywordMap& pMap, int* pValue) {
    // The key is the argument's text exactly as Call::Text returns it, so only an exact match is
    // found. On a miss, *pValue is left untouched.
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
    // The texture id and path are required; every argument from 3 up must be a string and is taken
    // as a flag keyword.
    pCall.CountAtLeast(2);
    pCall.Arg(1, Number, pArg1);
    pCall.Arg(2, String, pArg2);
    const int count = pCall.Top();
    pCall.ArgsNamed(3, count, String, Texts::LoadAdditional);
    unsigned char flags = 0;
    // Each keyword's map value is ORed in and the result cast back to unsigned char, so repeated
    // or reordered keywords give the same byte. An unknown keyword raises LoadKeyword through
    // luaL_error, so Send is never reached.
    for (int i = 3; i <= count; ++i) {
        int flag = 0;
        if (!Lookup(pCall, i, RendererLib::_TextureFlags, &flag))
            luaL_error(pCall.State(), Texts::LoadKeyword, pCall.Shown(i).c_str(), pCall.Name());
        flags = static_cast<unsigned char>(flags | flag);
    }
    // The message is filled inside the Send callback, which reads arguments 1 and 2 from the stack
    // after the checks above have typed them.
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
    pCall.SendArgs(&Payload::_StateObject, &Payload::_On);
    return 0;
}

}  // namespace

// ---- Capability queries ----

int RendererLib::TestMrtSupport(lua_State* pState) {
    // The handler answers through a pointer to the local flag, so the script gets false unless a
    // handler sets it during Send.
    const Call call(pState, FnTestMrtSupport);
    bool supported = false;
    call.Send([&](msgr::MsgTestMrtSupport& pMsg) { pMsg._Supported = &supported; });
    return call.PushBoolean(supported);
}

int RendererLib::GetShaderModel(lua_State* pState) {
    const Call call(pState, FnGetShaderModel);
    // Both outputs start at -1 and stay -1 unless a handler writes them. The function returns two
    // Lua values, model first and then second.
    int model = -1;
    int second = -1;
    call.Send([&](msgr::MsgGetShaderModel& pMsg) {
        pMsg._Model = &model;
        pMsg._Second = &second;
    });
    call.Push(model);
    call.Push(second);
    return 2;
}

// ---- 2D textures ----

int RendererLib::NewTexture2D(lua_State* pState) {
    const Call call(pState, FnNewTexture2D);
    call.Count(1);
    call.Arg(1, String, Texts::NewTexture2DArg1);
    const std::string name = call.CText(1);  // the texture's name is a C string further on
    // The handler reports the new id through _Id, and that value is returned to the script; it
    // stays -1 if no handler writes it.
    int id = -1;
    call.Send([&](msgr::MsgNewTexture2D& pMsg) {
        pMsg._Id = &id;
        pMsg._Name = name;
    });
    return call.Push(id);
}

int RendererLib::DeleteTexture2D(lua_State* pState) {
    const Call call(pState, FnDeleteTexture2D);
    call.Count(1, Texts::DeleteTexture2DCount);
    call.Arg(1, Number, Texts::DeleteTexture2DArg1);
    call.SendArgs(&msgr::MsgDeleteTexture2D::_Texture);
    return 0;
}

int RendererLib::LoadTga(lua_State* pState) {
    const Call call(pState, FnLoadTga);
    // Only LoadTga supplies custom texts for its first two argument checks; LoadPng and LoadJpeg
    // pass null and get the generated texts.
    return LoadImage<msgr::MsgLoadTga>(call, Texts::LoadTgaArg1, Texts::LoadTgaArg2);
}

int RendererLib::LoadPng(lua_State* pState) {
    const Call call(pState, FnLoadPng);
    return LoadImage<msgr::MsgLoadPng>(call, nullptr, nullptr);
}

int RendererLib::LoadJpeg(lua_State* pState) {
    const Call call(pState, FnLoadJpeg);
    return LoadImage<msgr::MsgLoadJpeg>(call, nullptr, nullptr);
}

// ---- XML shaders ----

int RendererLib::NewXmlShader(lua_State* pState) {
    const Call call(pState, FnNewXmlShader);
    // The path is required and the Lua code is optional.
    call.CountBetween(1, 2, Texts::NewXmlShaderCount);
    call.Arg(1, String, Texts::NewXmlShaderArg1);
    // The second argument is type-checked and copied into _LuaCode only when it is present;
    // otherwise _LuaCode keeps its default.
    const bool withCode = call.Top() == 2;
    if (withCode)
        call.Arg(2, String, Texts::NewXmlShaderArg2);
    int id = -1;
    call.Send([&](msgr::MsgNewXmlShader& pMsg) {
        pMsg._Id = &id;
        pMsg._Path = call.Text(1);
        if (withCode)
            pMsg._LuaCode = call.Text(2);
    });
    return call.Push(id);
}

int RendererLib::DeleteXmlShader(lua_State* pState) {
    const Call call(pState, FnDeleteXmlShader);
    call.Count(1, Texts::DeleteXmlShaderCount);
    call.Arg(1, Number, Texts::DeleteXmlShaderArg1);
    call.SendArgs(&msgr::MsgDeleteXmlShader::_XmlShader);
    return 0;
}

int RendererLib::XmlShaderUpload(lua_State* pState) {
    const Call call(pState, FnXmlShaderUpload);
    call.Count(1, Texts::XmlShaderUploadCount);
    call.Arg(1, Number, Texts::XmlShaderUploadArg1);
    call.SendArgs(&msgr::MsgXmlShaderUpload::_XmlShader);
    return 0;
}

int RendererLib::XmlShaderGetShader(lua_State* pState) {
    const Call call(pState, FnXmlShaderGetShader);
    call.Count(1, Texts::XmlShaderGetShaderCount);
    call.Arg(1, Number, Texts::XmlShaderGetShaderArg1);
    typedef msgr::MsgXmlShaderGetShader M;
    // -1 is the starting value of the _Shader result that is pushed back, and argument 1 is the
    // XML shader id.
    return call.Push(call.SendArgsFor(-1, &M::_Shader, &M::_XmlShader));
}

// ---- State objects ----

int RendererLib::NewStateObject(lua_State* pState) {
    const Call call(pState, FnNewStateObject);
    call.Count(0);
    // Takes no arguments; the pushed id starts at -1 until a handler fills _Id.
    return call.Push(call.SendArgsFor(-1, &msgr::MsgNewStateObject::_Id));
}

int RendererLib::DeleteStateObject(lua_State* pState) {
    const Call call(pState, FnDeleteStateObject);
    call.Count(1);
    call.Arg(1, Number, Texts::DeleteStateObjectArg1);
    call.SendArgs(&msgr::MsgDeleteStateObject::_StateObject);
    return 0;
}

int RendererLib::StateObjectSetDepthTest(lua_State* pState) {
    const Call call(pState, FnStateObjectSetDepthTest);
    // Each switch setter runs its own count check first, with a custom text, plain Count or
    // CountExpecting, and then hands the argument checks and the send to SetSwitch.
    call.Count(2, Texts::SetDepthTestCount);
    return SetSwitch<msgr::MsgStateObjectSetDepthTest>(call, Texts::SetDepthTestArg1, Texts::SetDepthTestArg2);
}

int RendererLib::StateObjectSetDepthWrite(lua_State* pState) {
    const Call call(pState, FnStateObjectSetDepthWrite);
    call.Count(2);
    // With no texts given, the argument checks use the generated texts.
    return SetSwitch<msgr::MsgStateObjectSetDepthWrite>(call);
}

int RendererLib::StateObjectSetColorWrite(lua_State* pState) {
    const Call call(pState, FnStateObjectSetColorWrite);
    call.CountExpecting(2);
    return SetSwitch<msgr::MsgStateObjectSetColorWrite>(call);
}

int RendererLib::StateObjectSetStencilTest(lua_State* pState) {
    const Call call(pState, FnStateObjectSetStencilTest);
    call.Count(2, Texts::SetStencilTestCount);
    return SetSwitch<msgr::MsgStateObjectSetStencilTest>(call);
}

int RendererLib::StateObjectSetBlending(lua_State* pState) {
    const Call call(pState, FnStateObjectSetBlending);
    call.Count(2, Texts::SetBlendingCount);
    return SetSwitch<msgr::MsgStateObjectSetBlending>(call, Texts::SetBlendingArg1, Texts::SetBlendingArg2);
}

int RendererLib::StateObjectSetDepthFunc(lua_State* pState) {
    const Call call(pState, FnStateObjectSetDepthFunc);
    call.CountExpecting(2);
    call.Arg(1, Number);
    call.Arg(2, String, Texts::SetDepthFuncArg2);
    int func = 0;
    // The keyword is looked up before Send, so a bad keyword sends nothing. Require raises a fixed
    // text that does not show the bad value.
    call.Require(Lookup(call, 2, _CompareFuncs, &func), Texts::SetDepthFuncKeyword);
    call.Send([&](msgr::MsgStateObjectSetDepthFunc& pMsg) {
        pMsg._StateObject = call.Int(1);
        pMsg._Func = func;
    });
    return 0;
}

int RendererLib::StateObjectSetStencilFunc(lua_State* pState) {
    const Call call(pState, FnStateObjectSetStencilFunc);
    call.CountExpecting(4);
    call.Arg(1, Number);
    call.Arg(2, String);
    call.Args(3, 4, Number);
    int func = 0;
    // Unlike SetDepthFunc, an unknown keyword here is raised through luaL_error, with the shown
    // value of argument 2 filling the %s.
    if (!Lookup(call, 2, _CompareFuncs, &func))
        luaL_error(call.State(), Texts::SetStencilFuncKeyword, call.Shown(2).c_str());
    call.Send([&](msgr::MsgStateObjectSetStencilFunc& pMsg) {
        pMsg._StateObject = call.Int(1);
        pMsg._Func = func;
        pMsg._Ref = call.Int(3);
        pMsg._Mask = call.Int(4);
    });
    return 0;
}

int RendererLib::StateObjectSetStencilOp(lua_State* pState) {
    const Call call(pState, FnStateObjectSetStencilOp);
    call.CountExpecting(4);
    call.Arg(1, Number);
    call.Args(2, 4, String);
    // The miss texts are indexed like ops, so a failure at argument i+2 raises misses[i]; for
    // example, a bad argument 3 raises SetStencilOpKeyword3.
    static const char* const misses[3] = {Texts::SetStencilOpKeyword2, Texts::SetStencilOpKeyword3,
                                          Texts::SetStencilOpKeyword4};
    int ops[3] = {0, 0, 0};
    // The lookups run in argument order and stop at the first miss. With bad arguments 2 and 4,
    // only argument 2 is reported.
    for (int i = 0; i < 3; ++i)
        call.Require(Lookup(call, i + 2, _StencilOps, &ops[i]), misses[i]);
    call.Send([&](msgr::MsgStateObjectSetStencilOp& pMsg) {
        pMsg._StateObject = call.Int(1);
        // The arguments map in order: argument 2 is the stencil-fail op, argument 3 the depth-fail
        // op and argument 4 the pass op.
        pMsg._StencilFail = ops[0];
        pMsg._DepthFail = ops[1];
        pMsg._Pass = ops[2];
    });
    return 0;
}

int RendererLib::StateObjectSetStencilMask(lua_State* pState) {
    const Call call(pState, FnStateObjectSetStencilMask);
    call.CountExpecting(2);
    call.Args(1, 2, Number);
    call.SendArgs(&msgr::MsgStateObjectSetStencilMask::_StateObject, &msgr::MsgStateObjectSetStencilMask::_Mask);
    return 0;
}

int RendererLib::StateObjectSetBlendFunc(lua_State* pState) {
    const Call call(pState, FnStateObjectSetBlendFunc);
    call.Count(3, Texts::SetBlendFuncCount);
    call.Arg(1, Number, Texts::SetBlendFuncArg1);
    call.Args(2, 3, String, Texts::SetBlendFuncStrings);
    int factors[2] = {0, 0};
    // The failing index i+2 fills the %d and its shown value the %s; for example, an unknown
    // destination factor is reported as argument 3.
    for (int i = 0; i < 2; ++i)
        if (!Lookup(call, i + 2, _BlendFactors, &factors[i]))
            luaL_error(call.State(), Texts::SetBlendFuncKeyword, i + 2, call.Shown(i + 2).c_str());
    call.Send([&](msgr::MsgStateObjectSetBlendFunc& pMsg) {
        pMsg._StateObject = call.Int(1);
        // Argument 2 is the source factor and argument 3 the destination factor.
        pMsg._Source = factors[0];
        pMsg._Destination = factors[1];
    });
    return 0;
}

int RendererLib::StateObjectSetCullFace(lua_State* pState) {
    const Call call(pState, FnStateObjectSetCullFace);
    call.CountExpecting(2);
    call.Arg(1, Number);
    call.Arg(2, String);
    int face = 0;
    // Faces are looked up in _Faces, not in the compare-function map; an unknown name raises
    // SetCullFaceKeyword with the shown value.
    if (!Lookup(call, 2, _Faces, &face))
        luaL_error(call.State(), Texts::SetCullFaceKeyword, call.Shown(2).c_str());
    call.Send([&](msgr::MsgStateObjectSetCullFace& pMsg) {
        pMsg._StateObject = call.Int(1);
        pMsg._Face = face;
    });
    return 0;
}

}  // namespace lua
