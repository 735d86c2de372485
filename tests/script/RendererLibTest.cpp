// What the renderer and shader libraries send: every function's message with its fields as
// the handler sees them, what the script gets back from the handler's out-values or, when no
// handler writes, the presets; the render-target creation lists per Lua state, also from
// several threads. The handlers here are stand-ins that describe each message; the real
// renderer's handlers are exercised in the api suite.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ScriptFixture.h"
#include "core/NyException.h"
#include "core/messages/ConsoleMessages.h"
#include "core/messages/RenderGraphMessages.h"
#include "core/messages/RendererMessages.h"
#include "core/messages/RendererObjectMessages.h"

namespace {

// Gives the concrete message a signal's slot receives. The caller must pick M to match the
// signal's name, because the static_cast is unchecked and a mismatched type would read the wrong
// layout.
template <class M>
M& P(msgr::MessagePtr* pMsg) {
    // pMsg must be non-null and must hold a message. The caller's choice of M is the only thing
    // tying the pointer to a layout.
    return *static_cast<M*>(pMsg->get());
}

std::string Num(double pValue) {
    // 32 bytes is enough for the longest %g form of a double, such as "-1.23457e+308", plus the
    // terminator.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", pValue);
    return buffer;
}

// Joins pCount consecutive floats with commas and no spaces: {1,2,3,1} gives "1,2,3,1", and a
// count of 0 gives an empty string. Callers pass a vector's x or a matrix's element array and rely
// on the values lying next to each other.
std::string Floats(const float* pFloats, int pCount) {
    std::string s;
    for (int i = 0; i < pCount; ++i)
        s += (i ? "," : "") + Num(pFloats[i]);
    return s;
}

// Booleans print the way Lua spells them, which is the form the case table uses.
std::string Yes(bool pValue) { return pValue ? "true" : "false"; }

// Prints enum-valued fields in upper-case hex with a 0x prefix. The cast to unsigned makes a
// negative value print as its 32-bit pattern rather than with a minus sign, and zero prints as
// "0x0", as the stencil-op case expects.
std::string Hex(int pValue) {
    // 16 bytes holds "0x", eight hex digits and the terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%X", static_cast<unsigned>(pValue));
    return buffer;
}

// Stand-in handlers: each describes its message as "<name> <fields>" and, when writing
// is on, fills its out-values with recognisable numbers.
struct StandIns {
    // Every message a describer handled since the last Sent(), in arrival order, as "<name>" or
    // "<name> <fields>". It is filled by the slots that RendererLibTest::SetUp connects.
    std::vector<std::string> sent;
    // The writing handlers read this flag through a reference. Setting it to false after
    // construction therefore turns off every write at once, while messages are still described and
    // recorded.
    bool write = true;
    // Keyed by signal name. SetUp connects one slot per key, so a name missing from this map is
    // neither recorded nor answered.
    std::map<std::string, std::function<std::string(msgr::MessagePtr*)>> describe;

