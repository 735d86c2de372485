// Textures through the renderer's messages: files that the test writes are loaded, drawn
// over the whole window with nearest filtering and read back from the back buffer.
#include <cstdlib>
#include <string>
#include <vector>

#include <png.h>

#include "RendererFixture.h"
#include "core/messages/RendererMessages.h"
#include "renderer/resources/ImageReaders.h"
#include "renderer/resources/Texture2D.h"
#include "support/ImageFiles.h"

namespace {

// Writes small TGA, PNG and JPEG files into a temporary directory, loads each into a texture
// through renderer messages, draws it over the whole window and compares the back buffer with the
// loaded image, then reads the same bytes back from the GL texture. The helpers form one chain:
// NewTexture gets a registry id, Load sends a typed load message for that id, DrawTexture renders
// one frame of a screen-quad call that samples unit 0, and ExpectWindowShows checks the result.
// Further tests cover how flags become GL filter and wrap parameters, dropping and reloading local
// data, the active texture unit, and handler errors for bad or deleted ids.
const int Nearest = renderer::Texture2D::NEAREST | renderer::Texture2D::CLAMP_S | renderer::Texture2D::CLAMP_T;

class TextureTest : public RendererTest {
protected:
    // The handler reports the new id by writing through _Id into this stack local, so Send must
    // finish handling before returning; -1 comes back if nothing is written.
    int NewTexture(const char* pName = "t") {
        int id = -1;
        auto* m = new msgr::MsgNewTexture2D;
        m->_Id = &id;
        m->_Name = pName;
        Send("NewTexture2D", m);
        return id;
    }
    // M is the message type and pName the message name Send routes by. The flags are narrowed to
    // unsigned char, so only the low 8 bits of pFlags reach the handler.
    template <class M>
    void Load(const char* pName, int pTexture, const std::string& pPath, int pFlags) {
        M* m = new M;
        m->_Texture = pTexture;
        m->_Path = pPath;
        m->_Flags = static_cast<unsigned char>(pFlags);
        Send(pName, m);
    }
    // A shader that shows texture unit 0 over the screen quad, t = 0 at the bottom row.
    renderer::Shader* TextureShader() {
        // The fixture's current shader count is appended to the name ("texture0", then "texture1",
        // ...), so several draws in one test get distinct names.
        renderer::Shader* shader = new renderer::Shader(("texture" + std::to_string(shaders.size())).c_str(), gl.get());
        shaders.emplace_back(shader);
        // Maps quad positions from -1..1 to texture coordinates 0..1, for example x = -1 gives 0
        // and x = 1 gives 1.
        shader->AddSource("#version 120\nattribute vec3 position; varying vec2 tc;\n"
                          "void main() { tc = position.xy * 0.5 + 0.5; gl_Position = vec4(position, 1.0); }\n",
                          GL_VERTEX_SHADER_ARB);
        // The tex sampler is never set, so it keeps GLSL's default of 0 and reads unit 0, which is
        // where DrawTexture puts the texture.
        shader->AddSource("#version 120\nuniform sampler2D tex; varying vec2 tc;\n"
                          "void main() { gl_FragColor = texture2D(tex, tc); }\n",
                          GL_FRAGMENT_SHADER_ARB);
        // Attribute locations bound before linking take effect at Link; after Link they would not
        // count until the next link.
        shader->BindAttributes({"position"}, {0});
        shader->Link();
        shader->LoadAttributes({"position"}, {renderer::VertexBuffer::position});
        return shader;
    }
    // Draws the texture over the window in one frame.
    void DrawTexture(int pTexture) {
        renderer::RenderCall* call = AddQuadCall(AddGroup(0), TextureShader());
        call->AddTexture(renderer::Texture2D::Registry.Get(pTexture), 0);
        Frame();
    }
    // Every window pixel shows the texel that nearest filtering picks at its centre.
    void ExpectWindowShows(const renderer::ImageData2D& pImage, int pTolerance) {
        const int w = pImage._Width, h = pImage._Height, c = pImage._Components;
        // Holds Size by Size RGBA pixels, read with row y = 0 at the bottom, which matches t = 0
        // at the bottom in the shader and row 0 of the image data.
        std::vector<unsigned char> window(Size * Size * 4);
        glReadBuffer(GL_BACK);
        // Packs read rows tightly as the index y * Size + x assumes. The setting also stays in
        // effect for the later glGetTexImage of odd-width RGB textures.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, Size, Size, GL_RGBA, GL_UNSIGNED_BYTE, window.data());
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x) {
                // The window pixel centre (x + 0.5) / Size is scaled by the texture width and
                // floored. For w = 3, pixel 0 gives 3 / (2 * Size) = 0 and the last pixel gives (2
                // * Size - 1) * 3 / (2 * Size) = 2.
                const int tx = (2 * x + 1) * w / (2 * Size), ty = (2 * y + 1) * h / (2 * Size);
                const unsigned char* texel = pImage._Data + (ty * w + tx) * c;
                const unsigned char* pixel = window.data() + (y * Size + x) * 4;
                // Only the first three channels are compared, so RGB and RGBA images share one
                // check and alpha is ignored. The assert stops at the first mismatch.
                for (int k = 0; k < 3; ++k)
                    ASSERT_LE(std::abs(int(pixel[k]) - int(texel[k])), pTolerance)
                        << "pixel " << x << "," << y << " channel " << k;
            }
    }

