// Scripts driving the real renderer through the renderer library: textures, state objects,
// render targets, the render graph with its overrides and the post-processing chain, read
// back from the window and from textures; and the handlers' errors as the script sees them.
#include <png.h>

#include <string>
#include <vector>

#include "ApiFixture.h"
#include "renderer/resources/Rendertarget.h"
#include "renderer/resources/Shader.h"
#include "renderer/resources/Texture2D.h"
#include "support/ImageFiles.h"

namespace {

using renderer::Rendertarget;
using renderer::StateObject;
using renderer::Texture2D;

const Rgba Red{255, 0, 0, 255};
const Rgba Green{0, 255, 0, 255};
const Rgba Black{0, 0, 0, 255};

// Fixture whose Lua state defines Draw(g, s), a call of the screen quad with shader s. Each test
// builds a graph by script, runs Frame and reads back a window pixel or a texture pixel.
class RendererScript : public ApiTest {
protected:
    // Defines Draw(group, shader) in the state: a call of the screen quad with that shader.
    void SetUp() override {
        ApiTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(Results("function Draw(g, s) local c = renderer.AddRenderCall(g) "
                          "renderer.RenderCallSetVertexBuffer(c, renderer.GetScreenQuad()) "
                          "renderer.RenderCallSetShader(c, s) return c end"),
                  "");
    }
    // Runs pCode and parses its printed result as an int; std::stoi throws on an empty or
    // non-numeric result.
    int Number(const std::string& pCode) { return std::stoi(Results(pCode)); }
    // A parameter of the texture bound to unit 0.
    static int Param(GLenum pName) {
        // value starts at 0, so a query that writes nothing reads as 0. The texture must be bound
        // to unit 0 first, as Bind(0) does below.
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, pName, &value);
        return value;
    }
};

TEST_F(RendererScript, OverridesColourTheDraw) {
    // ColorShader gives a shader coloured by the named constant, so overriding LightPosition sets
    // the colour of the draw.
    const std::string shader = std::to_string(ColorShader("LightPosition"));
    // A call override, then a group override for every call of the group.
    EXPECT_EQ(Results("local g = renderer.AddRenderGroup(0) local c = Draw(g, " + shader + ") "
                      "renderer.RenderCallOverrideVec4(c, renderer.GetShaderConstant('LightPosition'), vec4(1, 0, 0, 1))"),
              "");
    Frame();
    // The call's own override sets red.
    EXPECT_EQ(Pixel(), Red);
    // The second frame's group carries the override instead, and it reaches its call without a
    // call override.
    EXPECT_EQ(Results("local g = renderer.AddRenderGroup(0) Draw(g, " + shader + ") "
                      "local v = vec4(0, 1, 0, 1) "
                      "renderer.RenderGroupOverrideVec4(g, renderer.GetShaderConstant('LightPosition'), v) v.x = 1"),
              "");
    Frame();
    EXPECT_EQ(Pixel(), Green);  // the change of v after the call does not reach the override
    // An inactive slice draws nothing.
    EXPECT_EQ(Results("renderer.RenderSliceSetActive(0, false) local c = Draw(renderer.AddRenderGroup(0), " + shader +
                      ") renderer.RenderCallOverrideVec4(c, renderer.GetShaderConstant('LightPosition'), vec4(1, 0, 0, 1))"),
              "");
    Frame();
    // An inactive slice draws nothing at all, so the window stays black despite the red override.
    EXPECT_EQ(Pixel(), Black);
}

