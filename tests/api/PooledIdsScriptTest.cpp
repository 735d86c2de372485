// Every message that reaches a pooled render group or call by id, sent by a script through an id
// kept from an earlier frame while the pool has not handed the object out in the current frame:
// it is accepted, and what it sets is dropped at once. The object holds nothing right after the
// message, nothing of it is drawn, the frame's reset empties only what the frame handed out, and
// the objects the message named may be deleted at once (under AddressSanitizer a late use of one
// shows as a use after free).
#include <string>

#include "GraphScriptFixture.h"

namespace {

using renderer::RenderCall;
using renderer::RenderGroup;

const Rgba Red{255, 0, 0, 255};

// G is a group not handed out, C its first call, K a call of the handed-out group F beyond the
// one call F hands out. Each snippet deletes what it made right after using it.
struct StaleCase {
    const char* _Name;
    const char* _Code;
};

const StaleCase StaleCases[] = {
    {"GroupSetClear", "renderer.RenderGroupSetClear(G, true, true, true)"},
    {"GroupSetRendertarget",
     "renderer.NewRendertargetBegin() renderer.RendertargetAddTarget('COLOR_BUFFER', 'RGBA8') "
     "local t = renderer.NewRendertargetEnd(4, 4) renderer.RenderGroupSetRendertarget(G, t) "
     "renderer.DeleteRendertarget(t)"},
    {"GroupSetDataHolding", "renderer.RenderGroupSetDataHolding(G, true)"},
    {"GroupSetPostProcessing", "renderer.RenderGroupSetPostProcessingRendertarget(G)"},
    {"GroupAddRendertargetBinding", "renderer.RenderGroupAddRendertargetBinding(G, 0, 1)"},
    {"GroupOverrides",
     "renderer.RenderGroupOverrideVec4(G, Light, vec4(0, 1, 0, 1)) renderer.RenderGroupOverrideFloat(G, Light, 1)"},
    {"AddRenderCall", "local c = renderer.AddRenderCall(G) assert(c == C and renderer.AddRenderCall(G) == C) "
                      "Colour(c, vec4(0, 1, 0, 1)) renderer.RenderCallSetVertexBuffer(c, renderer.GetScreenQuad()) "
                      "renderer.RenderCallSetShader(c, Shader)"},
    {"ModelDraw", "local m, t = Model() assert(renderer.ModelDraw(m, NoDepth, G) == C) "
                  "renderer.DeleteModel(m) renderer.DeleteTexture2D(t)"},
    {"ModelDrawManual", "local m, t = Model() assert(renderer.ModelDrawManual(m, Shader, NoDepth, G) == C) "
                        "renderer.DeleteModel(m) renderer.DeleteTexture2D(t)"},
    {"CallSetters",
     "for _, c in ipairs({C, K}) do "
     "local s, t = renderer.NewStateObject(), renderer.NewTexture2D('kept') "
     "local x = renderer.NewXmlShader('shader/blue.xml') renderer.XmlShaderUpload(x) "
     "renderer.RenderCallSetVertexBuffer(c, renderer.GetScreenQuad()) "
     "renderer.RenderCallSetShader(c, renderer.XmlShaderGetShader(x)) renderer.RenderCallSetStateObject(c, s) "
     "renderer.RenderCallAddTexture(c, t, 0) Colour(c, vec4(0, 1, 0, 1)) "
     "renderer.DeleteStateObject(s) renderer.DeleteTexture2D(t) renderer.DeleteXmlShader(x) end"},
};

class PooledIds : public GraphScriptTest {
protected:
    // Model() makes a model of the quad with a texture and returns both.
    void SetUp() override {
        SetUpScene("function Model() local m, t = renderer.NewModel(), renderer.NewTexture2D('model') "
                   "renderer.ModelLoadFile(m, 'quad.obj') renderer.ModelSetShader(m, Shader) "
                   "renderer.ModelAddTexture(m, t, 0) return m, t end");
    }
    int Id(const char* pName) { return std::stoi(Results(std::string("return ") + pName)); }
    void ExpectNothingHeld() {
        const RenderGroup* group = RenderGroup::Registry.Get(Id("G"));
        ASSERT_NE(group, nullptr);
        EXPECT_FALSE(group->HandedOut());
        EXPECT_EQ(group->UsedCalls(), 0u);
        EXPECT_FALSE(group->ClearColor() || group->ClearDepth() || group->ClearStencil() || group->DataHolding() ||
                     group->PostProcessing());
        EXPECT_TRUE(group->RendertargetBindings().empty());
        EXPECT_TRUE(group->Overrides().empty());
        EXPECT_EQ(group->Target(), nullptr);
        EXPECT_TRUE(group->CurrentInit() == &RenderGroup::InitDefault);
        for (const char* name : {"C", "K"}) {
            const RenderCall* call = RenderCall::Registry.Get(Id(name));
            ASSERT_NE(call, nullptr);
            EXPECT_FALSE(call->HandedOut()) << name;
            EXPECT_TRUE(call->vertexBuffer == nullptr && call->shader == nullptr && call->stateObject == nullptr)
                << name;
            EXPECT_TRUE(call->textures.empty() && call->overrides.empty()) << name;
        }
    }
};

}  // namespace

// One frame per message, all with the same kept ids; each frame draws only F's red call.
TEST_F(PooledIds, WhatIsSetThroughAnIdNotHandedOutIsDroppedAtOnce) {
    ASSERT_EQ(Results("F = renderer.AddRenderGroup(0) Draw(F) K = Draw(F) G = renderer.AddRenderGroup(0) C = Draw(G)"),
              "");
    Frame();
    for (const StaleCase& c : StaleCases) {
        SCOPED_TRACE(c._Name);
        ASSERT_EQ(Results(std::string("assert(renderer.AddRenderGroup(0) == F) Colour(Draw(F), vec4(1, 0, 0, 1)) ") +
                          c._Code),
                  "");
        ExpectNothingHeld();
        Frame();  // also the first after the objects of the last message were deleted
        EXPECT_EQ(Pixel(), Red);
        const renderer::RenderSlice::ResetCount reset = gl->GetRenderSlice(0)->LastReset();
        EXPECT_EQ(reset.groups, 1u);
        EXPECT_EQ(reset.calls, 1u);
        ExpectNothingHeld();
    }
    Frame();
}