    StandIns();
};

// Registers the describers. Each takes the raw message pointer, writes out-values when it has any,
// and returns the field text; an empty string means the record is just the signal's name.
StandIns::StandIns() {
    auto& d = describe;
    // The writing lambdas capture this reference, which names this object's write member. They
    // must therefore not outlive this StandIns object; the fixture keeps both in one place.
    const bool& w = write;
    d["TestMrtSupport"] = [&w](msgr::MessagePtr* p) {
        if (w)
            *P<msgr::MsgTestMrtSupport>(p)._Supported = true;
        return std::string();
    };
    d["GetShaderModel"] = [&w](msgr::MessagePtr* p) {
        // Both out-values are set, which the case table reads back as the two results "3 0".
        if (w) {
            *P<msgr::MsgGetShaderModel>(p)._Model = 3;
            *P<msgr::MsgGetShaderModel>(p)._Second = 0;
        }
        return std::string();
    };
    d["NewTexture2D"] = [&w](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgNewTexture2D>(p);
        if (w)
            *m._Id = 11;
        // The name is quoted so NewTexture2DNumberAsName can show that 12.5 arrives as the string
        // '12.5'.
        return "'" + m._Name + "'";
    };
    // Texture ids go through Num, so the 3.9 and '7' cases show which integer the library put into
    // the message.
    d["DeleteTexture2D"] = [](msgr::MessagePtr* p) { return Num(P<msgr::MsgDeleteTexture2D>(p)._Texture); };
    d["LoadTga"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgLoadTga>(p);
        // The flags print as one combined number, so the cases can check the total the library
        // built from its keywords, including when one keyword is given twice.
        return Num(m._Texture) + " '" + m._Path + "' " + Num(m._Flags);
    };
    d["LoadPng"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgLoadPng>(p);
        return Num(m._Texture) + " '" + m._Path + "' " + Num(m._Flags);
    };
    d["LoadJpeg"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgLoadJpeg>(p);
        return Num(m._Texture) + " '" + m._Path + "' " + Num(m._Flags);
    };
    d["NewXmlShader"] = [&w](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgNewXmlShader>(p);
        if (w)
            *m._Id = 12;
        // A code string left out shows up as '' in the record, which is what NewXmlShaderFileOnly
        // expects.
        return "'" + m._Path + "' '" + m._LuaCode + "'";
    };
    d["DeleteXmlShader"] = [](msgr::MessagePtr* p) { return Num(P<msgr::MsgDeleteXmlShader>(p)._XmlShader); };
    d["XmlShaderUpload"] = [](msgr::MessagePtr* p) { return Num(P<msgr::MsgXmlShaderUpload>(p)._XmlShader); };
    d["XmlShaderGetShader"] = [&w](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgXmlShaderGetShader>(p);
        if (w)
            *m._Shader = 13;
        return Num(m._XmlShader);
    };
    d["NewStateObject"] = [&w](msgr::MessagePtr* p) {
        if (w)
            *P<msgr::MsgNewStateObject>(p)._Id = 14;
        return std::string();
    };
    d["DeleteStateObject"] = [](msgr::MessagePtr* p) { return Num(P<msgr::MsgDeleteStateObject>(p)._StateObject); };
// Generates the describers for the five on/off state setters, whose messages share the
// _StateObject and _On fields. #NAME gives the map key and Msg##NAME gives the message type.
#define NY_SWITCH(NAME)                                                                 \
    d[#NAME] = [](msgr::MessagePtr* p) {                                                \
        auto& m = P<msgr::Msg##NAME>(p);                                                \
        return Num(m._StateObject) + " " + Yes(m._On);                                  \
    };
    NY_SWITCH(StateObjectSetDepthTest)
    NY_SWITCH(StateObjectSetDepthWrite)
    NY_SWITCH(StateObjectSetColorWrite)
    NY_SWITCH(StateObjectSetStencilTest)
    NY_SWITCH(StateObjectSetBlending)
#undef NY_SWITCH
    d["StateObjectSetDepthFunc"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgStateObjectSetDepthFunc>(p);
        // Compare functions, and the stencil ops and blend factors below, print in hex so the
        // cases can pin the exact value each keyword is mapped to.
        return Num(m._StateObject) + " " + Hex(m._Func);
    };
    d["StateObjectSetStencilFunc"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgStateObjectSetStencilFunc>(p);
        return Num(m._StateObject) + " " + Hex(m._Func) + " " + Num(m._Ref) + " " + Num(m._Mask);
    };
    d["StateObjectSetStencilOp"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgStateObjectSetStencilOp>(p);
        return Num(m._StateObject) + " " + Hex(m._StencilFail) + " " + Hex(m._DepthFail) + " " + Hex(m._Pass);
    };
    d["StateObjectSetStencilMask"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgStateObjectSetStencilMask>(p);
        return Num(m._StateObject) + " " + Num(m._Mask);
    };
    d["StateObjectSetBlendFunc"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgStateObjectSetBlendFunc>(p);
        return Num(m._StateObject) + " " + Hex(m._Source) + " " + Hex(m._Destination);
    };
    d["StateObjectSetCullFace"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgStateObjectSetCullFace>(p);
        return Num(m._StateObject) + " " + Hex(m._Face);
    };
    d["NewModel"] = [&w](msgr::MessagePtr* p) {
        if (w)
            *P<msgr::MsgNewModel>(p)._Id = 15;
        return std::string();
    };
    d["DeleteModel"] = [](msgr::MessagePtr* p) { return Num(P<msgr::MsgDeleteModel>(p)._Model); };
    d["ModelLoadFile"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgModelLoadFile>(p);
        return Num(m._Model) + " '" + m._Path + "'";
    };
    d["ModelSetShader"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgModelSetShader>(p);
        // The words between the ids make it visible which script argument ended up in which field.
        return Num(m._Model) + " shader " + Num(m._Shader);
    };
    d["ModelResetTextures"] = [](msgr::MessagePtr* p) { return Num(P<msgr::MsgModelResetTextures>(p)._Model); };
    d["ModelAddTexture"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgModelAddTexture>(p);
        return Num(m._Model) + " texture " + Num(m._Texture) + " unit " + Num(m._TextureUnit);
    };
    d["ModelDraw"] = [&w](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgModelDraw>(p);
        // Both draw describers write the same call id 16, so both draw cases expect 16 back.
        if (w)
            *m._RenderCall = 16;
        return Num(m._Model) + " state " + Num(m._StateObject) + " group " + Num(m._RenderGroup);
    };
    d["ModelDrawManual"] = [&w](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgModelDrawManual>(p);
        if (w)
            *m._RenderCall = 16;
        // Prints shader, then state, then group, so ModelDrawManualArgumentOrder shows that the
        // script's four arguments are sent in their given order.
        return Num(m._Model) + " shader " + Num(m._Shader) + " state " + Num(m._StateObject) + " group " +
               Num(m._RenderGroup);
    };
    d["NewCamera"] = [&w](msgr::MessagePtr* p) {
        if (w)
            *P<msgr::MsgNewCamera>(p)._Id = 17;
        return std::string();
    };
    d["DeleteCamera"] = [](msgr::MessagePtr* p) { return Num(P<msgr::MsgDeleteCamera>(p)._Camera); };
    d["CameraRecalc"] = [](msgr::MessagePtr* p) { return Num(P<msgr::MsgCameraRecalc>(p)._Camera); };
    d["CameraSetFrom"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgCameraSetFrom>(p);
        // Reads four floats starting at x. This relies on x, y, z and w being stored one after
        // another in that order.
        return Num(m._Camera) + " " + Floats(&m._From.x, 4);
    };
    d["CameraSetTo"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgCameraSetTo>(p);
        return Num(m._Camera) + " " + Floats(&m._To.x, 4);
    };
    d["CameraSetRotation"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgCameraSetRotation>(p);
        return Num(m._Camera) + " " + Num(m._Rotation);
    };
    d["CameraGetRotation"] = [&w](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgCameraGetRotation>(p);
        // 33.5 is exact in a float, so it comes back as "33.5" with no rounding digits.
        if (w)
            *m._Rotation = 33.5f;
        return Num(m._Camera);
    };
    d["CameraGetFrom"] = [&w](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgCameraGetFrom>(p);
        // The contents are captured before writing, so the record shows what the library put into
        // the out-array before sending; the cases expect all zeros.
        std::string before = Floats(m._From, 4);
        if (w)
            for (int i = 0; i < 4; ++i)
                m._From[i] = static_cast<float>(i + 1);
        return Num(m._Camera) + " into " + before;
    };
    d["CameraGetTo"] = [&w](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgCameraGetTo>(p);
        std::string before = Floats(m._To, 4);
        if (w)
            for (int i = 0; i < 4; ++i)
                m._To[i] = static_cast<float>(i + 5);
        return Num(m._Camera) + " into " + before;
    };
    d["CameraGetCameraMatrix"] = [&w](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgCameraGetCameraMatrix>(p);
        if (w)
            for (int i = 0; i < 16; ++i)
                m._Matrix[i] = static_cast<float>(i);
        return Num(m._Camera);
    };
    d["SetDrawFps"] = [](msgr::MessagePtr* p) { return Yes(P<msgr::MsgSetDrawFps>(p)._Show); };
    d["SetDrawProfiler"] = [](msgr::MessagePtr* p) { return Yes(P<msgr::MsgSetDrawProfiler>(p)._Show); };
    // This is the only describer that never calls P: the case table expects "null", so this signal
    // arrives with no message pointer.
    d["ShowTextureDebugger"] = [](msgr::MessagePtr* p) { return std::string(p ? "with payload" : "null"); };
    d["NewRendertarget"] = [&w](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgNewRendertarget>(p);
        if (w)
            *m._Id = 18;
        // _SharedDepth prints as -1 when the script gave NewRendertargetEnd no third argument.
        std::string s = Num(m._Width) + "x" + Num(m._Height) + " share " + Num(m._SharedDepth);
        // _Targets is dereferenced without a check, so this describer needs a non-null list. Each
        // target prints as {kind, format in hex, shared texture id}, in the order
        // RendertargetAddTarget added them.
        for (const msgr::TargetRequest& t : *m._Targets)
            s += " {" + Num(t._Kind) + "," + Hex(t._Format) + "," + Num(t._SharedTextureId) + "}";
        return s;
    };
    d["DeleteRendertarget"] = [](msgr::MessagePtr* p) { return Num(P<msgr::MsgDeleteRendertarget>(p)._Rendertarget); };
    d["RendertargetGetError"] = [&w](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgRendertargetGetError>(p);
        // Only id 99 gets an error text. Any other id leaves the out-value untouched, and the
        // script sees that as nil.
        if (w && m._Rendertarget == 99)
            *m._Error = "Fehler";
        return Num(m._Rendertarget);
    };
    d["RendertargetGetDepthTexture"] = [&w](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgRendertargetGetDepthTexture>(p);
        if (w)
            *m._Texture = 19;
        return Num(m._Rendertarget);
    };
    d["RendertargetGetColorTexture"] = [&w](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgRendertargetGetColorTexture>(p);
        if (w)
            *m._Texture = 20 + m._Index;
        return Num(m._Rendertarget) + " index " + Num(m._Index);
    };
    d["RendertargetPresetTargets"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgRendertargetPresetTargets>(p);
        std::string s = Num(m._Rendertarget) + " targets";
        // Unlike in NewRendertarget, the targets here are a plain list of integers, printed in the
        // order the script passed them.
        for (int t : m._Targets)
            s += " " + Num(t);
        return s;
    };
    d["RendertargetSetClear"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgRendertargetSetClear>(p);
        // Each flag is printed by name, so the cases can tell which script argument landed in
        // which field, including the ones the script left out.
        return Num(m._Rendertarget) + " colour " + Yes(m._ClearColor) + " depth " + Yes(m._ClearDepth) +
               " stencil " + Yes(m._ClearStencil);
    };
    d["SetMainRendertarget"] = [](msgr::MessagePtr* p) { return Num(P<msgr::MsgSetMainRendertarget>(p)._Rendertarget); };
    d["SetPostProcessingRendertarget1"] = [](msgr::MessagePtr* p) {
        return Num(P<msgr::MsgSetPostProcessingRendertarget1>(p)._Rendertarget);
    };
    d["SetPostProcessingRendertarget2"] = [](msgr::MessagePtr* p) {
        return Num(P<msgr::MsgSetPostProcessingRendertarget2>(p)._Rendertarget);
    };
    d["RenderSliceSetActive"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgRenderSliceSetActive>(p);
        return Num(m._RenderSlice) + " " + Yes(m._Active);
    };
    d["RenderSliceSetPostProcessing"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgRenderSliceSetPostProcessing>(p);
        return Num(m._RenderSlice) + " " + Yes(m._PostProcessing);
    };
    d["AddRenderGroup"] = [&w](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgAddRenderGroup>(p);
        // The group id 21 is the number the later render-group cases pass back in.
        if (w)
            *m._Id = 21;
        return Num(m._RenderSlice);
    };
    d["RenderGroupSetRendertarget"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgRenderGroupSetRendertarget>(p);
        return Num(m._RenderGroup) + " target " + Num(m._Rendertarget);
    };
    d["RenderGroupSetDataHolding"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgRenderGroupSetDataHolding>(p);
        return Num(m._RenderGroup) + " " + Yes(m._DataHolding);
    };
    d["RenderGroupSetPostProcessingRendertarget"] = [](msgr::MessagePtr* p) {
        return Num(P<msgr::MsgRenderGroupSetPostProcessingRendertarget>(p)._RenderGroup);
    };
    d["RenderGroupAddRendertargetBinding"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgRenderGroupAddRendertargetBinding>(p);
        return Num(m._RenderGroup) + " index " + Num(m._TextureIndex) + " unit " + Num(m._TextureUnit);
    };
    d["RenderGroupSetClear"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgRenderGroupSetClear>(p);
        // Printed in the message's depth, colour, stencil order, so RenderGroupSetClearOrder shows
        // how the script's three booleans map onto the fields.
        return Num(m._RenderGroup) + " depth " + Yes(m._ClearDepth) + " colour " + Yes(m._ClearColor) +
               " stencil " + Yes(m._ClearStencil);
    };
    d["AddRenderCall"] = [&w](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgAddRenderCall>(p);
        // Writes 22, the id the render-call cases pass back in.
        if (w)
            *m._Id = 22;
        return Num(m._RenderGroup);
    };
    d["RenderCallSetVertexBuffer"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgRenderCallSetVertexBuffer>(p);
        return Num(m._RenderCall) + " " + Num(m._VertexBuffer);
    };
    d["RenderCallSetShader"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgRenderCallSetShader>(p);
        return Num(m._RenderCall) + " " + Num(m._Shader);
    };
    d["RenderCallSetStateObject"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgRenderCallSetStateObject>(p);
        return Num(m._RenderCall) + " " + Num(m._StateObject);
    };
    d["RenderCallAddTexture"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgRenderCallAddTexture>(p);
        return Num(m._RenderCall) + " texture " + Num(m._Texture) + " unit " + Num(m._TextureUnit);
    };
    d["GetScreenQuad"] = [&w](msgr::MessagePtr* p) {
        if (w)
            *P<msgr::MsgGetScreenQuad>(p)._VertexBuffer = 23;
        return std::string();
    };
    d["GetShaderConstant"] = [&w](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgGetShaderConstant>(p);
        // The override cases use this same number, 24, as their constant id.
        if (w)
            *m._Id = 24;
        return "'" + m._Name + "'";
    };
// Generates the fourteen override describers, one for each owner (Group or Call) and value type.
// FIELD names the owner's id field, and VALUE is an expression evaluated inside the lambda, where
// m is in scope.
#define NY_OVERRIDE(OWNER, FIELD, T, VALUE)                                                   \
    d["Render" #OWNER "Override" #T] = [](msgr::MessagePtr* p) {                              \
        auto& m = P<msgr::MsgRender##OWNER##Override##T>(p);                                  \
        return Num(m.FIELD) + " constant " + Num(m._Constant) + " value " + VALUE;           \
    };
    NY_OVERRIDE(Group, _RenderGroup, Int, Num(m._Value))
    NY_OVERRIDE(Group, _RenderGroup, Float, Num(m._Value))
    NY_OVERRIDE(Group, _RenderGroup, Vec2, Floats(&m._Value.x, 2))
    NY_OVERRIDE(Group, _RenderGroup, Vec3, Floats(&m._Value.x, 3))
    NY_OVERRIDE(Group, _RenderGroup, Vec4, Floats(&m._Value.x, 4))
    NY_OVERRIDE(Group, _RenderGroup, Mat3, Floats(m._Value.m, 9))
    NY_OVERRIDE(Group, _RenderGroup, Mat4, Floats(m._Value.m, 16))
    NY_OVERRIDE(Call, _RenderCall, Int, Num(m._Value))
    NY_OVERRIDE(Call, _RenderCall, Float, Num(m._Value))
    NY_OVERRIDE(Call, _RenderCall, Vec2, Floats(&m._Value.x, 2))
    NY_OVERRIDE(Call, _RenderCall, Vec3, Floats(&m._Value.x, 3))
    NY_OVERRIDE(Call, _RenderCall, Vec4, Floats(&m._Value.x, 4))
    NY_OVERRIDE(Call, _RenderCall, Mat3, Floats(m._Value.m, 9))
    NY_OVERRIDE(Call, _RenderCall, Mat4, Floats(m._Value.m, 16))
#undef NY_OVERRIDE
    // The shader library's messages.
    d["XmlShaderSetName"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgXmlShaderSetName>(p);
        return Num(m._XmlShader) + " '" + m._Name + "'";
    };
    d["XmlShaderAddSource"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgXmlShaderAddSource>(p);
        // The stage prints as a number so the cases can check what XmlShaderType 0 and 1 turn
        // into.
        return Num(m._XmlShader) + " " + Num(m._Stage) + " '" + m._Source + "'";
    };
    d["XmlShaderAddUniform"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgXmlShaderAddUniform>(p);
        // Both the constant name and the initial value are always printed. The cases show which
        // one keeps its preset ('' or -1) for each uniform kind.
        return Num(m._XmlShader) + " '" + m._Name + "' constant '" + m._Constant + "' init " + Num(m._InitialValue);
    };
    d["XmlShaderStringToAttributeBinding"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgXmlShaderStringToAttributeBinding>(p);
        // This throw ignores the write flag. It lets ShaderLibraryHandlerErrors check that
        // AddAttribute stops when the binding lookup fails, and because it happens before the slot
        // records anything, the lookup leaves no record either.
        if (m._Name == "pos")
            throw NyException("Invalid binding 'pos'", "renderer::XmlShader::StringToAttributeBinding");
        // Only "texcoord0" gets a binding; any other name keeps whatever the library preset.
        if (m._Name == "texcoord0")
            *m._Binding = 5;
        return Num(m._XmlShader) + " '" + m._Name + "'";
    };
    d["XmlShaderAddAttribute"] = [](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgXmlShaderAddAttribute>(p);
        // The binding prints so ShaderAddAttribute can show the 5 from the lookup arriving in the
        // attribute message.
        return Num(m._XmlShader) + " '" + m._Name + "' binding " + Num(m._Binding);
    };
}

// Connects the StandIns describers to the fixture's messager, so every script call in a test is
// recorded and answered. Sent() reads the record and empties it.
class RendererLibTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        // Each slot copies the name and the describer, so it does not point back into the map
        // entry. It still captures this in order to reach _StandIns.
        for (auto& entry : _StandIns.describe) {
            const std::string name = entry.first;
            auto describe = entry.second;
            _Connections.emplace_back(_Messager.GetSignal(name.c_str())->connect([this, name, describe](msgr::MessagePtr* p) {
                // An exception from a describer leaves the slot before push_back, so a throwing
                // handler leaves no record.
                std::string fields = describe(p);
                _StandIns.sent.push_back(fields.empty() ? name : name + " " + fields);
            }));
        }
    }
    // The connections are dropped first, before ScriptTest::TearDown runs, so no slot that
    // captures this is still connected during the base teardown.
    void TearDown() override {
        _Connections.clear();
        ScriptTest::TearDown();
    }

    // Joins the records with " | " and empties them, so each check sees only the messages sent
    // since the previous call. With no messages it returns an empty string.
    std::string Sent() {
        std::string s;
        for (const std::string& m : _StandIns.sent)
            s += (s.empty() ? "" : " | ") + m;
        _StandIns.sent.clear();
        return s;
    }

    // Declared before _Connections, so it is destroyed after the connections whose slots use it.
    StandIns _StandIns;
    std::vector<msgr::ScopedConnection> _Connections;
};

