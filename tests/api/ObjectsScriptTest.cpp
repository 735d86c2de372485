// Scripts driving XML shaders (with the shader library in the load's own Lua state), models
// and cameras through the renderer library and the real handlers.
#include <filesystem>
#include <string>

#include "ApiFixture.h"
#include "renderer/Camera.h"
#include "renderer/Model.h"

namespace {

const Rgba Red{255, 0, 0, 255};
const Rgba Green{0, 255, 0, 255};

// Fixture whose Lua state defines two helpers. Draw(g, s) adds a call of the screen quad with
// shader s to group g and returns the call id. Colour(c, v) overrides call c's LightPosition
// constant with v.
class ObjectsScript : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        // A fatal failure of the base set-up ends the set-up here, before any script runs.
        if (HasFatalFailure())
            return;
        ASSERT_EQ(Results("function Draw(g, s) local c = renderer.AddRenderCall(g) "
                          "renderer.RenderCallSetVertexBuffer(c, renderer.GetScreenQuad()) "
                          "renderer.RenderCallSetShader(c, s) return c end "
                          "function Colour(c, v) renderer.RenderCallOverrideVec4(c, "
                          "renderer.GetShaderConstant('LightPosition'), v) end"),
                  "");
    }
    // Runs pCode and parses its printed result as an int. std::stoi throws when the result is not
    // a number, such as the empty text of a chunk that returns nothing.
    int Number(const std::string& pCode) { return std::stoi(Results(pCode)); }
};

// The vertex stage and the attribute come from Lua parts; the fragment stage from text; the
// name from the extra Lua text of the call.
const char* const TintFile = R"(<?xml version="1.0"?>
<shader>
  <name>Tmp</name>
  <lua>shader.SetName(NewName)</lua>
  <vertexshader><lua>shader.AddSource('#version 120\nattribute vec3 p;\nvoid main() { gl_Position = vec4(p, 1.0); }\n')</lua></vertexshader>
  <fragmentshader><source>#version 120
uniform vec4 tint;
uniform int keep;
void main() { gl_FragColor = keep == 1 ? tint : vec4(1.0, 0.0, 0.0, 1.0); }
</source></fragmentshader>
  <lua>shader.AddUniform('tint', 'constant', 'LightPosition') shader.AddUniform('keep', 'init', 1)
shader.AddAttribute('p', 'position')</lua>
</shader>
)";

TEST_F(ObjectsScript, XmlShaderBuiltByItsLuaPartsDraws) {
    WriteFile("shader/tint.xml", TintFile);
    // The second argument is extra Lua text that sets NewName. The file's Lua part
    // shader.SetName(NewName) then names the shader 'Blur' rather than the file's 'Tmp'.
    const int xml = Number("return renderer.NewXmlShader('shader/tint.xml', \"NewName = 'Blur'\")");
    ASSERT_GE(xml, 0);
    const std::string x = std::to_string(xml);
    // A log named after the Lua-given name shows that the extra text had run by the time the
    // file's Lua parts ran.
    EXPECT_TRUE(std::filesystem::exists("logs/Blur.log"));
    // Until XmlShaderUpload there is no shader to hand back, so the getter raises.
    EXPECT_EQ(Error("renderer.XmlShaderGetShader(" + x + ")"),
              "Exception: 'XmlShader has not yet been uploaded!' in 'renderer::OpenGL::DoXmlShaderGetShader' \n "
              "calling XmlShaderGetShader");
    ASSERT_EQ(Results("renderer.XmlShaderUpload(" + x + ")"), "");
    const int shader = Number("return renderer.XmlShaderGetShader(" + x + ")");
    // After the upload the shader is registered under its Lua-given name, and the id the script
    // got is that shader's _Id.
    ASSERT_NE(renderer::Shader::GetShader("Blur"), nullptr);
    EXPECT_EQ(shader, renderer::Shader::GetShader("Blur")->_Id);

    // The fragment stage outputs tint only when keep is 1 and red otherwise. Green therefore shows
    // that the 'init' uniform reached the program and that tint followed the LightPosition
    // override.
    ASSERT_EQ(Results("Colour(Draw(renderer.AddRenderGroup(0), " + std::to_string(shader) + "), vec4(0, 1, 0, 1))"), "");
    Frame();
    EXPECT_EQ(Pixel(), Green);

    ASSERT_EQ(Results("renderer.DeleteXmlShader(" + x + ")"), "");
    // A second delete of the same id is refused, so the first delete removed it at once.
    EXPECT_EQ(Error("renderer.DeleteXmlShader(" + x + ")"),
              "Exception: 'Invalid XmlShader-Id' in 'renderer::OpenGL::DoDeleteXmlShader' \n calling DeleteXmlShader");
    EXPECT_EQ(Error("renderer.NewXmlShader('shader/none.xml')"),
              "Exception: 'Couldn't open file 'shader/none.xml'' in 'renderer::XmlShader::Load' \n calling NewXmlShader");
    Frame();
}

