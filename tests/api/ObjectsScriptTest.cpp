// Scripts driving models and cameras through the renderer library and the real handlers.
#include <fstream>
#include <string>

#include "ApiFixture.h"
#include "renderer/Camera.h"
#include "renderer/Model.h"
#include "support/ImageFiles.h"

namespace {

const Rgba Red{255, 0, 0, 255};
const Rgba Green{0, 255, 0, 255};

class ObjectsScript : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(Results("function Draw(g, s) local c = renderer.AddRenderCall(g) "
                          "renderer.RenderCallSetVertexBuffer(c, renderer.GetScreenQuad()) "
                          "renderer.RenderCallSetShader(c, s) return c end "
                          "function Colour(c, v) renderer.RenderCallOverrideVec4(c, "
                          "renderer.GetShaderConstant('LightPosition'), v) end"),
                  "");
    }
    int Number(const std::string& pCode) { return std::stoi(Results(pCode)); }
};

TEST_F(ObjectsScript, ModelsLoadAndDraw) {
    test::TempDir dir;
    const std::string quad = dir.Path("quad.obj");
    std::ofstream(quad) << "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\nvn 0 0 1\nf 1//1 2//1 3//1\nf 1//1 3//1 4//1\n";
    const std::string shader = std::to_string(ColorShader("LightPosition"));
    const int model = Number("return renderer.NewModel()");
    ASSERT_GE(model, 0);
    const std::string m = std::to_string(model);
    ASSERT_EQ(Results("renderer.ModelLoadFile(" + m + ", '" + quad + "') renderer.ModelSetShader(" + m + ", " + shader + ") "
                      "State = renderer.NewStateObject() "
                      "local c = renderer.ModelDraw(" + m + ", State, renderer.AddRenderGroup(0)) Colour(c, vec4(0, 1, 0, 1))"),
              "");
    Frame();
    EXPECT_EQ(Pixel(), Green);
    const std::string other = std::to_string(ColorShader("LightPosition"));
    ASSERT_EQ(Results("local c = renderer.ModelDrawManual(" + m + ", " + other + ", State, renderer.AddRenderGroup(0)) "
                      "Colour(c, vec4(1, 0, 0, 1))"),
              "");
    Frame();
    EXPECT_EQ(Pixel(), Red);

    ASSERT_EQ(Results("local t = renderer.NewTexture2D('t') renderer.ModelAddTexture(" + m + ", t, 0) "
                      "renderer.ModelAddTexture(" + m + ", t, 3)"),
              "");
    EXPECT_EQ(renderer::Model::Registry.Get(model)->textures.size(), 2u);
    ASSERT_EQ(Results("renderer.ModelResetTextures(" + m + ")"), "");
    EXPECT_TRUE(renderer::Model::Registry.Get(model)->textures.empty());

    const std::string missing = Error("renderer.ModelLoadFile(" + m + ", '" + dir.Path("none.obj") + "')");
    EXPECT_EQ(missing.compare(0, 12, "Exception: '"), 0) << missing;
    EXPECT_EQ(missing.substr(missing.size() - 23), "' calling ModelLoadFile") << missing;
    ASSERT_EQ(Results("renderer.DeleteModel(" + m + ")"), "");
    EXPECT_EQ(Error("renderer.DeleteModel(" + m + ")"),
              "Exception: 'Invalid Model-Id' in 'renderer::OpenGL::DoDeleteModel' calling DeleteModel");
    EXPECT_EQ(Error("renderer.ModelDraw(" + m + ", State, 0)"),
              "Exception: 'Invalid Model-Id' in 'renderer::OpenGL::DoModelDraw' calling ModelDraw");
    Frame();
}

TEST_F(ObjectsScript, CamerasGiveTheirValuesBack) {
    const int camera = Number("return renderer.NewCamera()");
    if (camera < 0)
        GTEST_SKIP() << "no handler answers \"NewCamera\" yet";
    const std::string c = std::to_string(camera);
    ASSERT_EQ(Results("renderer.CameraSetFrom(" + c + ", vec4(0, 0, 5, 1)) renderer.CameraSetTo(" + c +
                      ", vec4(0, 0, 0, 1)) renderer.CameraSetRotation(" + c + ", 30) renderer.CameraRecalc(" + c + ")"),
              "");
    EXPECT_EQ(Results("local f = renderer.CameraGetFrom(" + c + ") local t = renderer.CameraGetTo(" + c +
                      ") return f.x, f.y, f.z, f.w, t.z, renderer.CameraGetRotation(" + c + ")"),
              "0 0 5 1 0 30");
    // Each call gives a value of its own.
    EXPECT_EQ(Results("local a = renderer.CameraGetFrom(" + c + ") a.z = 9 return renderer.CameraGetFrom(" + c + ").z"), "5");
    const renderer::Camera* object = renderer::Camera::Registry.Get(camera);
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(Results("M = renderer.CameraGetCameraMatrix(" + c + ") return types.type(M)"), "mat4");
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(std::stof(Results("return M[" + std::to_string(i) + "]")), object->_Matrix.m[i]) << i;
    ASSERT_EQ(Results("renderer.DeleteCamera(" + c + ")"), "");
    EXPECT_EQ(Error("renderer.DeleteCamera(" + c + ")"),
              "Exception: 'Invalid Camera-Id' in 'renderer::OpenGL::DoDeleteCamera' calling DeleteCamera");
    EXPECT_EQ(Error("renderer.CameraGetFrom(" + c + ")"),
              "Exception: 'Invalid Camera-Id' in 'renderer::OpenGL::DoCameraGetFrom' calling CameraGetFrom");
}

}  // namespace