// A call, what the script gets back, and the messages sent.
struct SendCase {
    // Test-name suffix. gtest needs it to be unique and made only of letters, digits and
    // underscores.
    const char* _Name;
    // The Lua chunk that Results runs.
    const char* _Code;
    // The chunk's return values as Results joins them, for example "3 0" for two numbers, "nil"
    // for nil, or "" when nothing is returned.
    const char* _Results;
    // The expected Sent() text after the chunk has run.
    const char* _Sent;
};
// Name generator for INSTANTIATE_TEST_SUITE_P, so each instance is named after its case rather
// than numbered.
std::string SendCaseName(const ::testing::TestParamInfo<SendCase>& pInfo) { return pInfo.param._Name; }

class RendererLibSends : public RendererLibTest, public ::testing::WithParamInterface<SendCase> {};

// Results runs first, so Sent() then holds exactly the messages this chunk sent.
TEST_P(RendererLibSends, OneMessageWithItsFields) {
    const SendCase& c = GetParam();
    EXPECT_EQ(Results(c._Code), c._Results);
    EXPECT_EQ(Sent(), c._Sent);
}

// V lists a vector's components, M the elements of a matrix.
#define NY_V "local function V(v) return v.x .. ',' .. v.y .. ',' .. v.z .. ',' .. v.w end "
// Fill writes i + 0.5 into elements 0 to n-1, so a mat3 gets 0.5 to 8.5. The .5 keeps each value
// apart from its index, and the zero-based indexing matches how the camera-matrix case reads m[0].
#define NY_FILL "local function Fill(m, n) for i = 0, n - 1 do m[i] = i + 0.5 end return m end "