    // Temporary directory that holds the image files each test writes.
    test::TempDir dir;
};

// Deterministic bytes that wrap modulo 256. For seed 1: i = 0 gives 11, i = 1 gives 37 + 11 + 1 =
// 49, and i = 2 gives 74 + 11 + 4 = 89.
std::vector<uint8_t> Pattern(int pCount, int pSeed) {
    std::vector<uint8_t> v;
    for (int i = 0; i < pCount; ++i)
        v.push_back(uint8_t(i * 37 + pSeed * 11 + (i * i) % 7));
    return v;
}

TEST_F(TextureTest, FilesDrawExactlyWithNearestFiltering) {
    struct Case {
        const char* file;
        const char* message;
        int tolerance;
    };
    // Odd widths throughout: rows of 3 or 5 RGB pixels are not 4-byte aligned.
    test::WriteBytes(dir.Path("a.tga"), test::TgaFromRgb(3, 2, 3, Pattern(18, 1)));
    std::vector<uint8_t> rle = test::TgaHeader(10, 5, 3, 32);
    for (int i = 0; i < 3; ++i) {  // per row: a run of 3 and a raw packet of 2
        // 0x82 has the run bit set and a count of 2 + 1 = 3, so one 4-byte pixel follows. 0x01 is
        // a raw packet of 1 + 1 = 2 pixels, so 8 bytes follow. Together they make five pixels per
        // row.
        rle.insert(rle.end(), {0x82, uint8_t(10 * i), 200, 30, 255, 0x01, 1, 2, uint8_t(50 + i), 255, 90, 80, 70, 255});
    }
    test::WriteBytes(dir.Path("b.tga"), rle);
    test::WritePng(dir.Path("c.png"), 3, 2, PNG_COLOR_TYPE_RGB, 8, Pattern(18, 2));
    // The image is 5 by 3 RGBA, so 5 * 3 * 4 = 60 bytes.
    test::WritePng(dir.Path("d.png"), 5, 3, PNG_COLOR_TYPE_RGB_ALPHA, 8, Pattern(60, 3));
    std::vector<uint8_t> flat;
    // Two flat halves split at x = 8 keep the lossy JPEG decode close to the written values. The
    // remaining difference is what tolerance 4 allows.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            flat.insert(flat.end(), {uint8_t(x < 8 ? 220 : 30), 120, uint8_t(x < 8 ? 40 : 200)});
    test::WriteJpeg(dir.Path("e.jpg"), 16, 8, 3, flat);
    const Case cases[] = {
        {"a.tga", "LoadTga", 0}, {"b.tga", "LoadTga", 0}, {"c.png", "LoadPng", 0},
        {"d.png", "LoadPng", 0}, {"e.jpg", "LoadJpeg", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dir.Path(c.file);
        const int id = NewTexture(c.file);
        // The message name selects the message type. Any name other than LoadTga or LoadPng is
        // sent as a JPEG load.
        if (std::string(c.message) == "LoadTga")
            Load<msgr::MsgLoadTga>(c.message, id, path, Nearest);
        else if (std::string(c.message) == "LoadPng")
            Load<msgr::MsgLoadPng>(c.message, id, path, Nearest);
        else
            Load<msgr::MsgLoadJpeg>(c.message, id, path, Nearest);
        // Nearest carries no NO_LOCAL_DATA flag, so the decoded pixels stay in _Image and serve as
        // the expected values, the decoded JPEG rather than the bytes that were written.
        renderer::Texture2D* texture = renderer::Texture2D::Registry.Get(id);
        ASSERT_NE(texture, nullptr);
        ASSERT_NE(texture->_Image._Data, nullptr);
        DrawTexture(id);
        ExpectWindowShows(texture->_Image, c.tolerance);

        // Read back from the graphics card straight, odd widths included.
        std::vector<unsigned char> back(texture->_Image.ByteSize());
        texture->Bind(0);
        // This relies on GL_PACK_ALIGNMENT still being 1 from ExpectWindowShows. Otherwise,
        // odd-width RGB rows would come back padded and no longer line up with the tightly packed
        // _Data.
        glGetTexImage(GL_TEXTURE_2D, 0, texture->_Image._Format, GL_UNSIGNED_BYTE, back.data());
        EXPECT_EQ(back, std::vector<unsigned char>(texture->_Image._Data, texture->_Image._Data + back.size()));
    }
    // GL errors are checked once, after every case has been loaded, drawn and read back.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TextureTest, FlagsSetFiltersAndWraps) {
    struct Case {
        int flags;
        GLint minFilter, magFilter, wrapS, wrapT, generate;
    };
    using T = renderer::Texture2D;
    // Without MIPMAPS the minifying filter matches the magnifying one. LINEAR wins over NEAREST
    // when both are set, and each clamp flag affects only its own axis.
    const Case cases[] = {
        {0, GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_REPEAT, GL_FALSE},
        {T::MIPMAPS, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST, GL_REPEAT, GL_REPEAT, GL_TRUE},
        {T::MIPMAPS | T::LINEAR, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT, GL_TRUE},
        {T::LINEAR | T::NEAREST | T::CLAMP_S, GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_REPEAT, GL_FALSE},
        {T::CLAMP_T, GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_CLAMP_TO_EDGE, GL_FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        T texture("flags", gl.get());
        // The queries below read whichever texture is bound, so they depend on CreateEmpty leaving
        // this one bound. The texture is destroyed at the end of each iteration.
        texture.CreateEmpty(4, 4, GL_RGBA8, c.flags);
        GLint v = -1;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &v);
        EXPECT_EQ(v, c.minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &v);
        EXPECT_EQ(v, c.magFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &v);
        EXPECT_EQ(v, c.wrapS);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &v);
        EXPECT_EQ(v, c.wrapT);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, &v);
        EXPECT_EQ(v, c.generate);
    }
}

