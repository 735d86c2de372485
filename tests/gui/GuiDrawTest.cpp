// The GUI's layers: the render groups and calls that Work builds, the vertex buffers it
// queues, and the pixels that reach the window over a scene.
#include <string>
#include <vector>

#include "GuiFixture.h"
#include "renderer/RenderCall.h"
#include "renderer/RenderGroup.h"
#include "renderer/RenderSlice.h"
#include "renderer/resources/VertexBuffer.h"
#include "renderer/resources/XmlShader.h"

namespace {

using renderer::RenderCall;
using renderer::RenderGroup;

class GuiDrawTest : public GuiTest {
protected:
    Probe* Top(const std::string& pName, int pX, int pY) {
        Probe* p = new Probe(gui.get(), nullptr, pName);
        p->_X = pX;
        p->_Y = pY;
        gui->AddTopLevel(p);
        return p;
    }
    // The plain white piece of the shipped style file, placed at (x, y) relative to the
    // element, drawn w x h.
    static std::pair<renderer::StyleRect, Vec4> White(renderer::Gui* pGui, int pX, int pY, int pW, int pH, Vec4 pColor) {
        renderer::StyleRect r = pGui->GetElementStyle(2)->Fill;
        r.x = pX;
        r.y = pY;
        r.width = pW;
        r.height = pH;
        return {r, pColor};
    }
    static Probe::Text Text(int pX, int pY, const std::wstring& pText, float r = 1, float g = 1, float b = 0) {
        Probe::Text t;
        t.x = pX;
        t.y = pY;
        t.rgba[0] = r;
        t.rgba[1] = g;
        t.rgba[2] = b;
        t.rgba[3] = 1;
        t.text = pText;
        t.font = renderer::Font::GetFont("Arial12")->_Id;
        return t;
    }
    renderer::RenderSlice* Slice() { return gl->GetRenderSlice(3); }
    RenderCall* CallOf(unsigned pGroup, unsigned pCall) {
        RenderGroup* g = Slice()->Group(pGroup);
        return pCall < g->UsedCalls() ? g->Call(pCall) : nullptr;
    }
    bool Queued(renderer::VertexBuffer* pBuffer) {
        return std::find(gl->QueuedUploads().begin(), gl->QueuedUploads().end(), pBuffer) !=
               gl->QueuedUploads().end();
    }
    void ExpectCopyCall(unsigned pGroup) {
        RenderGroup* g = Slice()->Group(pGroup);
        EXPECT_TRUE(g->PostProcessing());
        ASSERT_EQ(1u, g->RendertargetBindings().size());
        EXPECT_EQ(0, g->RendertargetBindings()[0].textureIndex);
        EXPECT_EQ(1, g->RendertargetBindings()[0].textureUnit);
        RenderCall* copy = CallOf(pGroup, 0);
        ASSERT_NE(nullptr, copy);
        EXPECT_EQ(gl->GetScreenQuad(), copy->vertexBuffer);
        EXPECT_EQ(gui->GetDrawResources().screenfillShader, copy->shader);
        EXPECT_EQ(gui->GetDrawResources().screenfillState, copy->stateObject);
        EXPECT_TRUE(copy->textures.empty());
    }
    // Builds the frame's groups without drawing them, with the main render target that a
    // script showing the GUI sets (unless pWithTargets is false).
    void Build(bool pWithTargets = true) {
        if (pWithTargets && !gl->GetMainRendertarget())
            MakeTargets();
        SetActive(true);
        gui->Work(0);
    }
    void TearDown() override {
        // Groups built without a renderer frame go back to their pools.
        for (renderer::RenderSlice* s : gl ? gl->RenderSlices() : std::vector<renderer::RenderSlice*>())
            s->Reset();
        if (gl)
            gl->ClearUploadQueue();
        GuiTest::TearDown();
    }
};

TEST_F(GuiDrawTest, WithNothingToDrawTheSliceOnlyCopies) {
    Probe* hidden = Top("hidden", 0, 0);
    hidden->quads.push_back(White(gui.get(), 0, 0, 5, 5, Vec4(1, 1, 1, 1)));
    hidden->_Active = false;
    Probe* child = new Probe(gui.get(), hidden, "child");
    child->quads.push_back(White(gui.get(), 0, 0, 5, 5, Vec4(1, 1, 1, 1)));
    hidden->AddChild(child);
    Build();
    ASSERT_EQ(1u, Slice()->UsedGroups());
    EXPECT_EQ(1u, Slice()->Group(0)->UsedCalls());
    ExpectCopyCall(0);
    EXPECT_TRUE(gui->Queued().layers.empty());
    EXPECT_FALSE(Queued(gui->GetDrawResources().elementBuffer));
    EXPECT_FALSE(Queued(gui->GetDrawResources().textBuffer));
}

TEST_F(GuiDrawTest, EveryActiveTopLevelElementIsOneLayerFromTheBack) {
    Probe* back = Top("back", 1, 2);
    back->quads.push_back(White(gui.get(), 0, 0, 5, 5, Vec4(1, 0, 0, 1)));
    back->quads.push_back(White(gui.get(), 0, 0, 5, 5, Vec4(1, 0, 0, 1)));
    Probe* inner = new Probe(gui.get(), back, "inner");
    inner->_X = 10;
    inner->quads.push_back(White(gui.get(), 3, 4, 5, 5, Vec4(1, 0, 0, 1)));
    back->AddChild(inner);
    Probe* front = Top("front", 0, 0);
    front->quads.push_back(White(gui.get(), 0, 0, 5, 5, Vec4(0, 1, 0, 1)));
    Build();
    ASSERT_EQ(2u, Slice()->UsedGroups());
    ASSERT_EQ(2u, gui->Queued().layers.size());
    EXPECT_EQ(3, gui->Queued().layers[0]._QuadCount);
    EXPECT_EQ(1, gui->Queued().layers[1]._QuadCount);
    for (unsigned g = 0; g < 2; ++g) {
        ExpectCopyCall(g);
        EXPECT_EQ(2u, Slice()->Group(g)->UsedCalls());
    }
    RenderCall* backQuads = CallOf(0, 1);
    EXPECT_EQ(gui->GetDrawResources().elementBuffer, backQuads->vertexBuffer);
    EXPECT_EQ(gui->GetDrawResources().guiShader, backQuads->shader);
    EXPECT_EQ(gui->GetDrawResources().blendState, backQuads->stateObject);
    EXPECT_EQ(0, backQuads->rangeFirst);
    EXPECT_EQ(12, backQuads->rangeCount);
    ASSERT_EQ(1u, backQuads->textures.size());
    EXPECT_EQ(gui->GetDrawResources().atlas, backQuads->textures[0]);
    EXPECT_EQ(0, backQuads->textureUnits[0]);
    EXPECT_EQ(12, CallOf(1, 1)->rangeFirst);
    EXPECT_EQ(4, CallOf(1, 1)->rangeCount);
    // The child drew at its window position: the father's origin plus its own.
    EXPECT_EQ(1 + 10 + 3, gui->GetDrawResources().elementBuffer->_Data[8 * 8]);
    EXPECT_EQ(2 + 0 + 4, gui->GetDrawResources().elementBuffer->_Data[8 * 8 + 1]);
    EXPECT_TRUE(Queued(gui->GetDrawResources().elementBuffer));
    EXPECT_FALSE(Queued(gui->GetDrawResources().textBuffer));
}

TEST_F(GuiDrawTest, TextsAreCallsOfTheirOwnAfterTheQuads) {
    Probe* p = Top("p", 5, 6);
    p->texts.push_back(Text(1, 2, L"ab\nc", 0.5f, 0.25f, 1));
    p->texts.push_back(Text(0, 0, L""));
    p->texts.push_back(Text(0, 20, L"x"));
    Build();
    ASSERT_EQ(1u, Slice()->UsedGroups());
    ASSERT_EQ(4u, Slice()->Group(0)->UsedCalls());  // copy and three texts, no quad call
    ExpectCopyCall(0);
    RenderCall* first = CallOf(0, 1);
    EXPECT_EQ(gui->GetDrawResources().textBuffer, first->vertexBuffer);
    EXPECT_EQ(gui->GetDrawResources().fontShader, first->shader);
    EXPECT_EQ(gui->GetDrawResources().blendState, first->stateObject);
    EXPECT_EQ(0, first->rangeFirst);
    EXPECT_EQ(12, first->rangeCount);  // three glyphs: the line break adds none
    ASSERT_EQ(2u, first->overrides.size());
    EXPECT_EQ(gui->GetDrawResources().fontColor, first->overrides[0].constant);
    EXPECT_EQ(gui->GetDrawResources().pos2D, first->overrides[1].constant);
    float colour[4], position[2];
    std::memcpy(colour, first->overrides[0].value, sizeof(colour));
    std::memcpy(position, first->overrides[1].value, sizeof(position));
    EXPECT_EQ((std::vector<float>{0.5f, 0.25f, 1, 1}), std::vector<float>(colour, colour + 4));
    EXPECT_EQ((std::vector<float>{6, 8}), std::vector<float>(position, position + 2));
    ASSERT_EQ(1u, first->textures.size());
    EXPECT_EQ(renderer::Font::GetFont("Arial12")->_Texture, first->textures[0]);
    EXPECT_EQ(12, CallOf(0, 2)->rangeFirst);  // the empty text: no vertices
    EXPECT_EQ(0, CallOf(0, 2)->rangeCount);
    EXPECT_EQ(12, CallOf(0, 3)->rangeFirst);
    EXPECT_EQ(4, CallOf(0, 3)->rangeCount);
    EXPECT_FALSE(Queued(gui->GetDrawResources().elementBuffer));
    EXPECT_TRUE(Queued(gui->GetDrawResources().textBuffer));
    // A font id that names no font is refused, not followed.
    p->texts.push_back(Text(0, 0, L"y"));
    p->texts.back().font = -5;
    ExpectNyException([&] { gui->Work(0); }, "Invalid Font-Id", "renderer::Gui::AddText");
}

TEST_F(GuiDrawTest, TextureViewersComeAfterEveryElementQuad) {
    Probe* back = Top("back", 0, 0);
    back->queueViewer = true;
    back->quads.push_back(White(gui.get(), 0, 0, 1, 1, Vec4(1, 1, 1, 1)));
    Probe* front = Top("front", 7, 8);
    front->quads.push_back(White(gui.get(), 0, 0, 1, 1, Vec4(1, 1, 1, 1)));
    front->quads.push_back(White(gui.get(), 0, 0, 1, 1, Vec4(1, 1, 1, 1)));
    front->queueViewer = true;
    Build();
    EXPECT_EQ(std::vector<int>{12}, back->viewerCalls);
    EXPECT_EQ(std::vector<int>{12}, front->viewerCalls);
    EXPECT_EQ(1, gui->Queued().layers[0]._TextureViewerCount);
    EXPECT_EQ(7, gui->Queued().textureViewers[1]._X);
}

TEST_F(GuiDrawTest, TheSceneReachesTheWindowUnchangedWithoutElements) {
    MakeScene();
    SetActive(true);
    Frame();
    for (int y : {1, 32, 62}) {
        EXPECT_EQ(Red, Pixel(2, y));
        EXPECT_EQ(Red, Pixel(30, y));
        EXPECT_EQ(Blue, Pixel(34, y));
        EXPECT_EQ(Blue, Pixel(62, y));
    }
    // An element that is not active draws nothing, and a hidden GUI neither.
    Probe* p = Top("p", 0, 0);
    p->quads.push_back(White(gui.get(), 0, 0, 64, 64, Vec4(0, 1, 0, 1)));
    p->_Active = false;
    Frame();
    EXPECT_EQ(Red, Pixel(10, 10));
    SetActive(false);
    p->_Active = true;
    Frame();
    EXPECT_EQ(Red, Pixel(10, 10));
}

TEST_F(GuiDrawTest, AScriptsPostProcessingPassRunsBeforeTheGuisLayers) {
    MakeScene();
    // Slice 1 rotates the colour channels: red becomes blue, blue becomes green.
    auto* pass = new renderer::Shader("rotate", gl.get());
    shaders.emplace_back(pass);
    pass->AddSource("#version 120\nattribute vec3 position; varying vec2 tc;\n"
                    "void main() { tc = position.xy * 0.5 + 0.5; gl_Position = vec4(position, 1.0); }\n",
                    GL_VERTEX_SHADER_ARB);
    pass->AddSource("#version 120\nuniform sampler2D tex; varying vec2 tc;\n"
                    "void main() { gl_FragColor = vec4(texture2D(tex, tc).gbr, 1.0); }\n",
                    GL_FRAGMENT_SHADER_ARB);
    pass->BindAttributes({"position"}, {0});
    pass->Link();
    pass->LoadAttributes({"position"}, {renderer::VertexBuffer::position});
    gl->GetRenderSlice(1)->SetPostProcessing(true);
    Probe* p = Top("p", 0, 0);
    p->quads.push_back(White(gui.get(), 0, 0, 8, 8, Vec4(1, 1, 1, 1)));
    SetActive(true);
    for (int frame = 0; frame < 2; ++frame) {
        RenderGroup* group = gl->GetRenderSlice(1)->AddRenderGroup();
        group->SetPostProcessing();
        group->AddRendertargetBinding(0, 0);
        RenderCall* call = group->AddRenderCall();
        call->vertexBuffer = gl->GetScreenQuad();
        call->shader = pass;
        Frame();
        EXPECT_EQ(Blue, Pixel(20, 20));
        EXPECT_EQ(Green, Pixel(40, 20));
        EXPECT_EQ((Rgba{255, 255, 255, 255}), Pixel(3, 3));
    }
}

TEST_F(GuiDrawTest, StyleQuadsAndTextsLandOverTheScene) {
    MakeScene();
    Probe* p = Top("p", 4, 6);
    p->quads.push_back(White(gui.get(), 0, 0, 20, 10, Vec4(0, 1, 0, 1)));
    p->texts.push_back(Text(30, 24, L"WW"));
    SetActive(true);
    Frame();
    // The quad covers (4, 6) to (24, 16), pixel centres inside it.
    EXPECT_EQ(Green, Pixel(4, 6));
    EXPECT_EQ(Green, Pixel(23, 15));
    EXPECT_EQ(Green, Pixel(12, 10));
    EXPECT_EQ(Red, Pixel(3, 10));
    EXPECT_EQ(Red, Pixel(24, 10));
    EXPECT_EQ(Red, Pixel(12, 5));
    EXPECT_EQ(Red, Pixel(12, 16));
    // The text: yellow glyph pixels inside its box at (34, 30), the scene everywhere around.
    int w = 0, h = 0;
    renderer::Font::GetFont("Arial12")->GetTextSize(&w, &h, L"WW");
    int yellow = 0;  // glyph pixels of mostly full coverage
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            const Rgba px = Pixel(x, y);
            const bool inText = x >= 34 - 1 && x <= 34 + w && y >= 30 - 2 && y <= 30 + h + 2;
            const bool inQuad = x >= 4 && x < 24 && y >= 6 && y < 16;
            if (px != Blue && px[0] > 128 && px[1] > 128)  // more yellow than blue
                ++yellow;
            if (!inText && !inQuad) {
                EXPECT_EQ(x < 32 ? Red : Blue, px) << x << "," << y;
            } else if (inText) {
                // Yellow blended over blue by the glyph's coverage, nothing else.
                EXPECT_NEAR(px[0], px[1], 1) << x << "," << y;
                EXPECT_NEAR(255, px[0] + px[2], 2) << x << "," << y;
            }
        }
    EXPECT_GE(yellow, 10);
}