// Errors of the shader library inside a load reach the debug output, and the load goes on.
TEST_F(ObjectsScript, ShaderLibraryErrorsInALoad) {
    // Each Lua part makes one error: a source outside a stage tag, a constant named by the number
    // 5, an unknown binding 'pos', the kind 'Init' where 'init' is expected, a missing third
    // argument, and an XmlShaderType of 3.
    WriteFile("shader/errs.xml", R"(<shader><name>Errs</name>
<lua>shader.AddSource('x')</lua>
<lua>shader.AddUniform('m', 'constant', 5)</lua>
<lua>shader.AddAttribute('a', 'pos')</lua>
<lua>shader.AddUniform('t', 'Init', 0)</lua>
<lua>shader.AddUniform('t', 'init')</lua>
<lua>XmlShaderType = 3 shader.AddSource('x')</lua>
</shader>)");
    // The load still returns an id; the errors go to the debug output and do not end it.
    EXPECT_GE(Number("return renderer.NewXmlShader('shader/errs.xml')"), 0);
    const char* const expected[] = {
        "Add source can only be called inside of a vertexshader or fragmentshader tag",
        "Exception: 'The Shader Constant '5' does not exist!' in 'renderer::OpenGL::GetShaderConstant' calling AddUniform",
        "Exception: 'Invalid value 'pos' for an attribute binding attribute in XmlShader 'Errs'' in "
        "'renderer::XmlShader::StringToAttributeBinding' calling AddAttribute",
        "Unkown value of argument 2 for AddUniform",
        "Wrong number of arguments calling AddUniform. Expecting 3",
        "Unkown XmlSaderType value",
    };
    // Each expected text is checked on its own, and a missing one is named in the failure message.
    for (const char* text : expected)
        EXPECT_TRUE(DebugLineContains(text)) << text;
    // In a script state the library has no XML shader to address.
    EXPECT_EQ(Error("shader.SetName('x')"), "XmlShaderId has not been set");
}

