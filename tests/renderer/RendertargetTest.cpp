// Render targets built from descriptions: what they attach, the errors they record, their
// clean-up and their binding.
#include <algorithm>
#include <string>
#include <vector>

#include "RendererFixture.h"
#include "core/messages/RendererMessages.h"
#include "renderer/resources/Rendertarget.h"
#include "renderer/resources/Texture2D.h"

namespace {

using renderer::Rendertarget;
using renderer::TargetPart;
using renderer::Texture2D;

// Deletes every render target still registered and then every remaining 2D texture, except the
// default font's texture, which the font keeps using. Only after that does the base TearDown run.
class RendertargetTest : public RendererTest {
protected:
    void TearDown() override {
        for (Rendertarget* t : Rendertarget::Registry.GetAll())
            delete t;
        for (Texture2D* t : Texture2D::Registry.GetAll())
            if (!gl || !gl->GetDefaultFont() || t != gl->GetDefaultFont()->_Texture)  // the font's own
                delete t;
        RendererTest::TearDown();
    }
    // GetError returns null on success. This maps null to "" so that the cases can compare
    // strings.
    static std::string ErrorOf(Rendertarget* pTarget) {
        const char* e = pTarget->GetError();
        return e ? e : "";
    }
};

TEST_F(RendertargetTest, DescriptionsBuildOrRecordTheirError) {
    // The driver's colour-attachment limit sets up the last failing case. With a limit of 8, nine
    // colour parts are asked for, and the expected text names 8 and 9.
    GLint maxColor = 0;
    glGetIntegerv(GL_MAX_COLOR_ATTACHMENTS_EXT, &maxColor);
    const TargetPart color{TargetPart::COLOR_BUFFER, GL_RGBA8, nullptr};
    const TargetPart depth{TargetPart::DEPTH_BUFFER, GL_DEPTH_COMPONENT, nullptr};
    const TargetPart stencil{TargetPart::STENCIL_BUFFER, 0, nullptr};
    struct Case {
        const char* what;
        std::vector<TargetPart> parts;
        std::string error;
    };
    // The table encodes these rules: stencil before depth, and a depth texture beside a stencil
    // only as DEPTH_COMPONENT24. Colour parts may not use depth formats, while depth textures must
    // use one. A depth renderbuffer must be plain GL_DEPTH_COMPONENT, and only one depth buffer or
    // one depth texture is allowed.
    const Case cases[] = {
        {"two colours and depth", {color, color, depth}, ""},
        {"stencil then depth", {stencil, depth}, ""},
        {"depth then stencil", {depth, stencil}, "Stencil Buffer has to be defiend before a Depth buffer"},
        {"stencil and depth texture 24", {stencil, {TargetPart::DEPTH_BUFFER_TEXTURE, GL_DEPTH_COMPONENT24, nullptr}}, ""},
        {"stencil and depth texture 16",
         {stencil, {TargetPart::DEPTH_BUFFER_TEXTURE, GL_DEPTH_COMPONENT16, nullptr}},
         "Only a depth buffer of type DEPTH24 is supported together with a stencil buffer"},
        {"float colours",
         {{TargetPart::COLOR_BUFFER, GL_RGBA16F, nullptr}, {TargetPart::COLOR_BUFFER, GL_RGB16F, nullptr},
          {TargetPart::COLOR_BUFFER, GL_RGB32F, nullptr}},
         ""},
        {"depth colour", {{TargetPart::COLOR_BUFFER, GL_DEPTH_COMPONENT24, nullptr}}, "A color attachment can not be of an depth-type"},
        {"colour depth texture",
         {{TargetPart::DEPTH_BUFFER_TEXTURE, GL_RGBA16F, nullptr}},
         "A DepthBuffer attachment has to be of an DEPTHxx type"},
        {"sized depth renderbuffer", {{TargetPart::DEPTH_BUFFER, GL_DEPTH_COMPONENT24, nullptr}}, "A DepthBuffer has to be of Type DEPTH"},
        {"two depth buffers", {depth, depth}, "Creating 2 or more depth buffers is not possible!"},
        {"two depth textures",
         {{TargetPart::DEPTH_BUFFER_TEXTURE, GL_DEPTH_COMPONENT24, nullptr}, {TargetPart::DEPTH_BUFFER_TEXTURE, GL_DEPTH_COMPONENT24, nullptr}},
         "A Depth Texture has already been created"},
        {"too many colours", std::vector<TargetPart>(size_t(maxColor) + 1, color),
         "Nur " + std::to_string(maxColor) + "ColorBuffers anhängbar\n " + std::to_string(maxColor + 1) + " benötigt"},
        {"depth texture only", {{TargetPart::DEPTH_BUFFER_TEXTURE, GL_DEPTH_COMPONENT24, nullptr}}, ""},
    };
    // Each description builds an 8 by 4 target. Only a target without an error joins
    // Rendertarget::All. Success or failure, construction leaves no target current and framebuffer
    // 0 bound.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rendertarget* t = new Rendertarget(8, 4, &c.parts, nullptr, gl.get());
        EXPECT_EQ(ErrorOf(t), c.error);
        const bool listed = std::find(Rendertarget::All.begin(), Rendertarget::All.end(), t) != Rendertarget::All.end();
        EXPECT_EQ(listed, c.error.empty()) << "in All";
        EXPECT_EQ(Rendertarget::Current, nullptr);
        GLint bound = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
        EXPECT_EQ(bound, 0);
        delete t;
    }
    // No case, whether it fails or not, may leave a GL error behind.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(RendertargetTest, BuffersNamesAndSharing) {
    const std::vector<TargetPart> parts = {{TargetPart::COLOR_BUFFER, GL_RGBA8, nullptr},
                                           {TargetPart::COLOR_BUFFER, GL_RGBA8, nullptr},
                                           {TargetPart::DEPTH_BUFFER, GL_DEPTH_COMPONENT, nullptr}};
    Rendertarget* lender = new Rendertarget(8, 4, &parts, nullptr, gl.get());
    const std::string prefix = "Rendertarget " + std::to_string(lender->_Id);
    // Colour textures are named "Rendertarget <id> - ColorBuffer <n>", counting from 0. Index 2 of
    // a two-colour target is refused.
    EXPECT_EQ(lender->GetColorTexture(0)->_Name, prefix + " - ColorBuffer 0");
    EXPECT_EQ(lender->GetColorTexture(1)->_Name, prefix + " - ColorBuffer 1");
    EXPECT_EQ(lender->GetColorTexture(1)->_Image._Data, nullptr);  // rendered into only
    ExpectNyException([&] { lender->GetColorTexture(2); }, "pNum is to large", "renderer::Rendertarget::GetColorTexture");
    ExpectNyException([&] { lender->GetDepthTexture(); }, "Rendertarget has no depth texture",
                      "renderer::Rendertarget::GetDepthTexture");
    // SetMultipleTargets needs the target bound first.
    ExpectNyException([&] { lender->SetMultipleTargets(2); }, "Can only set target if rendertarget is in use",
                      "renderer::Rendertarget::SetMultipleTargets");