TEST_F(GuiDrawTest, PiecesSampleTheAtlasTheRightWayUp) {
    // The window style's caption bar is painted in its bar colour, its corner pixels clear:
    // a piece cut from the top-left of the atlas must show the bar, not another row.
    MakeScene();
    Probe* p = Top("p", 0, 0);
    renderer::StyleRect bar = gui->GetWindowStyle(0)->Bar;
    bar.x = 40;
    bar.y = 4;
    bar.width = 20;
    p->quads.push_back({bar, Vec4(1, 1, 1, 1)});
    renderer::StyleRect corner = gui->GetWindowStyle(0)->LeftTop;
    corner.x = 4;
    corner.y = 40;
    corner.width = corner.height = 8;  // stretched: its clear texel covers the top-left
    p->quads.push_back({corner, Vec4(1, 1, 1, 1)});
    SetActive(true);
    Frame();
    EXPECT_EQ((Rgba{0x2f, 0x6f, 0xd0, 255}), Pixel(50, 10));
    EXPECT_EQ(Red, Pixel(5, 41));
}

TEST_F(GuiDrawTest, TheFrontLayerCoversTheLayersBehind) {
    MakeScene();
    Probe* back = Top("back", 10, 10);
    back->quads.push_back(White(gui.get(), 0, 0, 20, 20, Vec4(0, 1, 0, 1)));
    Probe* front = Top("front", 20, 20);
    front->quads.push_back(White(gui.get(), 0, 0, 20, 20, Vec4(1, 1, 1, 0.5f)));
    SetActive(true);
    Frame();
    EXPECT_EQ(Green, Pixel(15, 15));
    const Rgba over = Pixel(25, 25);  // half white over green
    EXPECT_NEAR(127, over[0], 2);
    EXPECT_EQ(255, over[1]);
    EXPECT_NEAR(127, over[2], 2);
    const Rgba overBlue = Pixel(35, 35);  // half white over the scene's blue
    EXPECT_NEAR(127, overBlue[0], 2);
    EXPECT_NEAR(255, overBlue[2], 1);
    // A press on the back element brings it to the front: it now covers the other.
    back->answer = 1;
    front->answer = 0;
    Mouse(gui.get(), 0, 25, 25);
    Frame();
    EXPECT_EQ(Green, Pixel(25, 25));
}