TEST_F(RendererScript, StateObjectsTakeEveryKeyword) {
    const int id = Number("return renderer.NewStateObject()");
    ASSERT_GE(id, 0);
    const std::string so = std::to_string(id);
    // Each setter takes GL enum names as keywords without the GL_ prefix. The write mask comes as
    // the string '15' and must still be read as a number.
    ASSERT_EQ(Results("local s = " + so +
                      " renderer.StateObjectSetDepthTest(s, true) renderer.StateObjectSetDepthWrite(s, false) "
                      "renderer.StateObjectSetDepthFunc(s, 'GEQUAL') renderer.StateObjectSetColorWrite(s, false) "
                      "renderer.StateObjectSetStencilTest(s, true) renderer.StateObjectSetStencilFunc(s, 'NOTEQUAL', 3, 7) "
                      "renderer.StateObjectSetStencilOp(s, 'INCR_WRAP', 'ZERO', 'INVERT') "
                      "renderer.StateObjectSetStencilMask(s, '15') renderer.StateObjectSetBlending(s, true) "
                      "renderer.StateObjectSetBlendFunc(s, 'DST_ALPHA', 'ONE_MINUS_DST_ALPHA') "
                      "renderer.StateObjectSetCullFace(s, 'FRONT')"),
              "");
    // The registry object shows what each keyword set, field by field.
    const StateObject* s = StateObject::Registry.Get(id);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->depthTest);
    EXPECT_FALSE(s->depthWrite);
    EXPECT_EQ(s->depthFunc, GL_GEQUAL);
    EXPECT_FALSE(s->colorWrite);
    EXPECT_TRUE(s->stencilTest);
    EXPECT_EQ(s->stencilFunc, GL_NOTEQUAL);
    EXPECT_EQ(s->stencilRef, 3);
    // StateObjectSetStencilFunc's arguments after the function are the reference 3 and the mask 7,
    // in that order.
    EXPECT_EQ(s->stencilFuncMask, 7u);
    EXPECT_EQ(s->stencilFail, GL_INCR_WRAP);
    EXPECT_EQ(s->stencilDepthFail, GL_ZERO);
    EXPECT_EQ(s->stencilPass, GL_INVERT);
    // The string '15' became the unsigned write mask 15.
    EXPECT_EQ(s->stencilWriteMask, 15u);
    EXPECT_TRUE(s->blending);
    EXPECT_EQ(s->blendSrc, GL_DST_ALPHA);
    EXPECT_EQ(s->blendDst, GL_ONE_MINUS_DST_ALPHA);
    EXPECT_EQ(s->cullFace, GL_FRONT);

    // A call with a state object that writes no colour leaves the window as it was.
    const std::string shader = std::to_string(ColorShader("LightPosition"));
    // The call is overridden red, but its state object turns colour writes off, so the pixel must
    // stay black.
    ASSERT_EQ(Results("local s = renderer.NewStateObject() renderer.StateObjectSetColorWrite(s, false) "
                      "local c = Draw(renderer.AddRenderGroup(0), " + shader + ") renderer.RenderCallSetStateObject(c, s) "
                      "renderer.RenderCallOverrideVec4(c, renderer.GetShaderConstant('LightPosition'), vec4(1, 0, 0, 1))"),
              "");
    Frame();
    EXPECT_EQ(Pixel(), Black);

    // A deleted state object's id is invalid at once.
    ASSERT_EQ(Results("renderer.DeleteStateObject(" + so + ")"), "");
    // Each handler has its own exception text: some put " \n " before "calling" and some a single
    // space, so each expectation copies its handler's exact form.
    EXPECT_EQ(Error("renderer.StateObjectSetDepthWrite(" + so + ", true)"),
              "Exception: 'Invalid StateObject-Id' in 'renderer::OpenGL::DoStateObjectSetDepthWrite' calling "
              "StateObjectSetDepthWrite");
    EXPECT_EQ(Error("renderer.StateObjectSetBlending(" + so + ", true)"),
              "Exception: 'Invalid StateObject-Id' in 'renderer::OpenGL::DoStateObjectSetBlending' \n calling "
              "StateObjectSetBlending");
    // A second delete is refused in the same way.
    EXPECT_EQ(Error("renderer.DeleteStateObject(" + so + ")"),
              "Exception: 'Invalid StateObject-Id' in 'renderer::OpenGL::DoDeleteStateObject' \n calling DeleteStateObject");
}

