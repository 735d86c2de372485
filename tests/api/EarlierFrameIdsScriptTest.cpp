// Scripts that keep the id of a render group or call from an earlier frame and use it in a frame
// in which the pool has not handed the object out: what they set is never drawn later, and the
// objects they set on it may be deleted at once. Under AddressSanitizer any late use of such an
// object shows as a use after free.
#include <string>
#include <vector>

#include "GraphScriptFixture.h"

namespace {

using renderer::RenderCall;
using renderer::RenderGroup;

const Rgba Red{255, 0, 0, 255};

// One kind of object that a render call or group points to. The Lua code of each defines three
// functions: Make() returns a new object, Set(o, g, c) puts it on group g or call c, Del(o)
// deletes it by message.
struct ObjectKind {
    const char* _Name;
    const char* _Code;
};

const ObjectKind Kinds[] = {
    {"StateObject",
     "function Make() return renderer.NewStateObject() end "
     "function Set(o, g, c) renderer.RenderCallSetStateObject(c, o) end "
     "function Del(o) renderer.DeleteStateObject(o) end"},
    {"Shader",
     "function Make() local x = renderer.NewXmlShader('shader/blue.xml') renderer.XmlShaderUpload(x) return x end "
     "function Set(o, g, c) renderer.RenderCallSetShader(c, renderer.XmlShaderGetShader(o)) end "
     "function Del(o) renderer.DeleteXmlShader(o) end"},
    {"Texture",
     "function Make() return renderer.NewTexture2D('kept') end "
     "function Set(o, g, c) renderer.RenderCallAddTexture(c, o, 0) end "
     "function Del(o) renderer.DeleteTexture2D(o) end"},
    // The kinds below are set on the group: a script reaches them through a group id only.
    {"VertexBuffer",  // a model's mesh, which its draw puts on a new call of the group
     "function Make() local m = renderer.NewModel() renderer.ModelLoadFile(m, 'quad.obj') "
     "renderer.ModelSetShader(m, Shader) return m end "
     "function Set(o, g, c) renderer.ModelDraw(o, renderer.NewStateObject(), g) end "
     "function Del(o) renderer.DeleteModel(o) end"},
    {"Rendertarget",
     "function Make() renderer.NewRendertargetBegin() renderer.RendertargetAddTarget('COLOR_BUFFER', 'RGBA8') "
     "return renderer.NewRendertargetEnd(4, 4) end "
     "function Set(o, g, c) renderer.RenderGroupSetRendertarget(g, o) end "
     "function Del(o) renderer.DeleteRendertarget(o) end"},
};
const size_t CallKinds = 3;  // the first three are set on a call

std::string KindName(const ::testing::TestParamInfo<ObjectKind>& pInfo) { return pInfo.param._Name; }

class EarlierFrameIds : public GraphScriptTest, public ::testing::WithParamInterface<ObjectKind> {
protected:
    // The scene's Draw draws without depth test, so that a later quad covers an earlier one;
    // GroupColour(g, v) overrides the colour for a group.
    void SetUp() override {
        SetUpScene(std::string("function GroupColour(g, v) renderer.RenderGroupOverrideVec4(g, Light, v) end ") +
                   GetParam()._Code);
    }
    void Frames(int pCount) {
        for (int i = 0; i < pCount; ++i)
            Frame();
    }
    static void ExpectCallEmpty(const RenderCall* pCall) {
        ASSERT_NE(pCall, nullptr);
        EXPECT_EQ(pCall->vertexBuffer, nullptr);
        EXPECT_EQ(pCall->shader, nullptr);
        EXPECT_EQ(pCall->stateObject, nullptr);
        EXPECT_TRUE(pCall->textures.empty());
        EXPECT_TRUE(pCall->overrides.empty());
    }
};

class EarlierFrameCallIds : public EarlierFrameIds {};

}  // namespace

// A group kept from frame 1 is filled in frame 3, when slice 0 has no group in use, with an object
// deleted right after; in frame 5 the pool hands it out again, after the script has given it a
// call once more. Neither filling is drawn.
TEST_P(EarlierFrameIds, GroupNotHandedOutKeepsNothing) {
    ASSERT_EQ(Results("renderer.AddRenderGroup(0) G = renderer.AddRenderGroup(0)"), "");
    Frames(2);
    ASSERT_EQ(Results("local c = Draw(G) Colour(c, vec4(0, 1, 0, 1)) GroupColour(G, vec4(0, 1, 0, 1)) "
                      "renderer.RenderGroupSetClear(G, true, true, true) renderer.RenderGroupSetDataHolding(G, true) "
                      "local o = Make() Set(o, G, c) Del(o)"),
              "");
    Frames(2);
    const RenderGroup* group = RenderGroup::Registry.Get(std::stoi(Results("return G")));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->UsedCalls(), 0u);
    EXPECT_FALSE(group->ClearColor() || group->ClearDepth() || group->ClearStencil() || group->DataHolding());
    EXPECT_TRUE(group->Overrides().empty());
    EXPECT_EQ(group->Target(), nullptr);
    for (unsigned i = 0; group->Call(i); ++i)
        ExpectCallEmpty(group->Call(i));

    // Filled in the frame that hands it out, before that: not drawn either.
    ASSERT_EQ(Results("Colour(Draw(G), vec4(0, 1, 0, 1)) "
                      "local g = renderer.AddRenderGroup(0) GroupColour(g, vec4(1, 0, 0, 1)) Draw(g) "
                      "return renderer.AddRenderGroup(0) == G"),
              "true");
    Frame();
    EXPECT_EQ(Pixel(), Red);
    Frames(2);
}

// A group in use hands out only the first of its two calls; the second, kept from frame 1, is
// filled in frame 3, and coloured again in frame 5 before the group hands it out.
TEST_P(EarlierFrameCallIds, CallNotHandedOutKeepsNothing) {
    ASSERT_EQ(Results("G = renderer.AddRenderGroup(0) Draw(G) C = Draw(G)"), "");
    Frames(2);
    ASSERT_EQ(Results("local g = renderer.AddRenderGroup(0) Draw(g) "
                      "Colour(C, vec4(0, 1, 0, 1)) local o = Make() Set(o, nil, C) Del(o) return g == G"),
              "true");
    Frames(2);
    ExpectCallEmpty(RenderCall::Registry.Get(std::stoi(Results("return C"))));

    ASSERT_EQ(Results("Colour(C, vec4(0, 1, 0, 1)) local g = renderer.AddRenderGroup(0) GroupColour(g, vec4(1, 0, 0, 1)) "
                      "Draw(g) return Draw(g) == C"),
              "true");
    Frame();
    EXPECT_EQ(Pixel(), Red);  // the call's own green override would win over the group's red
    Frames(2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EarlierFrameIds, ::testing::ValuesIn(Kinds), KindName);
INSTANTIATE_TEST_SUITE_P(Kinds, EarlierFrameCallIds, ::testing::ValuesIn(Kinds, Kinds + CallKinds), KindName);