    // A shared colour texture stays with its owner; the borrowed depth buffer works.
    Texture2D* shared = lender->GetColorTexture(0);
    // Format 0 together with a texture makes the part use that texture instead of making a new
    // one. Passing lender as the fourth argument shares its depth renderbuffer, so both targets
    // hold the same renderbuffer name.
    const std::vector<TargetPart> borrowerParts = {{TargetPart::COLOR_BUFFER, 0, shared}};
    Rendertarget* borrower = new Rendertarget(8, 4, &borrowerParts, lender, gl.get());
    EXPECT_EQ(ErrorOf(borrower), "");
    EXPECT_EQ(borrower->_DepthRenderbuffer, lender->_DepthRenderbuffer);
    delete lender;  // deletes its renderbuffer; the borrower has none to lend on any more
    EXPECT_EQ(borrower->_DepthRenderbuffer, 0u);
    delete borrower;

    // Sharing needs a depth renderbuffer. A target with only a depth texture cannot lend one, and
    // the error is recorded on the sharer, whose own part list is null.
    const std::vector<TargetPart> depthTexture = {{TargetPart::DEPTH_BUFFER_TEXTURE, GL_DEPTH_COMPONENT24, nullptr}};
    Rendertarget* textureOnly = new Rendertarget(8, 4, &depthTexture, nullptr, gl.get());
    Rendertarget* sharer = new Rendertarget(8, 4, nullptr, textureOnly, gl.get());
    EXPECT_EQ(ErrorOf(sharer), "Given rendertarget has no depth buffer to share");
    delete sharer;
    delete textureOnly;
}

// Unsized GL_RGB fails in ImageData2D, and the exception escapes the constructor. Afterwards both
// registries and All are back to their old sizes and framebuffer 0 is bound, so the first colour
// texture, made before the failure, was released as well.
TEST_F(RendertargetTest, RefusedColourFormatReleasesEverything) {
    const size_t targets = Rendertarget::Registry.GetAll().size();
    const size_t textures = Texture2D::Registry.GetAll().size();
    const size_t all = Rendertarget::All.size();
    const std::vector<TargetPart> parts = {{TargetPart::COLOR_BUFFER, GL_RGBA8, nullptr},
                                           {TargetPart::COLOR_BUFFER, GL_RGB, nullptr}};
    ExpectNyException([&] { new Rendertarget(8, 4, &parts, nullptr, gl.get()); }, "Invalid Format for ImageData2D",
                      "renderer::ImageData2D::GetComponentSizes");
    EXPECT_EQ(Rendertarget::Registry.GetAll().size(), targets);
    EXPECT_EQ(Texture2D::Registry.GetAll().size(), textures);
    EXPECT_EQ(Rendertarget::All.size(), all);
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
    EXPECT_EQ(bound, 0);
}

