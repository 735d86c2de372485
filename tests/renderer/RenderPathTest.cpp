// From a render call to pixels: constants bound to globals, overrides, derived matrices.
#include <cstring>

#include "RendererFixture.h"
#include "core/Math.h"
#include "core/messages/RenderGraphMessages.h"

using renderer::RenderCall;
using renderer::RenderGroup;
using renderer::Shader;

// The shader's colour uniform is bound to the TextureColor0 global, which is set to opaque blue;
// blue at both opposite corners as well as the default pixel shows that the screen quad fills the
// whole window.
TEST_F(RendererTest, CallDrawsScreenQuadInTheColourOfItsGlobal) {
    Shader* shader = MakeColorShader("Flat", "TextureColor0");
    SetGlobalVec4("TextureColor0", 0, 0, 1, 1);
    AddQuadCall(AddGroup(0), shader);
    Frame();
    EXPECT_EQ(Blue, Pixel());
    EXPECT_EQ(Blue, Pixel(0, 0));
    EXPECT_EQ(Blue, Pixel(Size - 1, Size - 1));
}

// With no group or call added, nothing is drawn over the window, so it reads back black.
TEST_F(RendererTest, FrameWithoutCallsLeavesTheClearedWindow) {
    Frame();
    EXPECT_EQ(Black, Pixel());
}

TEST_F(RendererTest, CallOverrideHoldsForThatFrameOnly) {
    Shader* shader = MakeColorShader("Flat", "TextureColor0");
    SetGlobalVec4("TextureColor0", 0, 0, 1, 1);
    // The override message names the constant by its renderer id, not by its name.
    int constantId = gl->GetShaderConstant("TextureColor0")->_Id;

    // Both ids start at -1; each Add message writes the id it hands out through its _Id pointer
    // before Send returns, so the next message can use it at once.
    int group = -1, call = -1;
    auto* addGroup = new msgr::MsgAddRenderGroup;
    addGroup->_RenderSlice = 0;
    addGroup->_Id = &group;
    Send("AddRenderGroup", addGroup);
    auto* addCall = new msgr::MsgAddRenderCall;
    addCall->_RenderGroup = group;
    addCall->_Id = &call;
    Send("AddRenderCall", addCall);
    auto* setVb = new msgr::MsgRenderCallSetVertexBuffer;
    setVb->_RenderCall = call;
    setVb->_VertexBuffer = gl->GetScreenQuad()->_Id;
    Send("RenderCallSetVertexBuffer", setVb);
    auto* setShader = new msgr::MsgRenderCallSetShader;
    setShader->_RenderCall = call;
    setShader->_Shader = shader->_Id;
    Send("RenderCallSetShader", setShader);
    // Red for this call only, while the TextureColor0 global itself stays blue.
    auto* over = new msgr::MsgRenderCallOverrideVec4;
    over->_RenderCall = call;
    over->_Constant = constantId;
    over->_Value = Vec4(1, 0, 0, 1);
    Send("RenderCallOverrideVec4", over);
    Frame();
    EXPECT_EQ(Red, Pixel());

    // Next frame: the same call id again, without the override: the global's colour.
    int again = -1, againCall = -1;
    // After the frame's reset the pools hand out the same group and call ids again, as the two
    // EXPECT_EQ checks confirm.
    addGroup = new msgr::MsgAddRenderGroup;
    addGroup->_RenderSlice = 0;
    addGroup->_Id = &again;
    Send("AddRenderGroup", addGroup);
    EXPECT_EQ(group, again);
    addCall = new msgr::MsgAddRenderCall;
    addCall->_RenderGroup = again;
    addCall->_Id = &againCall;
    Send("AddRenderCall", addCall);
    EXPECT_EQ(call, againCall);
    // The reused call comes back with no shader and no overrides, so the red override did not
    // outlive its frame; the vertex buffer and shader are then set directly on the pointer.
    RenderCall* pooled = renderer::RenderCall::Registry.Get(againCall);
    ASSERT_NE(nullptr, pooled);
    EXPECT_EQ(nullptr, pooled->shader);
    EXPECT_TRUE(pooled->overrides.empty());
    pooled->vertexBuffer = gl->GetScreenQuad();
    pooled->shader = shader;
    Frame();
    EXPECT_EQ(Blue, Pixel());
}