// Besides plain argument passing, the cases pin these behaviours. Numbers given as names become
// strings. Ids are truncated (3.9 sends 3) and numeric strings are converted ('7', '-3'). Ids
// beyond the int range arrive as about ±2.14748e+09. RendertargetSetClear sends true for any
// argument left out. Each CameraGetFrom returns its own vec4. The shader library reads the
// XmlShaderId and XmlShaderType globals.
const SendCase SendCases[] = {
    // capability queries take any arguments
    {"TestMrtSupport", "return renderer.TestMrtSupport(1, 'x')", "true", "TestMrtSupport"},
    {"GetShaderModel", "return renderer.GetShaderModel()", "3 0", "GetShaderModel"},
    // textures
    {"NewTexture2D", "return renderer.NewTexture2D('wall')", "11", "NewTexture2D 'wall'"},
    {"NewTexture2DNumberAsName", "return renderer.NewTexture2D(12.5)", "11", "NewTexture2D '12.5'"},
    {"DeleteTexture2DFraction", "renderer.DeleteTexture2D(3.9)", "", "DeleteTexture2D 3"},
    {"DeleteTexture2DNumericString", "renderer.DeleteTexture2D('7')", "", "DeleteTexture2D 7"},
    {"DeleteTexture2DHugeIdStaysInvalid", "renderer.DeleteTexture2D(2^32 + 5) renderer.DeleteTexture2D(-2^40)", "",
     "DeleteTexture2D 2.14748e+09 | DeleteTexture2D -2.14748e+09"},
    {"LoadTgaNoFlags", "renderer.LoadTga(2, 'a.tga')", "", "LoadTga 2 'a.tga' 0"},
    {"LoadTgaRepeatedFlags", "renderer.LoadTga(2, 'a.tga', 'LINEAR', 'CLAMP_S', 'LINEAR')", "", "LoadTga 2 'a.tga' 5"},
    {"LoadPngAllFlags", "renderer.LoadPng(4, 'b.png', 'NO_LOCAL_DATA', 'MIPMAPS', 'CLAMP_T', 'CLAMP_S', 'NEAREST', 'LINEAR')",
     "", "LoadPng 4 'b.png' 63"},
    {"LoadJpeg", "renderer.LoadJpeg(5, 'c.jpg', 'MIPMAPS')", "", "LoadJpeg 5 'c.jpg' 16"},
    // XML shaders
    {"NewXmlShaderFileOnly", "return renderer.NewXmlShader('shader/blur.xml')", "12",
     "NewXmlShader 'shader/blur.xml' ''"},
    {"NewXmlShaderWithCode", "return renderer.NewXmlShader('s.xml', 'Radius = 3')", "12",
     "NewXmlShader 's.xml' 'Radius = 3'"},
    {"DeleteXmlShader", "renderer.DeleteXmlShader(4)", "", "DeleteXmlShader 4"},
    {"XmlShaderUpload", "renderer.XmlShaderUpload(4)", "", "XmlShaderUpload 4"},
    {"XmlShaderGetShader", "return renderer.XmlShaderGetShader(4)", "13", "XmlShaderGetShader 4"},
    // state objects
    {"NewStateObject", "return renderer.NewStateObject()", "14", "NewStateObject"},
    {"DeleteStateObject", "renderer.DeleteStateObject(6)", "", "DeleteStateObject 6"},
    {"SetDepthTest", "renderer.StateObjectSetDepthTest(6, true)", "", "StateObjectSetDepthTest 6 true"},
    {"SetDepthWrite", "renderer.StateObjectSetDepthWrite(6, false)", "", "StateObjectSetDepthWrite 6 false"},
    {"SetColorWrite", "renderer.StateObjectSetColorWrite(6, false)", "", "StateObjectSetColorWrite 6 false"},
    {"SetStencilTest", "renderer.StateObjectSetStencilTest(6, true)", "", "StateObjectSetStencilTest 6 true"},
    {"SetBlending", "renderer.StateObjectSetBlending(6, true)", "", "StateObjectSetBlending 6 true"},
    {"SetDepthFunc", "renderer.StateObjectSetDepthFunc(6, 'GEQUAL')", "", "StateObjectSetDepthFunc 6 0x206"},
    {"SetStencilFunc", "renderer.StateObjectSetStencilFunc(6, 'NOTEQUAL', 1, 255)", "",
     "StateObjectSetStencilFunc 6 0x205 1 255"},
    {"SetStencilOp", "renderer.StateObjectSetStencilOp(6, 'KEEP', 'ZERO', 'INVERT')", "",
     "StateObjectSetStencilOp 6 0x1E00 0x0 0x150A"},
    {"SetStencilOpWraps", "renderer.StateObjectSetStencilOp(6, 'INCR_WRAP', 'DECR_WRAP', 'REPLACE')", "",
     "StateObjectSetStencilOp 6 0x8507 0x8508 0x1E01"},
    {"SetStencilMask", "renderer.StateObjectSetStencilMask(6, 15)", "", "StateObjectSetStencilMask 6 15"},
    {"SetBlendFunc", "renderer.StateObjectSetBlendFunc(6, 'SRC_ALPHA', 'ONE_MINUS_SRC_ALPHA')", "",
     "StateObjectSetBlendFunc 6 0x302 0x303"},
    {"SetCullFace", "renderer.StateObjectSetCullFace(6, 'FRONT')", "", "StateObjectSetCullFace 6 0x404"},
    // models
    {"NewModel", "return renderer.NewModel()", "15", "NewModel"},
    {"DeleteModel", "renderer.DeleteModel(8)", "", "DeleteModel 8"},
    {"ModelLoadFile", "renderer.ModelLoadFile(8, 'models/box.obj')", "", "ModelLoadFile 8 'models/box.obj'"},
    {"ModelSetShader", "renderer.ModelSetShader(8, 2)", "", "ModelSetShader 8 shader 2"},
    {"ModelResetTextures", "renderer.ModelResetTextures(8)", "", "ModelResetTextures 8"},
    {"ModelAddTextureUnitZero", "renderer.ModelAddTexture(8, 3, 0)", "", "ModelAddTexture 8 texture 3 unit 0"},
    {"ModelDraw", "return renderer.ModelDraw(8, 6, 9)", "16", "ModelDraw 8 state 6 group 9"},
    {"ModelDrawManualArgumentOrder", "return renderer.ModelDrawManual(8, 2, 6, 9)", "16",
     "ModelDrawManual 8 shader 2 state 6 group 9"},
    // cameras
    {"NewCamera", "return renderer.NewCamera()", "17", "NewCamera"},
    {"DeleteCamera", "renderer.DeleteCamera(1)", "", "DeleteCamera 1"},
    {"CameraRecalc", "renderer.CameraRecalc(1)", "", "CameraRecalc 1"},
    {"CameraSetFrom", "renderer.CameraSetFrom(1, vec4(1, 2, 3, 1))", "", "CameraSetFrom 1 1,2,3,1"},
    {"CameraSetTo", "renderer.CameraSetTo(1, vec4(0, 0, -1, 0.5))", "", "CameraSetTo 1 0,0,-1,0.5"},
    {"CameraSetRotation", "renderer.CameraSetRotation(1, 22.5)", "", "CameraSetRotation 1 22.5"},
    {"CameraGetRotation", "return renderer.CameraGetRotation(1)", "33.5", "CameraGetRotation 1"},
    {"CameraGetFromIsZeroedFirst", NY_V "local v = renderer.CameraGetFrom(1) return types.type(v), V(v)",
     "vec4 1,2,3,4", "CameraGetFrom 1 into 0,0,0,0"},
    {"CameraGetTo", NY_V "return V(renderer.CameraGetTo(2))", "5,6,7,8", "CameraGetTo 2 into 0,0,0,0"},
    {"CameraGetCameraMatrix", "local m = renderer.CameraGetCameraMatrix(1) return types.type(m), m[0], m[5], m[15]",
     "mat4 0 5 15", "CameraGetCameraMatrix 1"},
    {"CameraGetFromGivesDistinctValues",
     NY_V "local a = renderer.CameraGetFrom(1) local b = renderer.CameraGetFrom(1) a.x = 9 return V(a), V(b)",
     "9,2,3,4 1,2,3,4", "CameraGetFrom 1 into 0,0,0,0 | CameraGetFrom 1 into 0,0,0,0"},
    // overlays
    {"DrawFps", "renderer.DrawFps(false)", "", "SetDrawFps false"},
    {"DrawProfiler", "renderer.DrawProfiler(true)", "", "SetDrawProfiler true"},
    {"ShowTextureDebugger", "renderer.ShowTextureDebugger()", "", "ShowTextureDebugger null"},
    // render targets
    {"NewRendertarget",
     "renderer.NewRendertargetBegin() renderer.RendertargetAddTarget('COLOR_BUFFER', 'RGBA8') "
     "return renderer.NewRendertargetEnd(512, 256)",
     "18", "NewRendertarget 512x256 share -1 {2,0x8058,-1}"},
    {"NewRendertargetSharedTextures",
     "renderer.NewRendertargetBegin() renderer.RendertargetAddTarget('COLOR_BUFFER', 'RGBA16F', -1) "
     "renderer.RendertargetAddTarget('DEPTH_BUFFER_TEXTURE', 'DEPTH24', 7) "
     "renderer.RendertargetAddTarget('STENCIL_BUFFER', 'R') return renderer.NewRendertargetEnd(64, 32, 3)",
     "18", "NewRendertarget 64x32 share 3 {2,0x881A,-1} {3,0x81A6,7} {1,0x8229,-1}"},
    {"NewRendertargetTwiceInARow",
     "for i = 1, 2 do renderer.NewRendertargetBegin() renderer.RendertargetAddTarget('DEPTH_BUFFER', 'DEPTH') "
     "renderer.NewRendertargetEnd(i, i) end",
     "", "NewRendertarget 1x1 share -1 {0,0x1902,-1} | NewRendertarget 2x2 share -1 {0,0x1902,-1}"},
    {"DeleteRendertarget", "renderer.DeleteRendertarget(3)", "", "DeleteRendertarget 3"},
    {"RendertargetGetErrorNil", "return renderer.RendertargetGetError(3)", "nil", "RendertargetGetError 3"},
    {"RendertargetGetErrorText", "return renderer.RendertargetGetError(99)", "Fehler", "RendertargetGetError 99"},
    {"RendertargetGetDepthTexture", "return renderer.RendertargetGetDepthTexture(3)", "19",
     "RendertargetGetDepthTexture 3"},
    {"RendertargetGetColorTexture", "return renderer.RendertargetGetColorTexture(3, 1)", "21",
     "RendertargetGetColorTexture 3 index 1"},
    {"RendertargetPresetTargets", "renderer.RendertargetPresetTargets(3, 1, 0, 2)", "",
     "RendertargetPresetTargets 3 targets 1 0 2"},
    {"RendertargetSetClearColourOnly", "renderer.RendertargetSetClear(3, true)", "",
     "RendertargetSetClear 3 colour true depth true stencil true"},
    {"RendertargetSetClearOrder", "renderer.RendertargetSetClear(3, false, false) renderer.RendertargetSetClear(3, true, false, false)",
     "", "RendertargetSetClear 3 colour false depth false stencil true | RendertargetSetClear 3 colour true depth false stencil false"},
    {"SetMainRendertarget", "renderer.SetMainRendertarget(3)", "", "SetMainRendertarget 3"},
    {"SetPostProcessingRendertarget1", "renderer.SetPostProcessingRendertarget1(4)", "",
     "SetPostProcessingRendertarget1 4"},
    {"SetPostProcessingRendertarget2", "renderer.SetPostProcessingRendertarget2(5)", "",
     "SetPostProcessingRendertarget2 5"},
    // render graph
    {"RenderSliceSetActive", "renderer.RenderSliceSetActive(2, false)", "", "RenderSliceSetActive 2 false"},
    {"RenderSliceSetPostProcessing", "renderer.RenderSliceSetPostProcessing(1, true)", "",
     "RenderSliceSetPostProcessing 1 true"},
    {"AddRenderGroup", "return renderer.AddRenderGroup(0)", "21", "AddRenderGroup 0"},
    {"RenderGroupSetRendertarget", "renderer.RenderGroupSetRendertarget(21, 3)", "",
     "RenderGroupSetRendertarget 21 target 3"},
    {"RenderGroupSetDataHolding", "renderer.RenderGroupSetDataHolding(21, true)", "",
     "RenderGroupSetDataHolding 21 true"},
    {"RenderGroupSetPostProcessingRendertarget", "renderer.RenderGroupSetPostProcessingRendertarget(21)", "",
     "RenderGroupSetPostProcessingRendertarget 21"},
    {"RenderGroupAddRendertargetBindingDepth", "renderer.RenderGroupAddRendertargetBinding(21, -1, 2)", "",
     "RenderGroupAddRendertargetBinding 21 index -1 unit 2"},
    {"RenderGroupSetClearOrder", "renderer.RenderGroupSetClear(21, true, false, true)", "",
     "RenderGroupSetClear 21 depth true colour false stencil true"},
    {"AddRenderCall", "return renderer.AddRenderCall(21)", "22", "AddRenderCall 21"},
    {"RenderCallSetVertexBuffer", "renderer.RenderCallSetVertexBuffer(22, 23)", "", "RenderCallSetVertexBuffer 22 23"},
    {"RenderCallSetShader", "renderer.RenderCallSetShader(22, 2)", "", "RenderCallSetShader 22 2"},
    {"RenderCallSetStateObject", "renderer.RenderCallSetStateObject(22, 6)", "", "RenderCallSetStateObject 22 6"},
    {"RenderCallAddTexture", "renderer.RenderCallAddTexture(22, 11, 3)", "", "RenderCallAddTexture 22 texture 11 unit 3"},
    {"GetScreenQuad", "return renderer.GetScreenQuad()", "23", "GetScreenQuad"},
    {"GetShaderConstant", "return renderer.GetShaderConstant('ModelViewMatrix')", "24",
     "GetShaderConstant 'ModelViewMatrix'"},
    // overrides: the value is copied at the call
    {"RenderGroupOverrideInt", "renderer.RenderGroupOverrideInt(21, 24, 7.9)", "",
     "RenderGroupOverrideInt 21 constant 24 value 7"},
    {"RenderGroupOverrideFloat", "renderer.RenderGroupOverrideFloat(21, 24, 0.25)", "",
     "RenderGroupOverrideFloat 21 constant 24 value 0.25"},
    {"RenderGroupOverrideVec2", "renderer.RenderGroupOverrideVec2(21, 24, vec2(1, 2))", "",
     "RenderGroupOverrideVec2 21 constant 24 value 1,2"},
    {"RenderGroupOverrideVec3", "renderer.RenderGroupOverrideVec3(21, 24, vec3(1, 2, 3))", "",
     "RenderGroupOverrideVec3 21 constant 24 value 1,2,3"},
    {"RenderGroupOverrideVec4", "renderer.RenderGroupOverrideVec4(21, 24, vec4(1, 2, 3, 4))", "",
     "RenderGroupOverrideVec4 21 constant 24 value 1,2,3,4"},
    {"RenderGroupOverrideMat3", NY_FILL "renderer.RenderGroupOverrideMat3(21, 24, Fill(mat3(), 9))", "",
     "RenderGroupOverrideMat3 21 constant 24 value 0.5,1.5,2.5,3.5,4.5,5.5,6.5,7.5,8.5"},
    {"RenderGroupOverrideMat4LaterChangeLeavesIt",
     NY_FILL "local m = Fill(mat4(), 16) renderer.RenderGroupOverrideMat4(21, 24, m) m[0] = 99",
     "", "RenderGroupOverrideMat4 21 constant 24 value 0.5,1.5,2.5,3.5,4.5,5.5,6.5,7.5,8.5,9.5,10.5,11.5,12.5,13.5,14.5,15.5"},
    {"RenderCallOverrideInt", "renderer.RenderCallOverrideInt(22, 24, '-3')", "",
     "RenderCallOverrideInt 22 constant 24 value -3"},
    {"RenderCallOverrideFloat", "renderer.RenderCallOverrideFloat(22, 24, 1.5)", "",
     "RenderCallOverrideFloat 22 constant 24 value 1.5"},
    {"RenderCallOverrideVec2", "renderer.RenderCallOverrideVec2(22, 24, vec2(5, 6))", "",
     "RenderCallOverrideVec2 22 constant 24 value 5,6"},
    {"RenderCallOverrideVec3", "renderer.RenderCallOverrideVec3(22, 24, vec3(5, 6, 7))", "",
     "RenderCallOverrideVec3 22 constant 24 value 5,6,7"},
    {"RenderCallOverrideVec4", "renderer.RenderCallOverrideVec4(22, 24, vec4(5, 6, 7, 8))", "",
     "RenderCallOverrideVec4 22 constant 24 value 5,6,7,8"},
    {"RenderCallOverrideMat3", NY_FILL "renderer.RenderCallOverrideMat3(22, 24, Fill(mat3(), 9))", "",
     "RenderCallOverrideMat3 22 constant 24 value 0.5,1.5,2.5,3.5,4.5,5.5,6.5,7.5,8.5"},
    {"RenderCallOverrideMat4", NY_FILL "renderer.RenderCallOverrideMat4(22, 24, Fill(mat4(), 16))", "",
     "RenderCallOverrideMat4 22 constant 24 value 0.5,1.5,2.5,3.5,4.5,5.5,6.5,7.5,8.5,9.5,10.5,11.5,12.5,13.5,14.5,15.5"},
    // shader library, with the globals an XML shader load sets
    {"ShaderSetName", "XmlShaderId = 4 shader.SetName('Blur')", "", "XmlShaderSetName 4 'Blur'"},
    {"ShaderSetNameNumber", "XmlShaderId = '4' shader.SetName(5)", "", "XmlShaderSetName 4 '5'"},
    {"ShaderAddSourceVertex", "XmlShaderId = 4 XmlShaderType = 0 shader.AddSource('void main() {}')", "",
     "XmlShaderAddSource 4 35633 'void main() {}'"},
    {"ShaderAddSourceFragment", "XmlShaderId = 4 XmlShaderType = 1 shader.AddSource('x')", "",
     "XmlShaderAddSource 4 35632 'x'"},
    {"ShaderAddUniformInit", "XmlShaderId = 4 shader.AddUniform('tex', 'init', 0)", "",
     "XmlShaderAddUniform 4 'tex' constant '' init 0"},
    {"ShaderAddUniformConstant", "XmlShaderId = 4 shader.AddUniform('m', 'constant', 5)", "",
     "XmlShaderAddUniform 4 'm' constant '5' init -1"},
    {"ShaderAddAttribute", "XmlShaderId = 4 shader.AddAttribute('uv', 'texcoord0')", "",
     "XmlShaderStringToAttributeBinding 4 'texcoord0' | XmlShaderAddAttribute 4 'uv' binding 5"},
};

