// Names, keywords, paths and code that scripts hand to the renderer and shader libraries are
// taken whole, a zero byte inside included: a name looked up whole names nothing (the error
// of an unknown name, with the zero byte shown as \0), a text that the engine hands on as a C string (a texture's name, a shader's name, a GL
// name, GLSL source) is refused at the call, and Lua code runs whole.
#include <string>

#include "ApiFixture.h"

namespace {

struct ZeroByteCase {
    const char* _Name;
    const char* _Code;      // a Lua chunk run in the script state
    const char* _Expected;  // the chunk's error text; "debug: <text>" for a line of the debug log
};

class ZeroBytes : public ApiTest, public ::testing::WithParamInterface<ZeroByteCase> {};

// An XML shader whose extra Lua text (run in the load's own state, where the shader library
// addresses it) does the work; a vertex stage adds the global Source when it is set.
const char* const ZeroFile = R"(<?xml version="1.0"?>
<shader><name>Zero</name>
<vertexshader><lua>if Source then shader.AddSource(Source) end</lua></vertexshader>
</shader>
)";

}  // namespace

TEST_P(ZeroBytes, AreNeitherCutNorIgnored) {
    WriteFile("shader/zero.xml", ZeroFile);
    const std::string expected = GetParam()._Expected;
    if (expected.compare(0, 7, "debug: ") == 0) {
        EXPECT_NE(Results(GetParam()._Code).rfind("ERROR: ", 0), 0u) << "the load itself goes on";
        EXPECT_TRUE(DebugLineContains(expected.substr(7))) << expected;
    } else {
        EXPECT_EQ(Error(GetParam()._Code), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Api, ZeroBytes,
    ::testing::Values(
        // renderer: names used as C strings are refused, looked-up names and keywords name nothing
        ZeroByteCase{"NewTexture2D", R"lua(renderer.NewTexture2D('sky\0x'))lua",
                     "Argument 1 contains a zero byte calling NewTexture2D"},
        ZeroByteCase{"GetShaderConstant", R"lua(renderer.GetShaderConstant('LightPosition\0x'))lua",
                     "Exception: 'There is no ShaderConstant named 'LightPosition\\0x'' in "
                     "'renderer::OpenGL::DoGetShaderConstant' calling GetShaderConstant"},
        ZeroByteCase{"TextureFlag", R"lua(renderer.LoadPng(renderer.NewTexture2D('t'), 'x.png', 'LINEAR\0x'))lua",
                     "Unkown enum 'LINEAR\\0x' as additional argument calling LoadPng"},
        ZeroByteCase{"CullFace", R"lua(renderer.StateObjectSetCullFace(renderer.NewStateObject(), 'BACK\0x'))lua",
                     "There is no Cull enum 'BACK\\0x' calling StateObjectSetCullFace"},
        ZeroByteCase{"BufferKind", R"lua(renderer.NewRendertargetBegin() renderer.RendertargetAddTarget('COLOR_BUFFER\0x', 'RGBA8'))lua",
                     "Invalid enum 'COLOR_BUFFER\\0x' for argument 1 calling RendertargetAddTarget"},
        // the extra Lua text of an XML shader runs whole
        ZeroByteCase{"XmlShaderLuaText",
                     R"lua(return renderer.NewXmlShader('shader/zero.xml', "x = 1 --\0\nsys.DebugOutput('after the zero byte')"))lua",
                     "debug: after the zero byte"},
        // shader: names handed to GL and the shader's own name are refused, a constant's name
        // and a binding's name are looked up whole
        ZeroByteCase{"ShaderSetName", R"lua(return renderer.NewXmlShader('shader/zero.xml', "shader.SetName('Blur\\0x')"))lua",
                     "debug: Argument 1 contains a zero byte calling SetName"},
        ZeroByteCase{"ShaderAddSource",
                     R"lua(return renderer.NewXmlShader('shader/zero.xml', "Source = 'void main() {}\\0 junk'"))lua",
                     "debug: Argument 1 contains a zero byte calling AddSource"},
        ZeroByteCase{"ShaderUniformName",
                     R"lua(return renderer.NewXmlShader('shader/zero.xml', "shader.AddUniform('u\\0x', 'init', 0)"))lua",
                     "debug: Argument 1 contains a zero byte calling AddUniform"},
        ZeroByteCase{"ShaderConstantName",
                     R"lua(return renderer.NewXmlShader('shader/zero.xml', "shader.AddUniform('u', 'constant', 'LightPosition\\0x')"))lua",
                     "debug: Exception: 'The Shader Constant 'LightPosition\\0x' does not exist!' in "
                     "'renderer::OpenGL::GetShaderConstant' calling AddUniform"},
        ZeroByteCase{"ShaderAttributeName",
                     R"lua(return renderer.NewXmlShader('shader/zero.xml', "shader.AddAttribute('p\\0x', 'position')"))lua",
                     "debug: Argument 1 contains a zero byte calling AddAttribute"},
        ZeroByteCase{"ShaderBindingName",
                     R"lua(return renderer.NewXmlShader('shader/zero.xml', "shader.AddAttribute('p', 'position\\0x')"))lua",
                     "debug: Exception: 'Invalid value 'position\\0x' for an attribute binding attribute in XmlShader "
                     "'Zero'' in 'renderer::XmlShader::StringToAttributeBinding' calling AddAttribute"}),
    [](const ::testing::TestParamInfo<ZeroByteCase>& pInfo) { return std::string(pInfo.param._Name); });