TEST_F(TextureTest, LocalDataReloadAndUnitState) {
    using T = renderer::Texture2D;
    const std::string path = dir.Path("a.tga");
    // Writes a 3 by 1 RGB image of 9 bytes.
    test::WriteBytes(path, test::TgaFromRgb(3, 1, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}));
    T texture("local", gl.get());
    // Fills _Image directly with the reader, bypassing the message handlers.
    renderer::LoadTga(path.c_str(), &texture._Image);
    // NO_LOCAL_DATA frees the pixels after upload but keeps the size and format, so the checks
    // below still see width 3 and GL_RGB8.
    texture.UploadImageData(T::NO_LOCAL_DATA);
    EXPECT_EQ(texture._Image._Data, nullptr);
    EXPECT_EQ(texture._Image._Width, 3);
    EXPECT_EQ(texture._Image._InternalFormat, GLenum(GL_RGB8));
    // Without local pixels, both a plain upload and Reupload throw.
    ExpectNyException([&] { texture.UploadImageData(0); }, "No data to create a texture from",
                      "renderer::Texture2D::UploadImageData");
    ExpectNyException([&] { texture.Reupload(); }, "No local data to reupload", "renderer::Texture2D::Reupload");

    // Loading again replaces the pixels and the GL texture; the old one is gone.
    const GLuint first = texture._Texture;
    // A 1 by 1 image with 4 components changes the internal format to GL_RGBA8.
    test::WriteBytes(path, test::TgaFromRgb(1, 1, 4, {9, 8, 7, 6}));
    renderer::LoadTga(path.c_str(), &texture._Image);
    texture.UploadImageData(0);
    // Passes when the first name is no longer a texture, or when it was reused for the new one.
    EXPECT_FALSE(glIsTexture(first) && texture._Texture != first);
    EXPECT_EQ(texture._Image._InternalFormat, GLenum(GL_RGBA8));
    // Byte 3 is the alpha written as 6, which is unaffected by any reordering of the first three
    // colour bytes.
    EXPECT_EQ(texture._Image._Data[3], 6);

    texture.Bind(3);
    GLint unit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    EXPECT_EQ(unit, GL_TEXTURE0 + 3);
    // Bind(3) left unit 3 active, so the active unit is reset to 0 for the code that follows.
    glActiveTexture(GL_TEXTURE0);

    T never("never created", gl.get());
    EXPECT_EQ(never._Texture, 0u);  // destroying it makes no delete call
}

