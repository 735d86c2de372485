// Textures of render calls and render targets of render groups reach the pixels.
#include "RendererFixture.h"
#include "renderer/resources/Rendertarget.h"
#include "renderer/resources/Texture2D.h"

namespace {

// Checks that a render call binds its textures to the units it names, and that a render group with
// a rendertarget draws into it while a later group samples that target. The fixture's shader maps
// the screen quad to coordinates 0..1 and samples unit 1, so each test must place its texture
// there: one through AddTexture on the call, the other through AddRendertargetBinding on the
// reading group. A final frame is expected to throw because a group binds rendertarget textures
// with no data-holding target before it.
class TexturedDrawTest : public RendererTest {
protected:
    // Draws the screen quad with the texture bound to unit 1.
    renderer::Shader* MakeTextureShader() {
        renderer::Shader* shader = new renderer::Shader("Textured", gl.get());
        shaders.emplace_back(shader);
        shader->AddSource("#version 120\n"
                          "attribute vec3 position;\n"
                          "varying vec2 uv;\n"
                          "void main() { uv = position.xy * 0.5 + 0.5; gl_Position = vec4(position, 1.0); }\n",
                          GL_VERTEX_SHADER_ARB);
        shader->AddSource("#version 120\n"
                          "uniform sampler2D tex;\n"
                          "varying vec2 uv;\n"
                          "void main() { gl_FragColor = texture2D(tex, uv); }\n",
                          GL_FRAGMENT_SHADER_ARB);
        shader->BindAttributes({"position"}, {0});
        shader->Link();
        shader->LoadAttributes({"position"}, {renderer::VertexBuffer::position});
        // The uniform value can only be set while the program is in use. Index 0 is the first
        // loaded uniform, tex, and the value 1 selects unit 1.
        shader->LoadUniforms({"tex"});
        shader->Use();
        shader->SetUniformInt(0, 1);
        renderer::Shader::Unuse();
        return shader;
    }
};

}  // namespace

TEST_F(TexturedDrawTest, CallBindsItsTexturesToTheirUnits) {
    renderer::Texture2D texture("Blue", gl.get());
    texture.CreateEmpty(1, 1, GL_RGBA8, renderer::Texture2D::NEAREST);
    const unsigned char blue[4] = {0, 0, 255, 255};
    // The pixel upload goes to the texture bound on unit 0. The draw samples unit 1, so the result
    // is blue only if the call rebinds the texture there.
    texture.Bind(0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, blue);
    renderer::RenderCall* call = AddQuadCall(AddGroup(0), MakeTextureShader());
    call->AddTexture(&texture, 1);
    Frame();
    EXPECT_EQ(Blue, Pixel());
}

TEST_F(TexturedDrawTest, GroupDrawsIntoItsTargetAndTheNextReadsIt) {
    std::vector<renderer::TargetPart> parts = {{renderer::TargetPart::COLOR_BUFFER, GL_RGBA8, nullptr}};
    renderer::Rendertarget target(8, 8, &parts, nullptr, gl.get());
    // A null error means the 8 by 8 target was built with its single colour part.
    ASSERT_EQ(nullptr, target.GetError());
    renderer::Shader* flat = MakeColorShader("Flat", "TextureColor0");
    SetGlobalVec4("TextureColor0", 1, 0, 0, 1);

    renderer::RenderGroup* scene = AddGroup(0);
    scene->SetRendertarget(&target);
    // Marks this group's target as the one later groups' bindings read from.
    scene->SetDataHolding(true);
    AddQuadCall(scene, flat);
    renderer::RenderGroup* screen = AddGroup(0);
    screen->SetRendertarget(nullptr);
    // The reading quad samples unit 1, where this binding must place the target's colour part for
    // the pixel to come out red.
    screen->AddRendertargetBinding(0, 1);
    AddQuadCall(screen, MakeTextureShader());
    Frame();
    EXPECT_EQ(nullptr, renderer::Rendertarget::Current);
    EXPECT_EQ(Red, Pixel());
    // The target is only 8 by 8, so a red far corner shows the viewport was restored to the window
    // size.
    EXPECT_EQ(Red, Pixel(Size - 1, Size - 1));  // the window's viewport is back

    // Bindings without a data-holding target stop the frame with the group's where-text.
    renderer::RenderGroup* reading = AddGroup(0);
    reading->SetRendertarget(nullptr);
    reading->AddRendertargetBinding(0, 1);
    AddQuadCall(reading, flat);
    ExpectNyException([&] { Frame(); },
                      "Can not bind rendertarget textures because DataHoldingRendertarget is NULL",
                      "renderer::RenerGroup::InitRendertarget");
}