// Instantiates OneMessageWithItsFields once per SendCases entry, each instance named by
// SendCaseName.
INSTANTIATE_TEST_SUITE_P(Functions, RendererLibSends, ::testing::ValuesIn(SendCases), SendCaseName);

#undef NY_V
#undef NY_FILL

// What the script gets when no handler writes: -1 for ids, false, 0, zero vectors, nil.
TEST_F(RendererLibTest, PresetsWhenNoHandlerWrites) {
    // The handlers still run and record, but they leave every out-value untouched, so each result
    // is the preset the library put into the message before sending.
    _StandIns.write = false;
    // GetShaderModel returns two values, so the two calls produce three results.
    EXPECT_EQ(Results("return renderer.TestMrtSupport(), renderer.GetShaderModel()"), "false -1 -1");
    EXPECT_EQ(Results("return renderer.NewTexture2D('t'), renderer.NewXmlShader('x'), renderer.XmlShaderGetShader(1), "
                      "renderer.NewStateObject(), renderer.NewModel(), renderer.ModelDraw(1, 2, 3), "
                      "renderer.ModelDrawManual(1, 2, 3, 4), renderer.NewCamera()"),
              "-1 -1 -1 -1 -1 -1 -1 -1");
    // Camera values that no handler writes come back as zero, so .w and .x are both 0.
    EXPECT_EQ(Results("return renderer.CameraGetRotation(1), renderer.CameraGetFrom(1).w, renderer.CameraGetTo(1).x"),
              "0 0 0");
    // RendertargetGetError stays nil because no handler wrote a text.
    EXPECT_EQ(Results("renderer.NewRendertargetBegin() renderer.RendertargetAddTarget('COLOR_BUFFER', 'RGB8') "
                      "return renderer.NewRendertargetEnd(1, 1), renderer.RendertargetGetError(1), "
                      "renderer.RendertargetGetDepthTexture(1), renderer.RendertargetGetColorTexture(1, 0)"),
              "-1 nil -1 -1");
    EXPECT_EQ(Results("return renderer.AddRenderGroup(0), renderer.AddRenderCall(1), renderer.GetScreenQuad(), "
                      "renderer.GetShaderConstant('x')"),
              "-1 -1 -1 -1");
    // The list was closed by the successful send even though no handler answered.
    EXPECT_EQ(Results("renderer.NewRendertargetBegin()"), "");
}

