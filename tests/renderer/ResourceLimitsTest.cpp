// Sizes and indices checked against the driver's own limits (asked on the GL thread) before
// they reach it, textures that a load can not pull away from under a render target or font,
// a shared colour texture that outlives the target that made it, script-made targets freed
// with the renderer, and model files that are no regular files.
#include <algorithm>
#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include "RendererFixture.h"
#include "core/messages/RenderGraphMessages.h"
#include "core/messages/RendererMessages.h"
#include "core/messages/RendererObjectMessages.h"
#include "renderer/DriverLimits.h"
#include "renderer/Model.h"
#include "renderer/resources/Rendertarget.h"
#include "renderer/resources/Texture2D.h"
#include "support/HostileFiles.h"
#include "support/ImageFiles.h"

using renderer::Rendertarget;
using renderer::Texture2D;

namespace {

// Reads one integer GL limit on the test's thread, which holds the context, for comparison with
// the renderer's stored copy.
GLint Ask(GLenum pName) {
    GLint value = 0;
    glGetIntegerv(pName, &value);
    return value;
}

// Helpers that reach the renderer only through messages. Each creating helper returns the id the
// handler wrote, or -1 if it wrote none. dir holds the files the tests write.
class ResourceLimitsTest : public RendererTest {
protected:
    // pRequests is a by-value copy that outlives the Send call, so the message can point at it.
    int NewTarget(int pWidth, int pHeight, std::vector<msgr::TargetRequest> pRequests) {
        int id = -1;
        auto* made = new msgr::MsgNewRendertarget;
        made->_Id = &id;
        made->_Width = pWidth;
        made->_Height = pHeight;
        made->_Targets = &pRequests;
        Send("NewRendertarget", made);
        return id;
    }
    int ColorTexture(int pTarget) {
        int id = -1;
        auto* get = new msgr::MsgRendertargetGetColorTexture;
        get->_Rendertarget = pTarget;
        get->_Index = 0;
        get->_Texture = &id;
        Send("RendertargetGetColorTexture", get);
        return id;
    }
    void DeleteTarget(int pTarget) {
        auto* m = new msgr::MsgDeleteRendertarget;
        m->_Rendertarget = pTarget;
        Send("DeleteRendertarget", m);
    }
    int NewTexture() {
        int id = -1;
        auto* made = new msgr::MsgNewTexture2D;
        made->_Id = &id;
        made->_Name = "t";
        Send("NewTexture2D", made);
        return id;
    }
    void LoadTga(int pTexture, const std::string& pPath) {
        auto* load = new msgr::MsgLoadTga;
        load->_Texture = pTexture;
        load->_Path = pPath;
        Send("LoadTga", load);
    }
    void CreateEmpty(int pTexture, int pWidth, int pHeight) {
        auto* m = new msgr::MsgTexture2DCreateEmpty;
        m->_Texture = pTexture;
        m->_Width = pWidth;
        m->_Height = pHeight;
        m->_InternalFormat = GL_RGBA8;
        Send("Texture2DCreateEmpty", m);
    }
    test::TempDir dir;
};

// The stored limits must be marked queried and must equal what the driver reports now.
TEST_F(ResourceLimitsTest, LimitsAreTheDriversAskedOnTheGlThread) {
    const renderer::DriverLimits limits = renderer::GetDriverLimits();
    EXPECT_TRUE(limits.queried);
    EXPECT_EQ(GLint(limits.maxTextureSize), Ask(GL_MAX_TEXTURE_SIZE));
    EXPECT_EQ(GLint(limits.maxRenderbufferSize), Ask(GL_MAX_RENDERBUFFER_SIZE_EXT));
    EXPECT_EQ(limits.textureUnits, Ask(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS));
}

// A complete, valid TGA one pixel wider than the driver's largest texture.
TEST_F(ResourceLimitsTest, ImagesWiderThanTheDriverAllowsAreRefused) {
    const uint32_t max = renderer::GetDriverLimits().maxTextureSize;
    // A TGA header stores the width in 16 bits, so max + 1 must still fit there.
    ASSERT_LT(max, 65535u);
    // The header plus (max + 1) three-byte pixels make a complete file. Only the width breaks the
    // limit.
    std::vector<uint8_t> file = test::TgaHeader(2, max + 1, 1, 24);
    file.resize(file.size() + (max + 1) * 3, 9);
    const std::string path = dir.Path("wide.tga");
    test::WriteBytes(path, file);
    const int texture = NewTexture();
    ExpectNyException([&] { LoadTga(texture, path); },
                      "The image '" + path + "' is too large: " + std::to_string(max + 1) +
                          "x1 pixels, the driver allows at most " + std::to_string(max) + " on a side",
                      "renderer::LoadTga");
    // CreateEmpty refuses the same size and states the allowed range as 0 to max.
    ExpectNyException([&] { CreateEmpty(texture, int(max) + 1, 1); },
                      "A texture of " + std::to_string(max + 1) +
                          "x1 pixels is not possible: width and height must lie between 0 and " + std::to_string(max),
                      "renderer::DoTexture2DCreateEmpty");
    // Neither refusal created a GL texture: the name stays 0.
    EXPECT_EQ(Texture2D::Registry.Get(texture)->_Texture, 0u);
}

// 2^28 x 1 or any size of 2^31 and more aborted inside the driver; 2^24 made an incomplete target.
TEST_F(ResourceLimitsTest, RenderTargetSizesBeyondTheDriversAreRefused) {
    const renderer::DriverLimits limits = renderer::GetDriverLimits();
    // A target is built from renderbuffers and textures, so the smaller of the two limits bounds
    // each side. If that were 16384, 16385x4 and 4x16385 would be refused while 16384x1 would be
    // made.
    const int max = int(std::min(limits.maxRenderbufferSize, limits.maxTextureSize));
    const struct {
        int width, height;
    } sizes[] = {{1 << 28, 1}, {1, INT_MAX}, {INT_MIN, 4}, {1 << 24, 1}, {max + 1, 4}, {4, max + 1}, {0, 4}, {-5, 4}};
    const size_t targets = Rendertarget::Registry.GetAll().size();
    const size_t textures = Texture2D::Registry.GetAll().size();
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        ExpectNyException([&] { NewTarget(s.width, s.height, {{2, GL_RGBA8, -1}, {0, GL_DEPTH_COMPONENT, -1}}); },
                          "A rendertarget of " + std::to_string(s.width) + "x" + std::to_string(s.height) +
                              " pixels is not possible: width and height must lie between 1 and " + std::to_string(max),
                          "renderer::OpenGL::DoNewRendertarget");
    }
    // The refused requests left no target or texture behind.
    EXPECT_EQ(Rendertarget::Registry.GetAll().size(), targets);
    EXPECT_EQ(Texture2D::Registry.GetAll().size(), textures);
    // At the limit it is made.
    const int edge = NewTarget(max, 1, {{2, GL_R8, -1}});
    ASSERT_NE(Rendertarget::Registry.Get(edge), nullptr);
    EXPECT_EQ(Rendertarget::Registry.Get(edge)->GetError(), nullptr);
}

