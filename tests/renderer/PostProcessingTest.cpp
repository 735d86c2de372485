// Render targets and the post-processing chain, read back from the window's back buffer and
// from the targets' textures.
#include <string>
#include <vector>

#include "RendererFixture.h"
#include "core/messages/RendererMessages.h"
#include "renderer/resources/Rendertarget.h"
#include "renderer/resources/Texture2D.h"

namespace {

using renderer::Rendertarget;
using renderer::TargetPart;

// Fixture for render targets and post-processing passes; targets are made through messages, and
// every shader program is a full-window quad whose colour encodes what it read.
class PostProcessingTest : public RendererTest {
protected:
    // Every render target still in the registry is deleted here before the base fixture's teardown
    // runs, so targets made by one test do not reach the next.
    void TearDown() override {
        for (Rendertarget* t : Rendertarget::Registry.GetAll())
            delete t;
        RendererTest::TearDown();
    }

    // The handler writes the new id through the pointer to the local id, and reads the requests
    // through a pointer to the parameter pRequests. Both live only for this call, so the test
    // relies on the message being handled before Send returns. If nothing writes the id, -1 comes
    // back.
    int NewTarget(std::vector<msgr::TargetRequest> pRequests, int pShareDepth = -1, int pWidth = Size, int pHeight = Size) {
        int id = -1;
        auto* m = new msgr::MsgNewRendertarget;
        m->_Id = &id;
        m->_SharedDepth = pShareDepth;
        m->_Width = pWidth;
        m->_Height = pHeight;
        m->_Targets = &pRequests;
        Send("NewRendertarget", m);
        return id;
    }
    // A single RGBA8 colour request, the same request that the multiple-target test uses for each
    // of its two colour targets.
    int ColorTarget() { return NewTarget({{2, GL_RGBA8, -1}}); }
    // The string starts as "untouched", so a caller can tell whether the handler wrote an error
    // text into it.
    std::string Error(int pTarget) {
        std::string text = "untouched";
        auto* m = new msgr::MsgRendertargetGetError;
        m->_Rendertarget = pTarget;
        m->_Error = &text;
        Send("RendertargetGetError", m);
        return text;
    }
    // Works for any message type that has a _Rendertarget field; the tests use it to set the main
    // and post-processing targets and to delete a target.
    template <class M>
    void SetTarget(const char* pName, int pTarget) {
        M* m = new M;
        m->_Rendertarget = pTarget;
        Send(pName, m);
    }
    // A program of the screen quad whose fragment shader is pBody (texture unit 0 is "tex",
    // tc the window position from 0 to 1).
    renderer::Shader* Program(const std::string& pName, const std::string& pBody) {
        // Shader names are unique program-wide.
        renderer::Shader* shader = new renderer::Shader((pName + std::to_string(shaders.size())).c_str(), gl.get());
        // Each program is kept in the fixture's shaders list, and the list size makes every name
        // distinct.
        shaders.emplace_back(shader);
        // The vertex shader maps the quad's position from -1..1 to tc in 0..1, so x = -1 gives 0
        // and x = 1 gives 1.
        shader->AddSource("#version 120\nattribute vec3 position; varying vec2 tc;\n"
                          "void main() { tc = position.xy * 0.5 + 0.5; gl_Position = vec4(position, 1.0); }\n",
                          GL_VERTEX_SHADER_ARB);
        shader->AddSource(("#version 120\nuniform sampler2D tex; varying vec2 tc;\nvoid main() { " + pBody + " }\n").c_str(),
                          GL_FRAGMENT_SHADER_ARB);
        // The attribute location is bound before Link, because GL applies attribute bindings only
        // when a program is linked.
        shader->BindAttributes({"position"}, {0});
        shader->Link();
        shader->LoadAttributes({"position"}, {renderer::VertexBuffer::position});
        return shader;
    }
    // A pass: rotates the channels of what it reads and adds (r, g, b)/255. Neither
    // commutes, so the result names the order in which the passes ran.
    renderer::Shader* Pass(int r, int g, int b) {
        // Example: reading (10,20,30) gives gbr (20,30,10), and adding (1,2,3) yields (21,32,13).
        return Program("pass", "gl_FragColor = vec4(texture2D(tex, tc).gbr + vec3(" + std::to_string(r) + ".0, " +
                                   std::to_string(g) + ".0, " + std::to_string(b) + ".0) / 255.0, 1.0);");
    }
    // All four channels are divided by 255, so the alpha is 255/255 = 1 and the colour is the
    // given bytes.
    renderer::Shader* Flat(int r, int g, int b) {
        return Program("flat", "gl_FragColor = vec4(" + std::to_string(r) + ".0, " + std::to_string(g) + ".0, " +
                                   std::to_string(b) + ".0, 255.0) / 255.0;");
    }
    // Builds a post-processing group in slice 1 with one render-target binding and one screen-quad
    // call. The binding is what makes the pass read the previous result through "tex".
    renderer::RenderGroup* PassGroup(renderer::Shader* pShader) {
        renderer::RenderGroup* group = AddGroup(1);
        group->SetPostProcessing();
        group->AddRendertargetBinding(0, 0);
        AddQuadCall(group, pShader);
        return group;
    }
    // Reads level 0 of the texture bound to unit 0 as RGBA bytes. The buffer holds Size*Size*4
    // bytes, so the texture must be Size by Size.
    std::vector<unsigned char> TexturePixels(renderer::Texture2D* pTexture) {
        std::vector<unsigned char> p(Size * Size * 4);
        pTexture->Bind(0);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    }
};

// The main target and both alternating post-processing targets are set. The scene goes into main,
// passes ping-pong between targets 1 and 2, and the last pass draws to the window.
TEST_F(PostProcessingTest, ChainRunsScenePassesAndLastPassInOrder) {
    SetTarget<msgr::MsgSetMainRendertarget>("SetMainRendertarget", ColorTarget());
    SetTarget<msgr::MsgSetPostProcessingRendertarget1>("SetPostProcessingRendertarget1", ColorTarget());
    SetTarget<msgr::MsgSetPostProcessingRendertarget2>("SetPostProcessingRendertarget2", ColorTarget());
    renderer::Shader* scene = Flat(10, 20, 30);
    renderer::Shader* p1 = Pass(1, 2, 3);
    renderer::Shader* p2 = Pass(4, 5, 6);
    renderer::Shader* p3 = Pass(7, 8, 9);
    renderer::Shader* p4 = Pass(100, 100, 100);
    for (int frame = 0; frame < 2; ++frame) {  // the alternation starts afresh every frame
        SCOPED_TRACE(frame);
        AddQuadCall(AddGroup(0), scene);
        PassGroup(p1);
        PassGroup(p2);
        PassGroup(p3);
        Frame();
        // (10,20,30) -> (21,32,13) -> (36,18,27) -> last pass to the window (25,35,45).
        EXPECT_EQ(Pixel(), (Rgba{25, 35, 45, 255}));
        // After a frame no render target is left current.
        EXPECT_EQ(Rendertarget::Current, nullptr);
    }
    // A post-processing group in a lower post-processing slice stays an ordinary pass.
    gl->GetRenderSlice(0)->SetPostProcessing(true);
    AddQuadCall(AddGroup(0), scene);
    PassGroup(p1);
    // This group is added to slice 0 after the scene group, so within slice 0 it runs after the
    // scene, although p1's group was added earlier.
    renderer::RenderGroup* early = AddGroup(0);
    early->SetPostProcessing();
    early->AddRendertargetBinding(0, 0);
    AddQuadCall(early, p4);
    Frame();
    // slice 0: scene into main (10,20,30), p4 reads main into target 1 (120,130,110);
    // slice 1: p1 is the last pass: reads target 1, draws (131,112,123) to the window.
    EXPECT_EQ(Pixel(), (Rgba{131, 112, 123, 255}));
}

// Even with a main target set, the scene reaches the window when slice 1 is inactive, and again
// when slice 1 is active but not post-processing.
TEST_F(PostProcessingTest, WithoutActivePostProcessingTheSceneReachesTheWindow) {
    SetTarget<msgr::MsgSetMainRendertarget>("SetMainRendertarget", ColorTarget());
    gl->GetRenderSlice(1)->SetActive(false);
    AddQuadCall(AddGroup(0), Flat(10, 20, 30));
    Frame();
    EXPECT_FALSE(gl->IsPostProcessingActive());
    EXPECT_EQ(Pixel(), (Rgba{10, 20, 30, 255}));

    gl->GetRenderSlice(1)->SetActive(true);
    gl->GetRenderSlice(1)->SetPostProcessing(false);
    AddQuadCall(AddGroup(0), Flat(40, 50, 60));
    Frame();
    EXPECT_EQ(Pixel(), (Rgba{40, 50, 60, 255}));
}

// No main target is set here, so the frame throws at the first pass.
TEST_F(PostProcessingTest, BindingsWithoutDataHoldingTargetFail) {
    // Post-processing active, no main target: the scene goes to the window and the first
    // pass with a binding has nothing to read.
    AddQuadCall(AddGroup(0), Flat(10, 20, 30));
    PassGroup(Pass(1, 1, 1));
    ExpectNyException([&] { Frame(); }, "Can not bind rendertarget textures because DataHoldingRendertarget is NULL",
                      "renderer::RenerGroup::InitLastPostProcessing");
    // The frame threw before its own reset, so the slices are reset by hand to release the groups
    // still in use.
    for (renderer::RenderSlice* slice : gl->RenderSlices())
        slice->Reset();
}

// Target slots 1 and 2 hold the same target, so the middle pass reads and writes it. Over two
// frames exactly one warning may name that target.
TEST_F(PostProcessingTest, PassReadingItsOwnTargetIsWarnedOnce) {
    const int main = ColorTarget(), shared = ColorTarget();
    SetTarget<msgr::MsgSetMainRendertarget>("SetMainRendertarget", main);
    SetTarget<msgr::MsgSetPostProcessingRendertarget1>("SetPostProcessingRendertarget1", shared);
    SetTarget<msgr::MsgSetPostProcessingRendertarget2>("SetPostProcessingRendertarget2", shared);
    for (int frame = 0; frame < 2; ++frame) {
        AddQuadCall(AddGroup(0), Flat(10, 20, 30));
        PassGroup(Pass(1, 2, 3));
        PassGroup(Pass(1, 2, 3));  // reads and writes the shared target
        PassGroup(Pass(1, 2, 3));
        Frame();
    }
    // Counts only the warnings whose text contains "render target <id>" for the shared target.
    int count = 0;
    for (const std::string& w : warnings)
        if (w.find("render target " + std::to_string(shared)) != std::string::npos)
            ++count;
    EXPECT_EQ(count, 1);
}

TEST_F(PostProcessingTest, OneDrawFillsTwoColourTargetsAndTheFrameEndsUnbound) {
    // The target has two colour requests and one depth request. Reading the error right after
    // creation leaves the text as "untouched".
    const int id = NewTarget({{2, GL_RGBA8, -1}, {2, GL_RGBA8, -1}, {0, GL_DEPTH_COMPONENT, -1}});
    EXPECT_EQ(Error(id), "untouched");
    // Selects both colour attachments for drawing. The check that follows shows that handling this
    // message leaves no target current.
    auto* preset = new msgr::MsgRendertargetPresetTargets;
    preset->_Rendertarget = id;
    preset->_Targets = {0, 1};
    Send("RendertargetPresetTargets", preset);
    EXPECT_EQ(Rendertarget::Current, nullptr);

    Rendertarget* target = Rendertarget::Registry.Get(id);
    renderer::RenderGroup* group = AddGroup(0);
    group->SetRendertarget(target);
    // gl_FragData[0] writes red into colour texture 0, and gl_FragData[1] writes green into colour
    // texture 1.
    AddQuadCall(group, Program("mrt", "gl_FragData[0] = vec4(1.0, 0.0, 0.0, 1.0); gl_FragData[1] = vec4(0.0, 1.0, 0.0, 1.0);"));
    Frame();
    EXPECT_EQ(Rendertarget::Current, nullptr);  // unbound before "SwapBuffers"
    std::vector<unsigned char> first = TexturePixels(target->GetColorTexture(0));
    std::vector<unsigned char> second = TexturePixels(target->GetColorTexture(1));
    // The first pixel of texture 0 and the last pixel of texture 1 are checked, which tests both
    // ends of the quad's coverage.
    EXPECT_EQ(std::vector<unsigned char>(first.begin(), first.begin() + 4), (std::vector<unsigned char>{255, 0, 0, 255}));
    EXPECT_EQ(std::vector<unsigned char>(second.end() - 4, second.end()), (std::vector<unsigned char>{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(), Black);  // the window got nothing
}

// Deleting a target clears every renderer slot that held it. The shared target sat in both
// post-processing slots, and both become null.
TEST_F(PostProcessingTest, DeletingATargetInUseClearsTheRenderersUses) {
    const int main = ColorTarget(), pp = ColorTarget();
    SetTarget<msgr::MsgSetMainRendertarget>("SetMainRendertarget", main);
    SetTarget<msgr::MsgSetPostProcessingRendertarget1>("SetPostProcessingRendertarget1", pp);
    SetTarget<msgr::MsgSetPostProcessingRendertarget2>("SetPostProcessingRendertarget2", pp);
    // Deleting main clears only the main slot; post-processing slot 1 still holds its own target.
    SetTarget<msgr::MsgDeleteRendertarget>("DeleteRendertarget", main);
    EXPECT_EQ(gl->GetMainRendertarget(), nullptr);
    EXPECT_NE(gl->GetPostProcessingRendertarget(1), nullptr);
    SetTarget<msgr::MsgDeleteRendertarget>("DeleteRendertarget", pp);
    EXPECT_EQ(gl->GetPostProcessingRendertarget(1), nullptr);
    EXPECT_EQ(gl->GetPostProcessingRendertarget(2), nullptr);
    // The deleted id is no longer valid, either for setting or for deleting again.
    ExpectNyException([&] { SetTarget<msgr::MsgSetMainRendertarget>("SetMainRendertarget", main); },
                      "Invalid Rendertarget-Id", "renderer::OpenGL::DoSetMainRendertarget");
    ExpectNyException([&] { SetTarget<msgr::MsgDeleteRendertarget>("DeleteRendertarget", main); }, "Invalid Rendertarget Id",
                      "renderer::OpenGL:DoDeleteRendertarget");
    // With no targets left, the scene is drawn straight to the window.
    AddQuadCall(AddGroup(0), Flat(10, 20, 30));
    Frame();  // the deleted targets are destroyed after the frame
    EXPECT_EQ(Pixel(), (Rgba{10, 20, 30, 255}));
}

}  // namespace