// A handler's exception reaches the script as a Lua error in the function's format; an
// exception of another type keeps its text; the function returns nothing.
TEST_F(RendererLibTest, HandlerExceptionsBecomeLuaErrors) {
    // This throwing slot is connected alongside the StandIns slot for NewModel. c1 keeps it
    // connected until the end of the test.
    msgr::ScopedConnection c1 = _Messager.GetSignal("NewModel")->connect(
        [](msgr::MessagePtr*) { throw NyException("Kein Modell", "renderer::OpenGL::DoNewModel"); });
    // A NyException becomes "Exception: '<message>' in '<where>'" followed, for this function, by
    // " \n calling NewModel". The separator differs between functions, and each expectation pins
    // its own.
    EXPECT_EQ(Error("renderer.NewModel()"), "Exception: 'Kein Modell' in 'renderer::OpenGL::DoNewModel' \n calling NewModel");
    msgr::ScopedConnection c2 = _Messager.GetSignal("CameraRecalc")->connect(
        [](msgr::MessagePtr*) { throw std::runtime_error("out of camera memory"); });
    // A std::runtime_error reaches the script as its what() text alone, with no "calling" suffix.
    EXPECT_EQ(Error("renderer.CameraRecalc(1)"), "out of camera memory");
    msgr::ScopedConnection c3 = _Messager.GetSignal("RenderGroupSetClear")->connect(
        [](msgr::MessagePtr*) { throw NyException("Invalid RenderGroup-Id", "renderer::OpenGL::DoRenderGroupSetClear"); });
    // Here the location is joined to "calling" with no separator at all.
    EXPECT_EQ(Error("renderer.RenderGroupSetClear(1, true, true, true)"),
              "Exception: 'Invalid RenderGroup-Id' in 'renderer::OpenGL::DoRenderGroupSetClear'calling RenderGroupSetClear");
    // A text with a per cent sign is not taken as a format.
    msgr::ScopedConnection c4 = _Messager.GetSignal("ShowTextureDebugger")->connect(
        [](msgr::MessagePtr*) { throw NyException("100%s sure %d", "x"); });
    // Both %s and %d survive literally, so the text never goes through a printf-style formatter.
    EXPECT_EQ(Error("renderer.ShowTextureDebugger()"), "Exception: '100%s sure %d' in 'x' calling ShowTextureDebugger");
    // A closure whose handler raises leaves its value to the collector.
    msgr::ScopedConnection c5 = _Messager.GetSignal("CameraGetFrom")->connect(
        [](msgr::MessagePtr*) { throw NyException("Invalid Camera-Id", "renderer::OpenGL::DoCameraGetFrom"); });
    // pcall turns the error into ok = false plus the message. The collection straight afterwards
    // makes the collector deal with whatever the failed call allocated while the test is still
    // running.
    EXPECT_EQ(Results("local ok, e = pcall(renderer.CameraGetFrom, 5) collectgarbage() return ok, e"),
              "false Exception: 'Invalid Camera-Id' in 'renderer::OpenGL::DoCameraGetFrom' calling CameraGetFrom");
}

// ---- Render-target creation lists ----

TEST_F(RendererLibTest, CreationProtocol) {
    // Errors raised with no list open. Each LuaCase holds an unused name, the chunk and the
    // expected error.
    const LuaCase cases[] = {
        {"", "renderer.RendertargetAddTarget('COLOR_BUFFER', 'RGBA8')",
         "Rendertarget creation process is not active! Call NewRendertargetBegin first!"},
        {"", "renderer.NewRendertargetEnd(1, 1)", "Rendertarget creation process not active! Call NewRendertargetBegin first"},
        // a wrong count is reported before a missing list
        {"", "renderer.NewRendertargetEnd(1)", "wrong number of arguments calling NewRendertargetEnd"},
        // argument types before a missing list, a missing list before a wrong keyword
        {"", "renderer.RendertargetAddTarget('COLOR_BUFFER', {})", "Argument 1 and 2 have to be strings calling RendertargetAddTarget"},
        {"", "renderer.RendertargetAddTarget('color_buffer', 'RGBA8')",
         "Rendertarget creation process is not active! Call NewRendertargetBegin first!"},
    };
    // Streaming c._Code names the failing chunk in the test output.
    for (const LuaCase& c : cases)
        EXPECT_EQ(Error(c._Code), c._Expected) << c._Code;

    // ASSERT, because every check below needs this list to be open.
    ASSERT_EQ(Results("renderer.NewRendertargetBegin()"), "");
    // The second Begin fails and leaves the first list open.
    EXPECT_EQ(Error("renderer.NewRendertargetBegin()"), "previous rendertarget creation was not ended with NewRendertargetEnd");
    // Ending an empty list fails without closing it; the enum errors below could not appear
    // otherwise, since they come from inside an open list.
    EXPECT_EQ(Error("renderer.NewRendertargetEnd(8, 8)"),
              "No targets have been added to the Rendertarget. Call at least RendertargetAddTarget once");
    // The same lower-case keyword that gave "not active" outside a list now gives an enum error.
    // Keywords are case-sensitive and are checked only once a list exists.
    EXPECT_EQ(Error("renderer.RendertargetAddTarget('color_buffer', 'RGBA8')"),
              "Invalid enum 'color_buffer' for argument 1 calling RendertargetAddTarget");
    EXPECT_EQ(Error("renderer.RendertargetAddTarget('COLOR_BUFFER', 'rgba8')"),
              "Invalid enum 'rgba8' for argument 2 calling RendertargetAddTarget");
    EXPECT_EQ(Error("renderer.RendertargetAddTarget('COLOR_BUFFER', 'RGBA8', 'x')"),
              "Argument 3 has to be a number calling RendertargetAddTarget");
    // The list now holds one target, which the failed Ends below must not lose.
    ASSERT_EQ(Results("renderer.RendertargetAddTarget('COLOR_BUFFER', 'RGBA8')"), "");
    // Argument errors in End leave the list open and send nothing.
    EXPECT_EQ(Error("renderer.NewRendertargetEnd(8, 'x')"), "All arguments have to be numbers calling NewRendertargetEnd");
    EXPECT_EQ(Error("renderer.NewRendertargetEnd(8, 8, 'x')"), "Argument 3 has to be a number calling NewRendertargetEnd");
    // None of the failed calls above reached the messager.
    EXPECT_EQ(Sent(), "");

    // A failed send closes the list: a list the renderer refuses could otherwise never be
    // ended, and the state never make a target again.
    {
        // The connection lives only inside this block, so later sends reach the StandIns slot
        // alone.
        msgr::ScopedConnection fail = _Messager.GetSignal("NewRendertarget")->connect(
            [](msgr::MessagePtr*) { throw NyException("Invalid Rendertarget-Id", "renderer::OpenGL::DoNewRendertarget"); });
        // The StandIns slot still records this send; it is the "share 77" entry in the Sent()
        // check below.
        EXPECT_EQ(Error("renderer.NewRendertargetEnd(8, 8, 77)"),
                  "Exception: 'Invalid Rendertarget-Id' in 'renderer::OpenGL::DoNewRendertarget' \n calling NewRendertargetEnd");
    }
    // The refused send closed the list.
    EXPECT_EQ(Error("renderer.NewRendertargetEnd(8, 8)"),
              "Rendertarget creation process not active! Call NewRendertargetBegin first");
    // Two targets, sent in the order they were added.
    EXPECT_EQ(Results("renderer.NewRendertargetBegin() renderer.RendertargetAddTarget('COLOR_BUFFER', 'RGBA8') "
                      "renderer.RendertargetAddTarget('DEPTH_BUFFER', 'DEPTH16') return renderer.NewRendertargetEnd(8, 8)"),
              "18");
    EXPECT_EQ(Sent(), "NewRendertarget 8x8 share 77 {2,0x8058,-1} | NewRendertarget 8x8 share -1 {2,0x8058,-1} {0,0x81A5,-1}");
    // A successful End also closes the list, so Begin works again.
    EXPECT_EQ(Results("renderer.NewRendertargetBegin()"), "");
}