// Worked trace: the viewport starts at (1,2,20,10). Binding a, then b, then a again sets the
// viewport to the bound target's size, which is width 8 for a. One Unbind brings back (1,2,20,10),
// not b's size, so repeated binds keep only the first saved viewport.
TEST_F(RendertargetTest, BindingClearsAndOneUnbindRestoresTheViewport) {
    const std::vector<TargetPart> parts = {{TargetPart::COLOR_BUFFER, GL_RGBA8, nullptr}};
    Rendertarget* a = new Rendertarget(8, 4, &parts, nullptr, gl.get());
    Rendertarget* b = new Rendertarget(2, 2, &parts, nullptr, gl.get());
    glViewport(1, 2, 20, 10);
    a->Bind();
    b->Bind();
    a->Bind();
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    EXPECT_EQ(vp[2], 8);
    Rendertarget::Unbind();
    glGetIntegerv(GL_VIEWPORT, vp);
    EXPECT_EQ((std::vector<GLint>{vp[0], vp[1], vp[2], vp[3]}), (std::vector<GLint>{1, 2, 20, 10}));

    // Destroying the bound target unbinds it and restores the viewport.
    b->Bind();
    // Deleting a bound target acts like Unbind: Current becomes null, the width returns to 20, and
    // the attribute stack depth is 0.
    delete b;
    EXPECT_EQ(Rendertarget::Current, nullptr);
    glGetIntegerv(GL_VIEWPORT, vp);
    EXPECT_EQ(vp[2], 20);
    GLint depth = 0;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 0);
    delete a;
    // Puts the viewport back to the window's full size.
    glViewport(0, 0, Size, Size);
}

// The handler checks ids before building anything. A bad shared texture id is reported with its
// part index (2 here), and an unknown shared-depth target id is refused. No refusal writes the id.
TEST_F(RendertargetTest, HandlerChecks) {
    int id = -1;
    std::vector<msgr::TargetRequest> requests = {{2, GL_RGBA8, -1}, {2, GL_RGBA8, -1}, {2, GL_RGBA8, 99}};
    auto send = [&](int share) {
        auto* m = new msgr::MsgNewRendertarget;
        m->_Id = &id;
        m->_SharedDepth = share;
        m->_Width = 8;
        m->_Height = 8;
        m->_Targets = &requests;
        Send("NewRendertarget", m);
    };
    ExpectNyException([&] { send(-1); }, "TargetPart 2 Shared Texture has a invalid Texture2D-ID '99'",
                      "renderer::OpenGL::DoNewRendertarget");
    requests[2]._SharedTextureId = -2;
    ExpectNyException([&] { send(-1); }, "TargetPart 2 Shared Texture has a invalid Texture2D-ID '-2'",
                      "renderer::OpenGL::DoNewRendertarget");
    ExpectNyException([&] { send(123456); }, "ShareDepthBuffer is a invalid Rendertarget-Id",
                      "renderer::OpenGL::DoNewRendertarget");
    EXPECT_EQ(id, -1);
    requests.pop_back();
    // With the bad part dropped, two type-2 GL_RGBA8 requests build a target with colour textures
    // 0 and 1, as the index-1 lookup below shows.
    send(-1);
    ASSERT_GE(id, 0);

    // Created outside the lambda and handed to Send inside it; Send owns it from then on, throw or
    // not.
    auto* color = new msgr::MsgRendertargetGetColorTexture;
    int texture = -1;
    color->_Rendertarget = id;
    color->_Index = -1;
    color->_Texture = &texture;
    ExpectNyException([&] { Send("RendertargetGetColorTexture", color); }, "Num is < 0",
                      "renderer::OpenGL::DoRendertargetGetColorTexture");
    auto* color1 = new msgr::MsgRendertargetGetColorTexture;
    color1->_Rendertarget = id;
    color1->_Index = 1;
    color1->_Texture = &texture;
    Send("RendertargetGetColorTexture", color1);
    EXPECT_EQ(texture, Rendertarget::Registry.Get(id)->GetColorTexture(1)->_Id);

    auto* preset = new msgr::MsgRendertargetPresetTargets;
    preset->_Rendertarget = id;
    preset->_Targets = {0};
    // PresetTargets needs more than one target, so a single-entry list is refused.
    ExpectNyException([&] { Send("RendertargetPresetTargets", preset); }, "Targets has to be > 1",
                      "renderer::OpenGL::DoRendertargetPresetTargets");

    auto* clear = new msgr::MsgRendertargetSetClear;
    clear->_Rendertarget = id;
    clear->_ClearColor = true;
    // Only _ClearColor is set, and only the colour flag ends up true on the target.
    Send("RendertargetSetClear", clear);
    Rendertarget* t = Rendertarget::Registry.Get(id);
    EXPECT_TRUE(t->_ClearColor);
    EXPECT_FALSE(t->_ClearDepth);
    EXPECT_FALSE(t->_ClearStencil);
}

}  // namespace