// Units -1, 2^31 (clamped to INT_MAX) and NaN (INT_MIN) were accepted and bound nowhere.
TEST_F(ResourceLimitsTest, TextureUnitsTheDriverDoesNotHaveAreRefused) {
    // Valid units are 0 to units - 1. With 16 units, -1, INT_MAX, INT_MIN and 16 are refused, and
    // 15 is accepted. The same check guards render calls, models and render-target bindings, each
    // with its own where-text.
    const int units = renderer::GetDriverLimits().textureUnits;
    const int texture = NewTexture();
    int group = -1, call = -1, model = -1;
    auto* g = new msgr::MsgAddRenderGroup;
    g->_RenderSlice = 0;
    g->_Id = &group;
    Send("AddRenderGroup", g);
    auto* c = new msgr::MsgAddRenderCall;
    c->_RenderGroup = group;
    c->_Id = &call;
    Send("AddRenderCall", c);
    auto* m = new msgr::MsgNewModel;
    m->_Id = &model;
    Send("NewModel", m);
    const std::string allowed = " does not exist: the driver offers units 0 to " + std::to_string(units - 1);
    for (int unit : {-1, INT_MAX, INT_MIN, units}) {
        SCOPED_TRACE(unit);
        const std::string text = "Texture unit " + std::to_string(unit) + allowed;
        ExpectNyException(
            [&] {
                auto* a = new msgr::MsgRenderCallAddTexture;
                a->_RenderCall = call;
                a->_Texture = texture;
                a->_TextureUnit = unit;
                Send("RenderCallAddTexture", a);
            },
            text, "renderer::OpenGL::DoRenderCallAddTexture");
        ExpectNyException(
            [&] {
                auto* a = new msgr::MsgModelAddTexture;
                a->_Model = model;
                a->_Texture = texture;
                a->_TextureUnit = unit;
                Send("ModelAddTexture", a);
            },
            text, "renderer::OpenGL::DoModelAddTexture");
        ExpectNyException(
            [&] {
                auto* a = new msgr::MsgRenderGroupAddRendertargetBinding;
                a->_RenderGroup = group;
                a->_TextureUnit = unit;
                Send("RenderGroupAddRendertargetBinding", a);
            },
            text, "renderer::OpenGL::DoRenderGroupAddRendertargetBinding");
    }
    // None of the refused adds reached the call's texture list.
    EXPECT_TRUE(renderer::RenderCall::Registry.Get(call)->textures.empty());
    auto* a = new msgr::MsgRenderCallAddTexture;
    a->_RenderCall = call;
    a->_Texture = texture;
    a->_TextureUnit = units - 1;
    Send("RenderCallAddTexture", a);
    EXPECT_EQ(renderer::RenderCall::Registry.Get(call)->textures.size(), 1u);
}