TEST_F(TextureTest, HandlerErrorsAndDeletion) {
    const int id = NewTexture();
    ASSERT_GE(id, 0);
    auto* del = new msgr::MsgDeleteTexture2D;
    del->_Texture = id;
    Send("DeleteTexture2D", del);
    // The id is released at once.
    EXPECT_EQ(renderer::Texture2D::Registry.Get(id), nullptr);
    // Loading into a deleted id and into -1 both fail in the load handlers. The delete and
    // create-empty handlers below use the different text "Invalid Texture2D id".
    ExpectNyException([&] { Load<msgr::MsgLoadPng>("LoadPng", id, dir.Path("x.png"), 0); }, "Invalid texture id",
                      "renderer::DoTexture2DLoadPng");
    ExpectNyException([&] { Load<msgr::MsgLoadTga>("LoadTga", -1, dir.Path("x.tga"), 0); }, "Invalid texture id",
                      "renderer::DoTexture2DLoadTga");
    ExpectNyException(
        [&] {
            auto* m = new msgr::MsgDeleteTexture2D;
            m->_Texture = -1;
            Send("DeleteTexture2D", m);
        },
        "Invalid Texture2D id", "renderer::DoDeleteTexture2D");
    ExpectNyException(
        [&] {
            auto* m = new msgr::MsgTexture2DCreateEmpty;
            m->_Texture = id;
            Send("Texture2DCreateEmpty", m);
        },
        "Invalid Texture2D id", "renderer::DoTexture2DCreateEmpty");

    // A failed load leaves the texture registered; the reader's error reaches the sender.
    const int other = NewTexture();
    // The reader's own error text and where-text reach the sender unchanged.
    ExpectNyException([&] { Load<msgr::MsgLoadTga>("LoadTga", other, dir.Path("missing.tga"), 0); },
                      "Couldn't open the file '" + dir.Path("missing.tga") + "'", "renderer::LoadTga");
    EXPECT_NE(renderer::Texture2D::Registry.Get(other), nullptr);
    auto* empty = new msgr::MsgTexture2DCreateEmpty;
    empty->_Texture = other;
    empty->_Width = 5;
    empty->_Height = 3;
    empty->_InternalFormat = GL_RGB8;
    empty->_Flags = 32;
    Send("Texture2DCreateEmpty", empty);
    // Creating an empty texture leaves no local pixel data.
    EXPECT_EQ(renderer::Texture2D::Registry.Get(other)->_Image._Data, nullptr);
    Frame();  // the deleted texture is destroyed after the frame
}

}  // namespace