// Each Lua state has its own list; a state that closes with an open list takes it along.
TEST_F(RendererLibTest, ListsBelongToTheirState) {
    // A second Lua state with its own list. Run executes code in it through its raw lua_State.
    auto other = std::make_unique<lua::LuaState>(1);
    lua_State* L2 = other->_State;
    ASSERT_EQ(Results("renderer.NewRendertargetBegin() renderer.RendertargetAddTarget('COLOR_BUFFER', 'RGBA8')"), "");
    ASSERT_EQ(Run(L2, "renderer.NewRendertargetBegin() renderer.RendertargetAddTarget('COLOR_BUFFER', 'RGB8')"), "");
    // Adds to the first state's list while the second state's list is open; the two lists do not
    // mix.
    ASSERT_EQ(Results("renderer.RendertargetAddTarget('DEPTH_BUFFER', 'DEPTH24')"), "");
    // Ending in L2 sends only L2's single RGB8 target.
    EXPECT_EQ(Run(L2, "return renderer.NewRendertargetEnd(2, 2)"), "18");
    EXPECT_EQ(Results("return renderer.NewRendertargetEnd(1, 1)"), "18");
    // The sends appear in the order the Ends ran, each carrying only its own state's targets.
    EXPECT_EQ(Sent(), "NewRendertarget 2x2 share -1 {2,0x8051,-1} | NewRendertarget 1x1 share -1 {2,0x8058,-1} {0,0x81A6,-1}");

    // A list opened by a coroutine of the state is dropped with the state as well.
    ASSERT_EQ(Run(L2, "renderer.NewRendertargetBegin() "
                      "coroutine.wrap(function() renderer.NewRendertargetBegin() end)()"),
              "");
    {
        // The registry is static and shared by all states, so it is read under its mutex. Its two
        // entries are L2's main-thread list and its coroutine's list; the first state's list was
        // closed by its NewRendertargetEnd.
        std::lock_guard<std::mutex> lock(lua::RendererLib::_CreationListsMutex);
        // The coroutine's Begin did not fail with "previous rendertarget creation was not ended",
        // so a coroutine's list is kept apart from its state's main-thread list.
        EXPECT_EQ(lua::RendererLib::_CreationLists.size(), 2u);
    }
    // Closing the state drops both of its lists.
    other.reset();
    // This lock is held until the end of the test.
    std::lock_guard<std::mutex> lock(lua::RendererLib::_CreationListsMutex);
    EXPECT_TRUE(lua::RendererLib::_CreationLists.empty());
}

namespace {

// Counts the open creation lists across every state and coroutine in the process.
size_t OpenLists() {
    std::lock_guard<std::mutex> lock(lua::RendererLib::_CreationListsMutex);
    return lua::RendererLib::_CreationLists.size();
}

}  // namespace

// A coroutine that is dropped with its list open takes the list along once the collector
// has taken the coroutine; no later coroutine (which may be given the dead one's memory)
// finds it. A living coroutine keeps its list through any number of collections.
TEST_F(RendererLibTest, ListsDieWithTheirCoroutine) {
    // The collector runs only when asked to (a full collection sets it going again).
    ASSERT_EQ(Results("collectgarbage('stop') "
                      "function Collect() collectgarbage() collectgarbage() collectgarbage('stop') end"),
              "");
    // co is a local of the chunk, so it becomes unreachable once the chunk returns, while the list
    // it opened and filled before yielding stays open.
    ASSERT_EQ(Results("function Opened() renderer.NewRendertargetBegin() "
                      "renderer.RendertargetAddTarget('COLOR_BUFFER', 'RGBA8') coroutine.yield() end "
                      "local co = coroutine.create(Opened) assert(coroutine.resume(co))"),
              "");
    // ASSERT, because the collection check below means nothing without this open list.
    ASSERT_EQ(OpenLists(), 1u);
    // Collect runs two full cycles, so anything finalised in the first is freed in the second,
    // then stops the collector again.
    ASSERT_EQ(Results("Collect()"), "");
    // Zero shows the list went with its coroutine. The loop below collects every tenth coroutine
    // so new ones can be given freed memory, and counts any new coroutine that could add to or end
    // a list it never opened; it expects none.
    EXPECT_EQ(OpenLists(), 0u);

    // Fresh coroutines, each checked on a list that no one opened for it.
    EXPECT_EQ(Results("local found = 0 "
                      "for i = 1, 200 do "
                      "  local co = coroutine.create(function() "
                      "    local added = pcall(renderer.RendertargetAddTarget, 'DEPTH_BUFFER', 'DEPTH24') "
                      "    local ok, id = pcall(renderer.NewRendertargetEnd, 4, 4) "
                      "    return added or ok end) "
                      "  local _, sawList = coroutine.resume(co) "
                      "  if sawList then found = found + 1 end "
                      "  co = nil if i % 10 == 0 then Collect() end "
                      "end "
                      "return found"),
              "0");
    // A coroutine that never called Begin gets the not-active error. The "[string \"test\"]:1:"
    // prefix is the position Lua adds to an error raised in the test chunk.
    EXPECT_EQ(Results("return coroutine.resume(coroutine.create(function() "
                      "renderer.RendertargetAddTarget('COLOR_BUFFER', 'RGBA8') end))"),
              "false [string \"test\"]:1: Rendertarget creation process is not active! Call NewRendertargetBegin first!");
    // Nothing was sent: no End in the loop or in the check above found a list.
    EXPECT_EQ(Sent(), "");

    // A coroutine that lives keeps its list.
    ASSERT_EQ(Results("kept = coroutine.create(function() renderer.NewRendertargetBegin() coroutine.yield() "
                      "renderer.RendertargetAddTarget('COLOR_BUFFER', 'RGB8') return renderer.NewRendertargetEnd(3, 3) end) "
                      "assert(coroutine.resume(kept)) Collect()"),
              "");
    // kept is a global, so it survives Collect and its list stays open.
    EXPECT_EQ(OpenLists(), 1u);
    // Resuming adds a target and ends the list the coroutine opened before yielding, returning the
    // id 18 that the StandIns handler wrote.
    EXPECT_EQ(Results("return coroutine.resume(kept)"), "true 18");
    EXPECT_EQ(Sent(), "NewRendertarget 3x3 share -1 {2,0x8051,-1}");
    // A successful End removes the list from the registry.
    EXPECT_EQ(OpenLists(), 0u);

    // Lists of coroutines that end or die with an error go the same way.
    ASSERT_EQ(Results("for i = 1, 20 do "
                      "  coroutine.wrap(function() renderer.NewRendertargetBegin() end)() "
                      "  pcall(coroutine.wrap(function() renderer.NewRendertargetBegin() error('x') end)) "
                      "end"),
              "");
    // Each of the 20 rounds leaves two lists, one from a coroutine that returned and one from a
    // coroutine that raised. Ending a coroutine, normally or with an error, did not remove its
    // list.
    EXPECT_EQ(OpenLists(), 40u);
    ASSERT_EQ(Results("Collect()"), "");
    // Only the collection removed them.
    EXPECT_EQ(OpenLists(), 0u);
}