TEST_F(ObjectsScript, ModelsLoadAndDraw) {
    // This quad has normals, with faces in the v//vn form, unlike the plain quad of the graph
    // fixture.
    WriteFile("quad.obj", "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\nvn 0 0 1\nf 1//1 2//1 3//1\nf 1//1 3//1 4//1\n");
    const std::string shader = std::to_string(ColorShader("LightPosition"));
    const int model = Number("return renderer.NewModel()");
    ASSERT_GE(model, 0);
    const std::string m = std::to_string(model);
    // ModelDraw puts the model on a new call of the given group and returns that call's id, so
    // Colour can make it green.
    ASSERT_EQ(Results("renderer.ModelLoadFile(" + m + ", 'quad.obj') renderer.ModelSetShader(" + m + ", " + shader + ") "
                      "State = renderer.NewStateObject() "
                      "local c = renderer.ModelDraw(" + m + ", State, renderer.AddRenderGroup(0)) Colour(c, vec4(0, 1, 0, 1))"),
              "");
    Frame();
    EXPECT_EQ(Pixel(), Green);
    const std::string other = std::to_string(ColorShader("LightPosition"));
    // ModelDrawManual takes a shader of its own as its second argument, and it too returns the
    // call for Colour.
    ASSERT_EQ(Results("local c = renderer.ModelDrawManual(" + m + ", " + other + ", State, renderer.AddRenderGroup(0)) "
                      "Colour(c, vec4(1, 0, 0, 1))"),
              "");
    Frame();
    EXPECT_EQ(Pixel(), Red);

    // The same texture added at units 0 and 3 gives two entries, which ModelResetTextures then
    // empties.
    ASSERT_EQ(Results("local t = renderer.NewTexture2D('t') renderer.ModelAddTexture(" + m + ", t, 0) "
                      "renderer.ModelAddTexture(" + m + ", t, 3)"),
              "");
    EXPECT_EQ(renderer::Model::Registry.Get(model)->textures.size(), 2u);
    ASSERT_EQ(Results("renderer.ModelResetTextures(" + m + ")"), "");
    EXPECT_TRUE(renderer::Model::Registry.Get(model)->textures.empty());

    // Only the frame of the message is fixed: the opening "Exception: '" and the 23-character tail
    // "' calling ModelLoadFile". The reader's own text in between is not checked.
    const std::string missing = Error("renderer.ModelLoadFile(" + m + ", 'none.obj')");
    EXPECT_EQ(missing.compare(0, 12, "Exception: '"), 0) << missing;
    EXPECT_EQ(missing.substr(missing.size() - 23), "' calling ModelLoadFile") << missing;
    ASSERT_EQ(Results("renderer.DeleteModel(" + m + ")"), "");
    EXPECT_EQ(Error("renderer.DeleteModel(" + m + ")"),
              "Exception: 'Invalid Model-Id' in 'renderer::OpenGL::DoDeleteModel' calling DeleteModel");
    // Once deleted, the model id is refused by the draw handler as well as by the delete.
    EXPECT_EQ(Error("renderer.ModelDraw(" + m + ", State, 0)"),
              "Exception: 'Invalid Model-Id' in 'renderer::OpenGL::DoModelDraw' calling ModelDraw");
    Frame();
}

TEST_F(ObjectsScript, CamerasGiveTheirValuesBack) {
    const int camera = Number("return renderer.NewCamera()");
    ASSERT_GE(camera, 0);
    const std::string c = std::to_string(camera);
    // Sets the eye at z = 5, the target at the origin and a rotation of 30, then recalculates the
    // camera.
    ASSERT_EQ(Results("renderer.CameraSetFrom(" + c + ", vec4(0, 0, 5, 1)) renderer.CameraSetTo(" + c +
                      ", vec4(0, 0, 0, 1)) renderer.CameraSetRotation(" + c + ", 30) renderer.CameraRecalc(" + c + ")"),
              "");
    // Results prints several return values separated by spaces; each vec4 is read field by field,
    // and the rotation comes back as a plain number.
    EXPECT_EQ(Results("local f = renderer.CameraGetFrom(" + c + ") local t = renderer.CameraGetTo(" + c +
                      ") return f.x, f.y, f.z, f.w, t.z, renderer.CameraGetRotation(" + c + ")"),
              "0 0 5 1 0 30");
    // Each call gives a value of its own.
    EXPECT_EQ(Results("local a = renderer.CameraGetFrom(" + c + ") a.z = 9 return renderer.CameraGetFrom(" + c + ").z"), "5");
    // The registry object gives the matrix that the script's copy is compared with below.
    const renderer::Camera* object = renderer::Camera::Registry.Get(camera);
    ASSERT_NE(object, nullptr);
    // types.type names the value's type, so the getter must return a mat4.
    ASSERT_EQ(Results("M = renderer.CameraGetCameraMatrix(" + c + ") return types.type(M)"), "mat4");
    // Each of the 16 entries must equal the camera's own matrix within float tolerance, and the
    // index names a failing entry.
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(std::stof(Results("return M[" + std::to_string(i) + "]")), object->_Matrix.m[i]) << i;
    ASSERT_EQ(Results("renderer.DeleteCamera(" + c + ")"), "");
    // After the delete, both the second delete and the getter refuse the id.
    EXPECT_EQ(Error("renderer.DeleteCamera(" + c + ")"),
              "Exception: 'Invalid Camera-Id' in 'renderer::OpenGL::DoDeleteCamera' calling DeleteCamera");
    EXPECT_EQ(Error("renderer.CameraGetFrom(" + c + ")"),
              "Exception: 'Invalid Camera-Id' in 'renderer::OpenGL::DoCameraGetFrom' calling CameraGetFrom");
}

}  // namespace