// A load into a render target's or the font's texture replaced the GL texture under them.
TEST_F(ResourceLimitsTest, TexturesOfTargetsAndFontsCanNotBeLoadedInto) {
    // A render target's colour texture and the default font's texture refuse both a TGA load and
    // CreateEmpty. The GL name stays the same and still names a texture.
    const std::string path = dir.Path("ok.tga");
    test::WriteBytes(path, test::TgaFromRgb(1, 1, 3, {1, 2, 3}));
    const int target = NewTarget(4, 4, {{2, GL_RGBA8, -1}});
    const int color = ColorTexture(target);
    const GLuint name = Texture2D::Registry.Get(color)->_Texture;
    ExpectNyException([&] { LoadTga(color, path); },
                      "Texture2D " + std::to_string(color) + " belongs to a rendertarget or font and can not be replaced",
                      "renderer::DoTexture2DLoadTga");
    ExpectNyException([&] { CreateEmpty(color, 2, 2); },
                      "Texture2D " + std::to_string(color) + " belongs to a rendertarget or font and can not be replaced",
                      "renderer::DoTexture2DCreateEmpty");
    EXPECT_EQ(Texture2D::Registry.Get(color)->_Texture, name);
    EXPECT_TRUE(glIsTexture(name));
    const int font = gl->GetDefaultFont()->_Texture->_Id;
    ExpectNyException([&] { LoadTga(font, path); },
                      "Texture2D " + std::to_string(font) + " belongs to a rendertarget or font and can not be replaced",
                      "renderer::DoTexture2DLoadTga");
    // A texture made by message still loads.
    const int own = NewTexture();
    // A texture made through NewTexture2D belongs to no target or font, so the same file loads
    // into it.
    LoadTga(own, path);
    EXPECT_NE(Texture2D::Registry.Get(own)->_Texture, 0u);
}

