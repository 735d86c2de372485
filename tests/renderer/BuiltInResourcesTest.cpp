// What "InitRenderer" builds from the data files (the default font, "Font Shader",
// "Screenfill Shader"), what it reports when one is missing, and that shutdown frees it all.
#include <filesystem>
#include <string>

#include "RendererFixture.h"
#include "renderer/resources/Texture2D.h"

namespace {

using renderer::Font;
using renderer::Shader;

// Uses gl, warnings, ReadFile, MakeRenderer and the frame and pixel helpers from RendererTest, and
// adds nothing of its own.
class BuiltInResourcesTest : public RendererTest {};

}  // namespace

TEST_F(BuiltInResourcesTest, InitRendererBuildsTheFontAndBothShadersFromTheDataFiles) {
    ASSERT_NE(nullptr, gl->GetDefaultFont());
    EXPECT_TRUE(gl->GetDefaultFont()->_Loaded);
    EXPECT_EQ(gl->GetDefaultFont(), Font::GetFont("Arial12"));
    EXPECT_EQ(gl->GetFontShader()->_Shader, Shader::GetShader("Font Shader"));
    EXPECT_EQ(gl->GetScreenfillShader()->_Shader, Shader::GetShader("Screenfill Shader"));
    // The log opens with the vertex source, its lines numbered from 001.
    EXPECT_EQ(0, ReadFile("logs/Font Shader.log")
                     .find("Vertex Shader Source:\n#version 120\n001: attribute vec2 position;\n"));
    EXPECT_NE(std::string::npos, ReadFile("logs/Screenfill Shader.log").find("\n\nFragment Shader Source:\n"));
    // warnings.front() is evaluated only on failure, when warnings is not empty.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(BuiltInResourcesTest, ScreenfillShaderCopiesTheTextureOnUnitZero) {
    renderer::Texture2D texture("Red", gl.get());
    texture.CreateEmpty(2, 2, GL_RGBA8, renderer::Texture2D::NEAREST);
    // Four opaque red RGBA pixels fill the 2 x 2 texture.
    const unsigned char red[16] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, red);
    // Bound on unit 0, the unit this shader samples.
    AddQuadCall(AddGroup(0), Shader::GetShader("Screenfill Shader"))->AddTexture(&texture, 0);
    Frame();
    // Points near opposite corners show that the quad fills the frame.
    EXPECT_EQ(Red, Pixel(1, 1));
    EXPECT_EQ(Red, Pixel(Size - 2, Size - 2));
}

TEST_F(BuiltInResourcesTest, ShutdownFreesTheBuiltInsOnce) {
    // Destroying the renderer shuts it down.
    gl.reset();
    EXPECT_FALSE(Font::Exists("Arial12"));
    EXPECT_THROW(Shader::GetShader("Font Shader"), NyException);
    EXPECT_THROW(Shader::GetShader("Screenfill Shader"), NyException);
    EXPECT_TRUE(renderer::XmlShader::Registry.GetAll().empty());
}

TEST_F(BuiltInResourcesTest, MissingDataFileEndsInitRendererWithTheReadersError) {
    const struct {
        const char* file;
        const char* message;
        const char* where;
    } cases[] = {
        {"CharsToLoad.dat", "Couldn't open file 'CharsToLoad.dat' for reading", "renderer::Font::LoadCharsToLoad"},
        {"gfx/arial.ttf", "Konnte Font 'Arial12' aus 'gfx/arial.ttf' nicht laden!", "renderer::Font::Load"},
        {"shader/font.xml", "Couldn't open file 'shader/font.xml'", "renderer::XmlShader::Load"},
        {"shader/screenfill.xml", "Couldn't open file 'shader/screenfill.xml'", "renderer::XmlShader::Load"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case starts with no renderer and an empty character list, so MakeRenderer reads
        // every file again.
        gl.reset();
        Font::_CharsToLoad.clear();
        // The file is renamed away and back, so the next case finds it.
        std::filesystem::rename(c.file, "hidden");
        ExpectNyException([&] { MakeRenderer(true); }, c.message, c.where);
        std::filesystem::rename("hidden", c.file);
    }
    // What was built before the failure is the renderer's and goes with it.
    gl.reset();
    EXPECT_FALSE(Font::Exists("Arial12"));
    EXPECT_THROW(Shader::GetShader("Font Shader"), NyException);
}