// States on several threads build their render targets at the same time.
TEST_F(RendererLibTest, ListsFromSeveralThreads) {
    // Drops the StandIns slots, which push_back into a vector without a lock and would be called
    // from several threads at once. The record slot below takes their place and guards its vector
    // with its own mutex.
    _Connections.clear();
    std::mutex sentMutex;
    std::vector<std::string> sent;
    // Records the width and each target's shared texture id. The text is built outside the lock,
    // and only the push_back is guarded.
    msgr::ScopedConnection record = _Messager.GetSignal("NewRendertarget")->connect([&](msgr::MessagePtr* p) {
        auto& m = P<msgr::MsgNewRendertarget>(p);
        std::string s = Num(m._Width);
        for (const msgr::TargetRequest& t : *m._Targets)
            s += " " + Num(t._SharedTextureId);
        std::lock_guard<std::mutex> lock(sentMutex);
        sent.push_back(s);
    });
    // 4 threads times 50 rounds gives the 200 sends expected below.
    const int threads = 4, rounds = 50;
    std::vector<std::thread> workers;
    std::vector<std::string> failures(threads);
    for (int t = 0; t < threads; ++t) {
        // Each thread owns its LuaState and writes only failures[t], which the main thread reads
        // only after join.
        workers.emplace_back([t, &failures] {
            lua::LuaState state(1);
            // Thread t uses t both as the width and as the shared id of its three targets, so a
            // target taken from another state's list would show a different digit in the record.
            const std::string code = "for r = 1, " + std::to_string(rounds) +
                                     " do renderer.NewRendertargetBegin() "
                                     "for i = 1, 3 do renderer.RendertargetAddTarget('COLOR_BUFFER', 'RGBA8', " +
                                     std::to_string(t) + ") end renderer.NewRendertargetEnd(" + std::to_string(t) +
                                     ", 1) end";
            failures[t] = Run(state._State, code);
        });
    }
    // Joining before reading failures or sent ensures no writer is still running.
    for (std::thread& w : workers)
        w.join();
    for (int t = 0; t < threads; ++t)
        EXPECT_EQ(failures[t], "") << t;
    // ASSERT, so the per-record loop below runs only when no send was lost or doubled.
    ASSERT_EQ(sent.size(), static_cast<size_t>(threads * rounds));
    for (const std::string& s : sent) {
        // Widths are 0 to 3, single digits, so the first character is the width; thread 2's record
        // must read "2 2 2 2".
        const std::string t = s.substr(0, 1);
        EXPECT_EQ(s, t + " " + t + " " + t + " " + t);
    }
}

// ---- shader library texts ----

class ShaderLibErrors : public RendererLibTest, public ::testing::WithParamInterface<LuaCase> {};

// Each case must fail before any message is sent.
TEST_P(ShaderLibErrors, RaisesTheTextAndSendsNothing) {
    EXPECT_EQ(Error(GetParam()._Code), GetParam()._Expected);
    EXPECT_EQ(Sent(), "");
}

// XmlShaderId must be a number: the numeric string '4' in the send cases is accepted, while 'x'
// counts as unset. XmlShaderType accepts only 0 and 1, and uniform kinds match case-sensitively.
// Argument counts are checked before the id, and AddUniform checks its argument types before the
// id and the id before the kind.
const LuaCase ShaderErrorCases[] = {
    {"SetNameCount", "shader.SetName()", "Wrong number of Arguments calling SetName. Expecting 1"},
    {"SetNameNoId", "shader.SetName('x')", "XmlShaderId has not been set"},
    {"SetNameIdNotANumber", "XmlShaderId = 'x' shader.SetName('x')", "XmlShaderId has not been set"},
    {"SetNameTable", "XmlShaderId = 1 shader.SetName({})", "Argument 1 has to be a string calling SetName"},
    {"AddSourceCount", "shader.AddSource('a', 'b')", "Wrong number of Arguments calling AddSource. Expecting 1"},
    {"AddSourceNoId", "XmlShaderType = 0 shader.AddSource('a')", "XmlShaderId has not been set"},
    {"AddSourceOutsideStage", "XmlShaderId = 1 shader.AddSource('a')",
     "Add source can only be called inside of a vertexshader or fragmentshader tag"},
    {"AddSourceStageTwo", "XmlShaderId = 1 XmlShaderType = 2 shader.AddSource('a')", "Unkown XmlSaderType value"},
    {"AddSourceStageNegative", "XmlShaderId = 1 XmlShaderType = -1 shader.AddSource('a')", "Unkown XmlSaderType value"},
    {"AddSourceNil", "XmlShaderId = 1 XmlShaderType = 0 shader.AddSource(nil)", "Argument 1 has to be a string calling AddSource"},
    {"AddUniformCount", "shader.AddUniform('a', 'init')", "Wrong number of arguments calling AddUniform. Expecting 3"},
    {"AddUniformArg1", "shader.AddUniform(true, 'init', 1)", "Argument 1 has to be a string calling AddUniform"},
    {"AddUniformArg2", "shader.AddUniform('a', nil, 1)", "Argument 2 has to be a stirng calling AddUniform"},
    {"AddUniformNoId", "shader.AddUniform('a', 'Init', 1)", "XmlShaderId has not been set"},
    {"AddUniformKind", "XmlShaderId = 1 shader.AddUniform('a', 'Init', 1)", "Unkown value of argument 2 for AddUniform"},
    {"AddUniformConstantNotString", "XmlShaderId = 1 shader.AddUniform('a', 'constant', {})",
     "Argument has to be a string with 'constant' calling AddUniform"},
    {"AddUniformInitNotNumber", "XmlShaderId = 1 shader.AddUniform('a', 'init', 'x')",
     "Argument has to be a number with 'init' calling AddUniform"},
    {"AddAttributeCount", "shader.AddAttribute('a')", "Wrong number of Arguments calling AddAttribute. Expecting 2"},
    {"AddAttributeNoId", "shader.AddAttribute('a', 'position')", "XmlShaderId has not been set"},
    {"AddAttributeBoolean", "XmlShaderId = 1 shader.AddAttribute('a', false)",
     "Argument 2 has to be a string calling AddAttribute"},
};

// CaseName comes from the fixture header and names each instance after the LuaCase's first field.
INSTANTIATE_TEST_SUITE_P(Shader, ShaderLibErrors, ::testing::ValuesIn(ShaderErrorCases), CaseName);

TEST_F(RendererLibTest, ShaderLibraryHandlerErrors) {
    // The binding's error stops the call before the attribute is sent.
    EXPECT_EQ(Error("XmlShaderId = 2 shader.AddAttribute('a', 'pos')"),
              "Exception: 'Invalid binding 'pos'' in 'renderer::XmlShader::StringToAttributeBinding' calling AddAttribute");
    // The throw came from the binding lookup before its slot recorded anything, and AddAttribute
    // was never sent, so the record stays empty.
    EXPECT_EQ(Sent(), "");
    // Connected alongside the StandIns slot for XmlShaderSetName. The shader library wraps the
    // exception in the same "Exception: ... calling <function>" form as the renderer library.
    msgr::ScopedConnection c = _Messager.GetSignal("XmlShaderSetName")->connect(
        [](msgr::MessagePtr*) { throw NyException("Invalid XmlShader-Id", "renderer::OpenGL::DoXmlShaderSetName"); });
    // The suffix names the script function SetName, not the message XmlShaderSetName.
    EXPECT_EQ(Error("XmlShaderId = 2 shader.SetName('a')"),
              "Exception: 'Invalid XmlShader-Id' in 'renderer::OpenGL::DoXmlShaderSetName' calling SetName");
}

TEST_F(RendererLibTest, ShaderLibraryBeforeInit) {
    // Clearing the static messager makes the shader library refuse the call with its own error;
    // the renderer library is then tested the same way.
    lua::ShaderLib::_Messager = nullptr;
    // The id is set, so the missing messager is the only reason left for the call to fail.
    EXPECT_EQ(Error("XmlShaderId = 1 shader.SetName('a')"), "the shader library has not been initialised");
    lua::RendererLib::_Messager = nullptr;
    EXPECT_EQ(Error("renderer.NewModel()"), "the renderer library has not been initialised");
    // Neither refused call reached a handler.
    EXPECT_EQ(Sent(), "");
}

}  // namespace