// A target built on another target's colour texture read freed memory once that target was
// deleted: the texture now lives as long as a target uses it.
TEST_F(ResourceLimitsTest, SharedColourTextureOutlivesTheTargetThatMadeIt) {
    // The sharer keeps the colour texture alive. After the maker is deleted and two frames run,
    // the texture is still registered, still a GL texture, and still the sharer's colour texture
    // 0.
    const int maker = NewTarget(4, 4, {{2, GL_RGBA8, -1}});
    const int color = ColorTexture(maker);
    const int sharer = NewTarget(4, 4, {{2, 0, color}});
    EXPECT_EQ(Rendertarget::Registry.Get(sharer)->GetError(), nullptr);
    DeleteTarget(maker);
    Frame();
    Frame();
    Texture2D* texture = Texture2D::Registry.Get(color);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(ColorTexture(sharer), color);
    EXPECT_TRUE(glIsTexture(texture->_Texture));
    // Drawing into the sharer still works.
    auto* g = new msgr::MsgAddRenderGroup;
    int group = -1;
    g->_RenderSlice = 0;
    g->_Id = &group;
    Send("AddRenderGroup", g);
    // Binding the sharer to a slice-0 group makes the next frame draw into the shared texture.
    auto* s = new msgr::MsgRenderGroupSetRendertarget;
    s->_RenderGroup = group;
    s->_Rendertarget = sharer;
    Send("RenderGroupSetRendertarget", s);
    Frame();
    // The last user takes it along.
    DeleteTarget(sharer);
    Frame();
    Frame();
    // Once its last user is deleted and frames have run, the texture is gone from the registry.
    EXPECT_EQ(Texture2D::Registry.Get(color), nullptr);
}

// What scripts made and never deleted goes with the renderer: targets, their own textures,
// and a message texture a target shares.
TEST_F(ResourceLimitsTest, ScriptMadeTargetsAreFreedWithTheRenderer) {
    // Leaves several things for the renderer's destructor: a target with its own colour and depth,
    // one sharing a message-made texture, one whose build fails, and one using a texture already
    // deleted by message. After gl.reset no target and no texture may remain, the font's included.
    const int shared = NewTexture();
    CreateEmpty(shared, 4, 4);
    NewTarget(4, 4, {{2, GL_RGBA8, -1}, {3, GL_DEPTH_COMPONENT24, -1}});
    NewTarget(4, 4, {{2, 0, shared}});
    NewTarget(4, 4, {{0, GL_RGBA8, -1}});  // its build fails, it is made all the same
    const int dropped = NewTexture();
    CreateEmpty(dropped, 4, 4);
    const int user = NewTarget(4, 4, {{2, 0, dropped}});
    auto* del = new msgr::MsgDeleteTexture2D;
    del->_Texture = dropped;
    Send("DeleteTexture2D", del);  // kept while the target uses it
    Frame();
    // The target whose texture was deleted by message survives the frame.
    ASSERT_NE(Rendertarget::Registry.Get(user), nullptr);
    gl.reset();
    EXPECT_TRUE(Rendertarget::Registry.GetAll().empty());
    for (Texture2D* t : Texture2D::Registry.GetAll())
        ADD_FAILURE() << "left: " << t->_Name;
}

// Every path from HostilePaths must be refused by Model::LoadFile with its expected phrase
// somewhere in the message. Reaching ADD_FAILURE means a path was accepted. The model ends with no
// vertex buffer.
TEST_F(ResourceLimitsTest, ModelFilesThatAreNoRegularFilesAreRefused) {
    const std::string real = dir.Path("quad.obj");
    // A valid one-triangle OBJ, passed to HostilePaths together with the directory.
    std::ofstream(real) << "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nf 1 2 3\n";
    int model = -1;
    auto* m = new msgr::MsgNewModel;
    m->_Id = &model;
    Send("NewModel", m);
    for (const test::HostilePath& h : test::HostilePaths(dir, real)) {
        SCOPED_TRACE(h.what);
        try {
            auto* load = new msgr::MsgModelLoadFile;
            load->_Model = model;
            load->_Path = h.path;
            Send("ModelLoadFile", load);
            ADD_FAILURE() << "accepted";
        } catch (const NyException& e) {
            EXPECT_NE(e._Message.find(h.refusal), std::string::npos) << e._Message;
            EXPECT_EQ(e._Where, "renderer::Model::LoadFile");
        }
    }
    EXPECT_EQ(renderer::Model::Registry.Get(model)->vertexBuffer, nullptr);
}

}  // namespace