// Without a main render target the scene lies in the window itself: nothing to copy, and a
// pass binding the data-holding target would end the frame. Each layer is a plain group of
// its own calls, blended over the window in the same order.
TEST_F(GuiDrawTest, WithoutAMainRenderTargetEachLayerIsAPlainGroupWithoutACopy) {
    Probe* hidden = Top("hidden", 0, 0);
    hidden->quads.push_back(White(gui.get(), 0, 0, 5, 5, Vec4(1, 1, 1, 1)));
    hidden->_Active = false;
    Build(false);
    EXPECT_EQ(0u, Slice()->UsedGroups());  // nothing to draw: no pass at all

    Probe* back = Top("back", 1, 2);
    back->quads.push_back(White(gui.get(), 0, 0, 5, 5, Vec4(1, 0, 0, 1)));
    back->texts.push_back(Text(0, 0, L"x"));
    back->queueViewer = true;
    Probe* front = Top("front", 0, 0);
    front->texts.push_back(Text(0, 0, L"y"));
    Slice()->Reset();
    gui->Work(0);
    ASSERT_EQ(2u, Slice()->UsedGroups());
    for (unsigned g = 0; g < 2; ++g) {
        RenderGroup* group = Slice()->Group(g);
        EXPECT_FALSE(group->PostProcessing());
        EXPECT_FALSE(group->DataHolding());
        EXPECT_TRUE(group->RendertargetBindings().empty());
    }
    // The back layer: its quads, its text, then the viewer's calls; the front: its text.
    ASSERT_EQ(2u, Slice()->Group(0)->UsedCalls());
    EXPECT_EQ(gui->GetDrawResources().elementBuffer, CallOf(0, 0)->vertexBuffer);
    EXPECT_EQ(0, CallOf(0, 0)->rangeFirst);
    EXPECT_EQ(4, CallOf(0, 0)->rangeCount);
    EXPECT_EQ(gui->GetDrawResources().textBuffer, CallOf(0, 1)->vertexBuffer);
    EXPECT_EQ(std::vector<int>{4}, back->viewerCalls);
    ASSERT_EQ(1u, Slice()->Group(1)->UsedCalls());
    EXPECT_EQ(gui->GetDrawResources().textBuffer, CallOf(1, 0)->vertexBuffer);
    EXPECT_EQ(4, CallOf(1, 0)->rangeFirst);
}

