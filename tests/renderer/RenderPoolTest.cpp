// Render pools after a burst: the pools keep every group and call they ever handed out, and a
// frame's reset empties only what that frame handed out. What a producer sets through a pointer
// kept from the burst on a group or call not handed out again is dropped at once.
#include <memory>

#include "RendererFixture.h"

using renderer::RenderCall;
using renderer::RenderGroup;
using renderer::RenderSlice;

namespace {

class RenderPoolTest : public QuadsTest {
protected:
    RenderSlice* Slice() { return gl->GetRenderSlice(0); }
    // Everything a producer can set on a group and on a call, through the pointers.
    void FillAll(RenderGroup* pGroup, RenderCall* pCall) {
        pGroup->SetClearColor(true);
        pGroup->SetClearDepth(true);
        pGroup->SetClearStencil(true);
        pGroup->SetDataHolding(true);
        pGroup->AddRendertargetBinding(0, 1);
        pGroup->SetPostProcessing();
        pGroup->SetRendertarget(nullptr);
        pGroup->SetLastPostProcessing();
        pGroup->Overrides().push_back(renderer::ShaderConstantOverride{color, {}});
        pCall->vertexBuffer = gl->GetScreenQuad();
        pCall->shader = shader;
        pCall->stateObject = noDepth.get();
        pCall->SetRange(0, 3);
        pCall->AddTexture(nullptr, 2);
        pCall->overrides.push_back(renderer::ShaderConstantOverride{color, {}});
    }
    static void ExpectEmpty(const RenderGroup* pGroup, const RenderCall* pCall) {
        EXPECT_FALSE(pGroup->HandedOut());
        EXPECT_EQ(0u, pGroup->UsedCalls());
        EXPECT_FALSE(pGroup->ClearColor() || pGroup->ClearDepth() || pGroup->ClearStencil() ||
                     pGroup->DataHolding() || pGroup->PostProcessing());
        EXPECT_TRUE(pGroup->RendertargetBindings().empty());
        EXPECT_TRUE(pGroup->Overrides().empty());
        EXPECT_EQ(nullptr, pGroup->Target());
        EXPECT_TRUE(pGroup->CurrentInit() == &RenderGroup::InitDefault);
        EXPECT_FALSE(pCall->HandedOut());
        EXPECT_TRUE(pCall->vertexBuffer == nullptr && pCall->shader == nullptr && pCall->stateObject == nullptr);
        EXPECT_FALSE(pCall->hasRange);
        EXPECT_TRUE(pCall->textures.empty() && pCall->textureUnits.empty() && pCall->overrides.empty());
    }

};

}  // namespace

// A burst of 1,000 groups of 10 calls, the first of them with 10,000, in a switched-off slice;
// then frames of 10 groups of 10 calls. Each of those frames resets 10 groups and 100 calls.
TEST_F(RenderPoolTest, AFrameAfterABurstResetsWhatItHandedOut) {
    Slice()->SetActive(false);
    for (unsigned g = 0; g < 1000; ++g) {
        RenderGroup* group = Slice()->AddRenderGroup();
        for (unsigned c = 0; c < (g == 0 ? 10000u : 10u); ++c)
            group->AddRenderCall();
    }
    Frame();
    EXPECT_EQ(1000u, Slice()->LastReset().groups);
    EXPECT_EQ(10000u + 999u * 10u, Slice()->LastReset().calls);
    Slice()->SetActive(true);

    // Kept from the burst: a group not handed out again, a call beyond what its group hands out.
    RenderGroup* keptGroup = Slice()->Group(500);
    RenderCall* keptCall = Slice()->Group(0)->Call(5000);
    for (int frame = 0; frame < 3; ++frame) {
        for (unsigned g = 0; g < 10; ++g) {
            RenderGroup* group = Slice()->AddRenderGroup();
            for (unsigned c = 0; c < 10; ++c)
                Quad(group, c == 9 && g == 9 ? Green : Red);
        }
        FillAll(keptGroup, keptCall);
        FillAll(keptGroup, keptGroup->AddRenderCall());
        ExpectEmpty(keptGroup, keptCall);
        ExpectEmpty(keptGroup, keptGroup->Call(0));
        Frame();
        EXPECT_EQ(Green, Pixel());
        EXPECT_EQ(10u, Slice()->LastReset().groups);
        EXPECT_EQ(100u, Slice()->LastReset().calls);
    }
}