TEST_F(RendererScript, TexturesLoadWithTheirFlagsAndDraw) {
    test::TempDir dir;
    const std::string path = dir.Path("wall.png");
    std::vector<uint8_t> rows;
    // Four identical RGBA pixels (10, 20, 30, 255), 16 bytes for the 2x2 image, so any pixel read
    // back has that colour.
    for (int i = 0; i < 4; ++i)
        rows.insert(rows.end(), {10, 20, 30, 255});
    test::WritePng(path, 2, 2, PNG_COLOR_TYPE_RGBA, 8, rows);

    const int id = Number("return renderer.NewTexture2D('wall')");
    ASSERT_GE(id, 0);
    const std::string t = std::to_string(id);
    // 'LINEAR' sets the min filter, and 'CLAMP_S' clamps only S, which leaves T at GL_REPEAT as
    // checked below.
    ASSERT_EQ(Results("renderer.LoadPng(" + t + ", '" + path + "', 'LINEAR', 'CLAMP_S')"), "");
    Texture2D* texture = Texture2D::Registry.Get(id);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->_Name, "wall");
    // Binding to unit 0 makes Param read this texture's parameters.
    texture->Bind(0);
    EXPECT_EQ(Param(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(Param(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(Param(GL_TEXTURE_WRAP_T), GL_REPEAT);
    // The texture itself holds the PNG's colour before anything is drawn.
    EXPECT_EQ(TexturePixel(id), (Rgba{10, 20, 30, 255}));

    // The texture shader draws the texture at unit 0, so the window shows the PNG's colour.
    const std::string shader = std::to_string(TextureShader());
    ASSERT_EQ(Results("local c = Draw(renderer.AddRenderGroup(0), " + shader + ") renderer.RenderCallAddTexture(c, " + t +
                      ", 0)"),
              "");
    Frame();
    EXPECT_EQ(Pixel(), (Rgba{10, 20, 30, 255}));

    // A missing file is the reader's exception in the function's format.
    const std::string missing = Error("renderer.LoadTga(" + t + ", '" + dir.Path("none.tga") + "')");
    // Only the frame of the message is fixed: the opening quote, a handler inside renderer::, and
    // the 19-character tail "' \n calling LoadTga". The reader's text is free.
    EXPECT_EQ(missing.compare(0, 12, "Exception: '"), 0) << missing;
    EXPECT_NE(missing.find("' in 'renderer::"), std::string::npos) << missing;
    EXPECT_EQ(missing.substr(missing.size() - 19), "' \n calling LoadTga") << missing;

    ASSERT_EQ(Results("renderer.DeleteTexture2D(" + t + ")"), "");
    EXPECT_EQ(Error("renderer.DeleteTexture2D(" + t + ")"),
              "Exception: 'Invalid Texture2D id' in 'renderer::DoDeleteTexture2D' \n calling DeleteTexture2D");
    // After the delete, the loader refuses the id with its own message, apart from the delete
    // handler's.
    EXPECT_EQ(Error("renderer.LoadPng(" + t + ", '" + path + "')"),
              "Exception: 'Invalid texture id' in 'renderer::DoTexture2DLoadPng' \n calling LoadPng");
}

TEST_F(RendererScript, RenderTargetsFromThreeCalls) {
    // A target takes three steps: Begin opens a list, each AddTarget appends a buffer, and
    // End(width, height) makes the target and returns its id.
    const int id = Number("renderer.NewRendertargetBegin() renderer.RendertargetAddTarget('COLOR_BUFFER', 'RGBA8') "
                          "renderer.RendertargetAddTarget('DEPTH_BUFFER', 'DEPTH') "
                          "return renderer.NewRendertargetEnd(8, 4)");
    ASSERT_GE(id, 0);
    const std::string rt = std::to_string(id);
    Rendertarget* target = Rendertarget::Registry.Get(id);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->_Width, 8);
    EXPECT_EQ(target->_Height, 4);
    // An error of nil means both buffers were accepted.
    EXPECT_EQ(Results("return renderer.RendertargetGetError(" + rt + ")"), "nil");
    // The colour texture id the script gets is the _Id of the target's first colour texture.
    const int color = Number("return renderer.RendertargetGetColorTexture(" + rt + ", 0)");
    ASSERT_NE(target->GetColorTexture(0), nullptr);
    EXPECT_EQ(color, target->GetColorTexture(0)->_Id);

    // With one argument, colour clearing goes off while depth and stencil stay on; with three
    // arguments, each flag is set on its own.
    ASSERT_EQ(Results("renderer.RendertargetSetClear(" + rt + ", false)"), "");
    EXPECT_FALSE(target->_ClearColor);
    EXPECT_TRUE(target->_ClearDepth);
    EXPECT_TRUE(target->_ClearStencil);
    ASSERT_EQ(Results("renderer.RendertargetSetClear(" + rt + ", true, false, false)"), "");
    EXPECT_TRUE(target->_ClearColor);
    EXPECT_FALSE(target->_ClearDepth);
    EXPECT_FALSE(target->_ClearStencil);

    // A group drawing into the target (cleared as a whole) leaves the window alone.
    const std::string shader = std::to_string(ColorShader("LightPosition"));
    // A single true turns all clearing back on before the group renders into the target.
    ASSERT_EQ(Results("renderer.RendertargetSetClear(" + rt + ", true)"), "");
    ASSERT_EQ(Results("local g = renderer.AddRenderGroup(0) renderer.RenderGroupSetRendertarget(g, " + rt + ") "
                      "local c = Draw(g, " + shader + ") "
                      "renderer.RenderCallOverrideVec4(c, renderer.GetShaderConstant('LightPosition'), vec4(1, 0, 0, 1))"),
              "");
    Frame();
    // The red draw landed in the target's colour texture, and the window stayed black.
    EXPECT_EQ(TexturePixel(color), Red);
    EXPECT_EQ(Pixel(), Black);

    // Further targets: two colour buffers, one of the single-channel format R.
    const int two = Number("renderer.NewRendertargetBegin() renderer.RendertargetAddTarget('COLOR_BUFFER', 'RGBA8') "
                           "renderer.RendertargetAddTarget('COLOR_BUFFER', 'R') return renderer.NewRendertargetEnd(4, 4)");
    // Both colour buffers are accepted, including the single-channel R one.
    EXPECT_EQ(Results("return renderer.RendertargetGetError(" + std::to_string(two) + ")"), "nil");
    // PresetTargets with 1 and 0 is accepted for this target with two colour buffers.
    EXPECT_EQ(Results("renderer.RendertargetPresetTargets(" + std::to_string(two) + ", 1, 0)"), "");
    // A format the render target refuses is recorded as its error text.
    const int bad = Number("renderer.NewRendertargetBegin() renderer.RendertargetAddTarget('DEPTH_BUFFER', 'RGBA8') "
                           "return renderer.NewRendertargetEnd(4, 4)");
    // A depth buffer in RGBA8 still yields an id, and the refusal is stored as a string that
    // RendertargetGetError returns.
    EXPECT_EQ(Results("return type(renderer.RendertargetGetError(" + std::to_string(bad) + "))"), "string");

    // A handler's failure closes the list, so that the state can make targets again.
    EXPECT_EQ(Error("renderer.NewRendertargetBegin() renderer.RendertargetAddTarget('COLOR_BUFFER', 'RGB8') "
                    "renderer.NewRendertargetEnd(4, 4, -5)"),
              "Exception: 'ShareDepthBuffer is a invalid Rendertarget-Id' in 'renderer::OpenGL::DoNewRendertarget' \n "
              "calling NewRendertargetEnd");
    // End without a new Begin is refused, which shows that the failed End closed the list.
    EXPECT_EQ(Error("renderer.NewRendertargetEnd(4, 4, " + rt + ")"),
              "Rendertarget creation process not active! Call NewRendertargetBegin first");
    // A fresh list then succeeds. Its third argument, which the error above calls
    // ShareDepthBuffer, is the valid target rt.
    EXPECT_GE(Number("renderer.NewRendertargetBegin() renderer.RendertargetAddTarget('COLOR_BUFFER', 'RGB8') "
                     "return renderer.NewRendertargetEnd(4, 4, " + rt + ")"),
              0);

    ASSERT_EQ(Results("renderer.DeleteRendertarget(" + rt + ")"), "");
    // After the delete, other handlers refuse rt as well.
    EXPECT_EQ(Error("renderer.RendertargetPresetTargets(" + rt + ", 0, 0)"),
              "Exception: 'Invalid Rendertarget-Id' in 'renderer::OpenGL::DoRendertargetPresetTargets' calling "
              "RendertargetPresetTargets");
    EXPECT_EQ(Error("renderer.SetMainRendertarget(" + rt + ")"),
              "Exception: 'Invalid Rendertarget-Id' in 'renderer::OpenGL::DoSetMainRendertarget' \n calling "
              "SetMainRendertarget");
    Frame();  // the deleted target goes after the frame
}

TEST_F(RendererScript, PostProcessingChainFromAScript) {
    // scene draws in the LightPosition colour; pass draws a texture, which is how the scene
    // reaches the window.
    const std::string scene = std::to_string(ColorShader("LightPosition"));
    const std::string pass = std::to_string(TextureShader());
    // Three window-sized targets serve as the main target and the two post-processing targets, and
    // slice 1 is marked for post-processing. The green draw goes to slice 0, while group p of
    // slice 1 takes the post-processing target and a rendertarget binding, then draws with pass.
    ASSERT_EQ(Results("local function Target() renderer.NewRendertargetBegin() "
                      "renderer.RendertargetAddTarget('COLOR_BUFFER', 'RGBA8') "
                      "return renderer.NewRendertargetEnd(" + std::to_string(Size) + ", " + std::to_string(Size) + ") end "
                      "renderer.SetMainRendertarget(Target()) renderer.SetPostProcessingRendertarget1(Target()) "
                      "renderer.SetPostProcessingRendertarget2(Target()) renderer.RenderSliceSetPostProcessing(1, true) "
                      "local c = Draw(renderer.AddRenderGroup(0), " + scene + ") "
                      "renderer.RenderCallOverrideVec4(c, renderer.GetShaderConstant('LightPosition'), vec4(0, 1, 0, 1)) "
                      "local p = renderer.AddRenderGroup(1) renderer.RenderGroupSetPostProcessingRendertarget(p) "
                      "renderer.RenderGroupAddRendertargetBinding(p, 0, 0) Draw(p, " + pass + ")"),
              "");
    Frame();
    EXPECT_EQ(Pixel(), Green);  // the scene went to the main target and reached the window through the pass
}

// The handlers' errors, each in its function's exception format.
TEST_F(RendererScript, HandlerErrorsInTheFunctionsFormat) {
    // Each case names an object that does not exist: slice 99 or -1, group or call -1, target 2^31
    // and the constant 'Nope'.
    const LuaCase cases[] = {
        {"", "renderer.AddRenderGroup(99)",
         "Exception: 'Invalid RenderSlice-Id' in 'renderer::OpenGL::DoAddRenderGroup' \n calling AddRenderGroup"},
        {"", "renderer.RenderSliceSetActive(-1, true)",
         "Exception: 'Invalid RenderSlice-Id' in 'renderer::OpenGL::DoRenderSliceSetActive' calling RenderSliceSetActive"},
        {"", "renderer.RenderGroupSetClear(-1, true, true, true)",
         "Exception: 'Invalid RenderGroup-Id' in 'renderer::OpenGL::DoRenderGroupSetClear'calling RenderGroupSetClear"},
        {"", "renderer.AddRenderCall(-1)",
         "Exception: 'Invalid RenderGroup-Id' in 'renderer::OpenGL::DoAddRenderCall' \n calling AddRenderCall"},
        {"", "renderer.RenderCallSetShader(-1, 0)",
         "Exception: 'Invalid RenderCall-Id' in 'renderer::OpenGL::DoRenderCallSetShader' \n calling RenderCallSetShader"},
        {"", "renderer.RenderCallOverrideMat4(-1, 0, mat4())",
         "Exception: 'Invalid RenderCall-Id' in 'renderer::OpenGL::DoRenderCallOverrideMat4' calling RenderCallOverrideMat4"},
        {"", "renderer.GetShaderConstant('Nope')",
         "Exception: 'There is no ShaderConstant named 'Nope'' in 'renderer::OpenGL::DoGetShaderConstant' calling "
         "GetShaderConstant"},
        {"", "renderer.RendertargetGetColorTexture(2^31, 0)",
         "Exception: 'Invalid Rendertarget-Id' in 'renderer::OpenGL::DoRendertargetGetColorTexture' \n calling "
         "RendertargetGetColorTexture"},
    };
    // The code of a failing case is printed with its failure.
    for (const LuaCase& c : cases)
        EXPECT_EQ(Error(c._Code), c._Expected) << c._Code;
    // A failed call returns nothing: the script's variable keeps what it had.
    EXPECT_EQ(Results("local g = 'kept' pcall(function() g = renderer.AddRenderGroup(99) end) return g"), "kept");
}

}  // namespace

namespace {

// "RGB" and "RGBA" always failed ("Invalid Format for ImageData2D"), and a refused list stayed
// open, so that the state could never make a target again. A refused list is closed now;
// argument errors before the send still leave it open for a corrected call.
TEST_F(RendererScript, RenderTargetCreationClosesOnEveryFailure) {
    // The format keywords 'RGB' and 'RGBA' give a target with no error text, whose colour texture
    // has internal format GL_RGB8 or GL_RGBA8 respectively.
    for (const char* format : {"RGB", "RGBA"}) {
        SCOPED_TRACE(format);
        const int id = Number(std::string("renderer.NewRendertargetBegin() renderer.RendertargetAddTarget('COLOR_BUFFER', '") +
                              format + "') return renderer.NewRendertargetEnd(4, 4)");
        ASSERT_NE(Rendertarget::Registry.Get(id), nullptr);
        EXPECT_EQ(Results("return renderer.RendertargetGetError(" + std::to_string(id) + ")"), "nil");
        EXPECT_EQ(Rendertarget::Registry.Get(id)->GetColorTexture(0)->_Image._InternalFormat,
                  GLenum(std::string(format) == "RGB" ? GL_RGB8 : GL_RGBA8));
    }
    // Each of these End calls is refused after the list is built: a width of 2^28, sizes of 2^31,
    // a NaN width, and a third argument of 12345.
    const char* failures[] = {
        "renderer.NewRendertargetEnd(2^28, 1)",  // aborted inside the driver
        "renderer.NewRendertargetEnd(2^31, 2^31)",
        "renderer.NewRendertargetEnd(0/0, 4)",
        "renderer.NewRendertargetEnd(4, 4, 12345)",
    };
    for (const char* failure : failures) {
        SCOPED_TRACE(failure);
        EXPECT_NE(Error(std::string("renderer.NewRendertargetBegin() renderer.RendertargetAddTarget('COLOR_BUFFER', 'RGBA8') ") +
                        failure),
                  "");
        // After each refusal, End alone is refused, so the list was closed.
        EXPECT_EQ(Error("renderer.NewRendertargetEnd(4, 4)"),
                  "Rendertarget creation process not active! Call NewRendertargetBegin first");
    }
    // A string width is an argument error before the message is sent, and it leaves the list open.
    EXPECT_NE(Error("renderer.NewRendertargetBegin() renderer.RendertargetAddTarget('COLOR_BUFFER', 'RGBA8') "
                    "renderer.NewRendertargetEnd('a', 4)"),
              "");
    EXPECT_GE(Number("return renderer.NewRendertargetEnd(4, 4)"), 0);  // still open after the argument error
    // The refusal names the requested size, 2^28 printed as 268435456, by 1.
    const std::string big = Error("renderer.NewRendertargetBegin() renderer.RendertargetAddTarget('COLOR_BUFFER', 'RGBA8') "
                                  "renderer.NewRendertargetEnd(2^28, 1)");
    EXPECT_NE(big.find("'A rendertarget of 268435456x1 pixels is not possible: width and height must lie between 1 and "),
              std::string::npos)
        << big;
    // After the closed list, Begin opens a new one and End succeeds.
    EXPECT_GE(Number("renderer.NewRendertargetBegin() renderer.RendertargetAddTarget('COLOR_BUFFER', 'RGBA8') "
                     "return renderer.NewRendertargetEnd(4, 4)"),
              0);
}

// "gfx/ok.tga\0.png" loaded gfx/ok.tga; a unit of NaN was taken.
TEST_F(RendererScript, NamesWithNulAndUnitsOutsideTheDriversAreRefused) {
    test::TempDir dir;
    const std::string path = dir.Path("ok.tga");
    test::WriteBytes(path, test::TgaFromRgb(1, 1, 3, {1, 2, 3}));
    const std::string t = std::to_string(Number("return renderer.NewTexture2D('t')"));
    // The Lua escape \0 puts a NUL byte into the name after ok.tga, and the loader refuses the
    // whole name.
    const std::string nul = Error("renderer.LoadTga(" + t + ", '" + path + "\\0.png')");
    EXPECT_EQ(nul, "Exception: 'The file name '" + path + "\\0.png' contains a NUL byte' in 'renderer::LoadTga' \n calling LoadTga");
    // A _Texture of 0 shows that the refused name left the texture without a GL texture.
    EXPECT_EQ(Texture2D::Registry.Get(std::stoi(t))->_Texture, 0u);
    // The same path without the suffix loads.
    ASSERT_EQ(Results("renderer.LoadTga(" + t + ", '" + path + "')"), "");

    const std::string call = "Draw(renderer.AddRenderGroup(0), " + std::to_string(ColorShader("LightPosition")) + ")";
    // NaN, -1 and 2^31 all lie outside the driver's texture units, and each error names that
    // range. Each case adds the texture to a new call.
    for (const char* unit : {"0/0", "-1", "2^31"}) {
        SCOPED_TRACE(unit);
        const std::string e = Error("renderer.RenderCallAddTexture(" + call + ", " + t + ", " + unit + ")");
        EXPECT_NE(e.find("does not exist: the driver offers units 0 to "), std::string::npos) << e;
    }
    // Unit 1 is accepted.
    EXPECT_EQ(Results("renderer.RenderCallAddTexture(" + call + ", " + t + ", 1)"), "");
}

}  // namespace

// Uniform values that are already in the program are not uploaded again. Over frames, a value
// comes by override, repeats, gives way to the group's and comes back: each draw shows its
// own.
TEST_F(RendererScript, RepeatedAndRestoredConstantsDrawTheirOwnValues) {
    const std::string shader = std::to_string(ColorShader("LightPosition"));
    // Own sets a call's own value, and Group makes a new group that is overridden only when v is
    // given. D is Draw with the state object so.
    ASSERT_EQ(Results("k = renderer.GetShaderConstant('LightPosition') "
                      "function Own(c, v) renderer.RenderCallOverrideVec4(c, k, v) end "
                      "function Group(v) local g = renderer.AddRenderGroup(0) "
                      "if v then renderer.RenderGroupOverrideVec4(g, k, v) end return g end "
                      "red, green = vec4(1, 0, 0, 1), vec4(0, 1, 0, 1) "
                      // Without the depth test the last call of the frame shows.
                      "so = renderer.NewStateObject() renderer.StateObjectSetDepthTest(so, false) "
                      "function D(g, s) local c = Draw(g, s) renderer.RenderCallSetStateObject(c, so) return c end"),
              "");
    const std::string draw = "D(g, " + shader + ")";
    // Six frames trace a value through the graph. Red by call override comes twice running, then
    // the group's green alone, then red over the group's green. Next, a red call followed by a
    // plain call of the green group shows green, and last, red by call override again.
    const struct {
        std::string script;
        Rgba expected;
    } frames[] = {
        {"local g = Group() Own(" + draw + ", red)", Red},
        {"local g = Group() Own(" + draw + ", red)", Red},
        {"local g = Group(green) " + draw, Green},
        {"local g = Group(green) Own(" + draw + ", red)", Red},
        {"local g = Group(green) Own(" + draw + ", red) " + draw, Green},
        {"local g = Group() Own(" + draw + ", red)", Red},
    };
    // Each frame makes a new group and new calls. Were a changed value not uploaded, the pixel
    // would keep the colour of an earlier frame.
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.script);
        ASSERT_EQ(Results(frame.script), "");
        Frame();
        EXPECT_EQ(Pixel(), frame.expected);
    }
}