TEST_F(GuiDrawTest, WithoutAMainRenderTargetTheLayersBlendOverTheSceneInTheWindow) {
    MakeScene(false);
    Probe* back = Top("back", 10, 10);
    back->quads.push_back(White(gui.get(), 0, 0, 20, 20, Vec4(0, 1, 0, 1)));
    Probe* front = Top("front", 20, 20);
    front->quads.push_back(White(gui.get(), 0, 0, 20, 20, Vec4(1, 1, 1, 0.5f)));
    SetActive(true);
    for (int frame = 0; frame < 2; ++frame) {
        Frame();
        EXPECT_EQ(Red, Pixel(2, 2));
        EXPECT_EQ(Blue, Pixel(60, 60));
        EXPECT_EQ(Green, Pixel(15, 15));
        const Rgba over = Pixel(25, 25);  // half white over green
        EXPECT_NEAR(127, over[0], 2);
        EXPECT_EQ(255, over[1]);
        EXPECT_NEAR(127, over[2], 2);
        const Rgba overBlue = Pixel(35, 35);  // half white over the scene's blue
        EXPECT_NEAR(127, overBlue[0], 2);
        EXPECT_NEAR(255, overBlue[2], 1);
    }
    // With nothing left to draw the scene stays as it is.
    back->_Active = front->_Active = false;
    Frame();
    EXPECT_EQ(Red, Pixel(15, 15));
    EXPECT_EQ(Blue, Pixel(35, 35));
}

}  // namespace