TEST_F(RendererTest, GroupOverrideHoldsForEveryCallEvenAfterACallLiftsItsOwn) {
    Shader* shader = MakeColorShader("Flat", "TextureColor0");
    SetGlobalVec4("TextureColor0", 0, 0, 1, 1);
    renderer::ShaderConstant* color = gl->GetShaderConstant("TextureColor0");
    const float green[4] = {0, 1, 0, 1};
    const float red[4] = {1, 0, 0, 1};

    // Three calls drawing into three horizontal strips of the window.
    RenderGroup* group = AddGroup(0);
    // The group's green override applies to each of the group's calls unless a call overrides the
    // same constant itself.
    renderer::ShaderConstantOverride groupOverride{color, {}};
    std::memcpy(groupOverride.value, green, sizeof(green));
    group->Overrides().push_back(groupOverride);
    renderer::VertexBuffer strips({{renderer::VertexBuffer::position, 3}}, GL_QUADS, GL_UNSIGNED_SHORT, false);
    for (int s = 0; s < 3; ++s) {
        // Strip s spans y from -1 + s * 2/3 upwards by 2/3, so strip 0 covers [-1, -1/3], strip 1
        // covers [-1/3, 1/3] and strip 2 covers [1/3, 1], all at depth 0.5.
        const float y0 = -1.0f + s * (2.0f / 3.0f), y1 = y0 + 2.0f / 3.0f;
        const float quad[4][3] = {{-1, y0, 0.5f}, {1, y0, 0.5f}, {1, y1, 0.5f}, {-1, y1, 0.5f}};
        for (const auto& v : quad)
            strips.AddVec3(v);
    }
    strips.Upload();
    for (int s = 0; s < 3; ++s) {
        RenderCall* call = group->AddRenderCall();
        call->vertexBuffer = &strips;
        call->shader = shader;
        // Each call draws only its own strip's four vertices; only the middle strip, s == 1, adds
        // a red override of its own.
        call->SetRange(s * 4, 4);
        if (s == 1) {
            renderer::ShaderConstantOverride own{color, {}};
            std::memcpy(own.value, red, sizeof(red));
            call->overrides.push_back(own);
        }
    }
    Frame();
    // Row 2 lies in the bottom strip and row Size - 3 in the top one; both are green, so the group
    // override is back in force for the call after the one that lifted its red override.
    EXPECT_EQ(Green, Pixel(Size / 2, 2));
    EXPECT_EQ(Red, Pixel(Size / 2, Size / 2));
    EXPECT_EQ(Green, Pixel(Size / 2, Size - 3));
    // After the frame the constant is no longer marked as overridden.
    EXPECT_FALSE(color->_Overridden);
}

TEST_F(RendererTest, ModelViewAndNormalMatrixFollowTheirParents) {
    Shader* shader = MakeColorShader("Transformed", "TextureColor0", "ModelViewMatrix");
    SetGlobalVec4("TextureColor0", 1, 1, 1, 1);
    // View: scale x and y by 0.5. Model (overridden in the call): move right by 0.5.
    Mat4 view = Mat4Identity();
    // Elements 0 and 5 are the x and y scales; element 12 of the model matrix is the x
    // translation, set to 1.
    view[0] = 0.5f;
    view[5] = 0.5f;
    std::memcpy(GlobalFloats("ViewMatrix"), view.m, sizeof(view.m));
    Mat4 model = Mat4Identity();
    model[12] = 1.0f;

    RenderCall* call = AddQuadCall(AddGroup(0), shader);
    renderer::ShaderConstantOverride over{gl->GetShaderConstant("ModelMatrix"), {}};
    std::memcpy(over.value, model.m, sizeof(model.m));
    call->overrides.push_back(over);
    Frame();

    // view * model: x in [0, 1] after moving by 1 and scaling by 0.5; y in [-0.5, 0.5].
    const Mat4 expected = Mat4Multiply(model, view);
    const float* mv = GlobalFloats("ModelViewMatrix");
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(expected[i], mv[i]) << i;
    // The model's x translation of 1 becomes 0.5 after the view's scale of 0.5.
    EXPECT_FLOAT_EQ(0.5f, mv[12]);
    const Mat3 normal = ComputeNormalMatrix(expected);
    const float* nm = GlobalFloats("NormalMatrix");
    for (int i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(normal[i], nm[i]) << i;
    // shade = nm[0][0] = 2 (inverse of the 0.5 scale), so the white stays white.
    EXPECT_EQ((Rgba{255, 255, 255, 255}), Pixel(Size * 3 / 4, Size / 2));
    // The quad lands on x in [0, 1] and y in [-0.5, 0.5], which is the right half of the window
    // and its middle rows; a quarter of the way across, or row 2 near the bottom, lies outside it
    // and stays black.
    EXPECT_EQ(Black, Pixel(Size / 4, Size / 2));
    EXPECT_EQ(Black, Pixel(Size * 3 / 4, 2));
    // The override is lifted: the global ModelMatrix is untouched.
    EXPECT_FLOAT_EQ(0.0f, GlobalFloats("ModelMatrix")[12]);
}

// The same shader draws in both frames, and the second frame shows the new global colour, so the
// shader does not keep the value it used in the first frame.
TEST_F(RendererTest, ShaderCurrentAcrossFramesSeesChangedGlobal) {
    Shader* shader = MakeColorShader("Flat", "TextureColor0");
    SetGlobalVec4("TextureColor0", 1, 0, 0, 1);
    AddQuadCall(AddGroup(0), shader);
    Frame();
    EXPECT_EQ(Red, Pixel());
    SetGlobalVec4("TextureColor0", 0, 1, 0, 1);
    AddQuadCall(AddGroup(0), shader);
    Frame();
    EXPECT_EQ(Green, Pixel());
}