// glUniform writes the program in use: a shader that is not current writing a uniform lands
// in the current one, which must then upload its own value again rather than trust its memory.
TEST_F(RendererScript, AWriteThroughAnotherShaderIsNotTakenForTheCurrentValue) {
    renderer::Shader* a = renderer::Shader::Registry.Get(ColorShader("LightPosition"));
    renderer::Shader* b = renderer::Shader::Registry.Get(ColorShader("LightPosition"));
    ASSERT_TRUE(a && b);
    // Both programs place color at the same location, so a write through b by location lands in
    // that slot of whichever program is in use.
    ASSERT_EQ(glGetUniformLocationARB(a->_Program, "color"), glGetUniformLocationARB(b->_Program, "color"));
    const float red[4] = {1, 0, 0, 1};
    const float green[4] = {0, 1, 0, 1};
    Frame();  // viewport, state and a cleared window as a frame leaves them
    // a's program is the one in use, so every glUniform write below goes to it.
    a->Use();
    a->SetUniformVec4(0, red);
    b->SetUniformVec4(0, green);  // reaches a's program
    // a writes red again. Had a trusted its memory of the first red and skipped the upload, b's
    // green would stay and the pixel would be green.
    a->SetUniformVec4(0, red);
    // The screen quad is bound to a's attributes and drawn directly, outside any frame.
    a->BindVertexBuffer(gl->GetScreenQuad());
    gl->GetScreenQuad()->Draw();
    EXPECT_EQ(Pixel(), Red);
    // The attribute arrays and the program are released after the direct draw.
    renderer::VertexBuffer::DisableAttributeArrays(renderer::VertexBuffer::Current);
    renderer::Shader::Unuse();
}
