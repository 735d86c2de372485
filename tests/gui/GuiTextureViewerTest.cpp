// The texture viewer and the colour view: pixels of a 2x2 texture drawn in place and with
// its rows swapped, the aspect fit, pan and zoom limits, drags through the Gui's routing,
// and textures that are deleted, replaced or empty while a viewer shows them.
#include "GuiFixture.h"

#include "gui/GuiTextureViewer.h"
#include "renderer/RenderGroup.h"
#include "renderer/RenderSlice.h"
#include "renderer/resources/Texture2D.h"
#include "renderer/resources/VertexBuffer.h"

using renderer::GuiTextureViewer;
using renderer::Texture2D;

namespace {

// Rows as uploaded: row 0 red, green; row 1 blue, white.
std::unique_ptr<Texture2D> FourColours() {
    const unsigned char pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    std::unique_ptr<Texture2D> t(new Texture2D("four", nullptr));
    t->_Image.CopyData(pixels, 2, 2, GL_RGBA8);
    t->UploadImageData(Texture2D::CLAMP_S | Texture2D::CLAMP_T);
    return t;
}

std::unique_ptr<Texture2D> Sized(int pWidth, int pHeight) {
    std::unique_ptr<Texture2D> t(new Texture2D("sized", nullptr));
    t->_Image.Allocate(pWidth, pHeight, GL_RGBA8);
    return t;
}

const Rgba White{255, 255, 255, 255};

}  // namespace

class GuiTextureViewerTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (HasFatalFailure())
            return;
        SetActive(true);
    }
    GuiTextureViewer* Viewer(Texture2D* pTexture, int pW = Size, int pH = Size) {
        GuiTextureViewer* v = gui->CreateTextureViewer(nullptr, 0, 0, pW, pH, pTexture);
        const float mask[4] = {1, 1, 1, 0};
        std::copy(mask, mask + 4, v->_ChannelMask);
        return v;
    }
    // The vertices (x, y, u, v) that AddRenderCalls writes, and how many it reports.
    int Quad(GuiTextureViewer* pViewer, std::vector<std::array<float, 4>>* pOut) {
        renderer::VertexBuffer* buffer = gui->GetDrawResources().elementBuffer;
        buffer->ClearData();
        renderer::RenderGroup* group = gl->GetRenderSlice(3)->AddRenderGroup();
        const int n = pViewer->AddRenderCalls(group, buffer, 0, 0);
        pOut->clear();
        for (size_t i = 0; i + 8 <= buffer->_Data.size(); i += 8)
            pOut->push_back({buffer->_Data[i], buffer->_Data[i + 1], buffer->_Data[i + 6], buffer->_Data[i + 7]});
        gl->GetRenderSlice(3)->Reset();
        return n;
    }
};

TEST_F(GuiTextureViewerTest, ShowsTheTextureInPlaceAndSwapsItsRows) {
    MakeScene();
    auto texture = FourColours();
    GuiTextureViewer* viewer = Viewer(texture.get());
    EXPECT_EQ(renderer::GuiTypeTextureViewer, viewer->_Type);
    Frame();
    EXPECT_EQ(Red, Pixel(16, 16));
    EXPECT_EQ(Green, Pixel(48, 16));
    EXPECT_EQ(Blue, Pixel(16, 48));
    EXPECT_EQ(White, Pixel(48, 48));

    viewer->_FlipY = true;
    Frame();
    EXPECT_EQ(Blue, Pixel(16, 16));
    EXPECT_EQ(White, Pixel(48, 16));
    EXPECT_EQ(Red, Pixel(16, 48));
    EXPECT_EQ(Green, Pixel(48, 48));

    // Only green shown.
    viewer->_FlipY = false;
    const float green[4] = {0, 1, 0, 0};
    std::copy(green, green + 4, viewer->_ChannelMask);
    Frame();
    EXPECT_EQ((Rgba{0, 0, 0, 255}), Pixel(16, 16));
    EXPECT_EQ(Green, Pixel(48, 16));
    EXPECT_EQ((Rgba{0, 255, 0, 255}), Pixel(48, 48));
}

// The viewer looks its texture up by id when it draws: a deleted texture is not drawn (the
// scene shows through), and neither is another texture that was given the freed id.
TEST_F(GuiTextureViewerTest, ADeletedOrReplacedTextureIsNotDrawn) {
    MakeScene();
    auto texture = FourColours();
    GuiTextureViewer* viewer = Viewer(texture.get());
    const int id = texture->_Id;
    texture.reset();
    EXPECT_EQ(nullptr, viewer->GetTexture());
    std::vector<std::array<float, 4>> quad;
    EXPECT_EQ(0, Quad(viewer, &quad));
    Frame();
    EXPECT_EQ(Blue, Pixel(48, 16));

    auto other = FourColours();
    ASSERT_EQ(id, other->_Id);  // the freed id is reused first
    EXPECT_EQ(nullptr, viewer->GetTexture());
    Frame();
    EXPECT_EQ(Blue, Pixel(48, 16));

    viewer->SetTexture(other.get());
    Frame();
    EXPECT_EQ(Green, Pixel(48, 16));
}

TEST_F(GuiTextureViewerTest, ATextureWithoutTexelsDrawsNothing) {
    MakeScene();
    for (auto size : {std::make_pair(0, 0), std::make_pair(0, 8), std::make_pair(8, 0)}) {
        auto texture = Sized(size.first, size.second);
        GuiTextureViewer* viewer = Viewer(texture.get());
        std::vector<std::array<float, 4>> quad;
        EXPECT_EQ(0, Quad(viewer, &quad)) << size.first << "x" << size.second;
        EXPECT_TRUE(quad.empty());
        Frame();
        EXPECT_EQ(Red, Pixel(16, 16));
        delete viewer;
    }
}

TEST_F(GuiTextureViewerTest, AspectFitPanAndZoomLimits) {
    struct Case {
        int w, h;
        float right, bottom;
    };
    for (const Case& c : {Case{256, 64, 512, 128}, Case{64, 256, 128, 512}, Case{100, 100, 512, 512}}) {
        auto texture = Sized(c.w, c.h);
        GuiTextureViewer* viewer = Viewer(texture.get(), 512, 512);
        std::vector<std::array<float, 4>> q;
        ASSERT_EQ(4, Quad(viewer, &q));
        ASSERT_EQ(4u, q.size());
        EXPECT_EQ((std::array<float, 4>{0, 0, 0, 0}), q[0]);
        EXPECT_EQ((std::array<float, 4>{0, c.bottom, 0, 1}), q[1]);
        EXPECT_EQ((std::array<float, 4>{c.right, c.bottom, 1, 1}), q[2]);
        EXPECT_EQ((std::array<float, 4>{c.right, 0, 1, 0}), q[3]);
        delete viewer;
    }

    auto texture = Sized(256, 64);
    GuiTextureViewer* viewer = Viewer(texture.get(), 512, 512);
    std::vector<std::array<float, 4>> q;
    // At zoom 1 the whole texture shows, whatever the pan was.
    viewer->_PanX = 40;
    viewer->_PanY = -3;
    Quad(viewer, &q);
    EXPECT_EQ(0, viewer->_PanX);
    EXPECT_EQ(0, viewer->_PanY);
    // 300 texels on a 256-wide texture at zoom 0.5: 256, then 128.
    viewer->_Zoom = 0.5f;
    viewer->_PanX = 300;
    Quad(viewer, &q);
    EXPECT_EQ(128, viewer->_PanX);
    EXPECT_FLOAT_EQ(0.5f, q[0][2]);
    EXPECT_FLOAT_EQ(1.0f, q[2][2]);
    // Swapped rows: every v becomes 1 - v, the zoomed span too.
    viewer->_FlipY = true;
    Quad(viewer, &q);
    EXPECT_FLOAT_EQ(1.0f, q[0][3]);
    EXPECT_FLOAT_EQ(0.5f, q[1][3]);
    viewer->_Zoom = -0.5f;
    Quad(viewer, &q);
    EXPECT_FLOAT_EQ(0.01f, viewer->_Zoom);
    viewer->_Zoom = 3;
    Quad(viewer, &q);
    EXPECT_FLOAT_EQ(1.0f, viewer->_Zoom);
}

TEST_F(GuiTextureViewerTest, DragsPanAndZoomThroughTheRouting) {
    auto texture = Sized(256, 256);
    GuiTextureViewer* viewer = Viewer(texture.get(), 40, 40);
    viewer->_X = viewer->_Y = 10;
    viewer->_Zoom = 0.5f;
    Mouse(gui.get(), 2, 20, 20);
    Mouse(gui.get(), 0, 20, 20, 0);
    EXPECT_TRUE(viewer->_Panning);
    EXPECT_EQ(viewer, gui->GetMouseCapture());
    EXPECT_EQ(viewer, gui->GetMouseHover());
    Mouse(gui.get(), 2, 21, 20);  // one pixel right, far outside is fine while dragging
    EXPECT_FLOAT_EQ(5.0f, viewer->_PanX);
    Mouse(gui.get(), 2, 200, 20);
    Mouse(gui.get(), 1, 200, 20, 1);  // any button ends the drag
    EXPECT_FALSE(viewer->_Panning);
    EXPECT_EQ(nullptr, gui->GetMouseCapture());
    EXPECT_EQ(nullptr, gui->GetMouseHover());

    // A right drag zooms: dy -150 at zoom 1 gives -0.5.
    viewer->_Zoom = 1;
    Mouse(gui.get(), 2, 20, 200);
    Mouse(gui.get(), 0, 20, 200, 1);
    EXPECT_FALSE(viewer->_Zooming);  // outside
    Mouse(gui.get(), 2, 20, 30);
    Mouse(gui.get(), 0, 20, 30, 1);
    ASSERT_TRUE(viewer->_Zooming);
    Mouse(gui.get(), 2, 20, 30 - 150);
    EXPECT_FLOAT_EQ(-0.5f, viewer->_Zoom);
    // A press the viewer receives as outside ends the drag.
    Mouse(gui.get(), 0, 300, 300, 0);
    EXPECT_FALSE(viewer->_Zooming);
    EXPECT_EQ(nullptr, gui->GetMouseCapture());

    // Deleted during a drag, it is no longer the capture or hover element.
    Mouse(gui.get(), 2, 20, 20);
    Mouse(gui.get(), 0, 20, 20, 0);
    ASSERT_TRUE(viewer->_Panning);
    delete viewer;
    EXPECT_EQ(nullptr, gui->GetMouseCapture());
    EXPECT_EQ(nullptr, gui->GetMouseHover());
    Mouse(gui.get(), 2, 25, 25);
    Mouse(gui.get(), 1, 25, 25, 0);
}

TEST_F(GuiTextureViewerTest, ColorViewDrawsItsStyleAndChecksIt) {
    MakeScene();
    renderer::GuiColorView* view = gui->CreateColorView(nullptr, 10, 10, 2);  // plain white, 4 x 4
    EXPECT_EQ(renderer::GuiTypeColorView, view->_Type);
    EXPECT_EQ(4, view->_Width);
    EXPECT_EQ(4, view->_Height);
    Frame();
    EXPECT_EQ(White, Pixel(11, 11));
    EXPECT_EQ(Red, Pixel(20, 20));
    const int n = static_cast<int>(gui->Styles().elements.size());
    ExpectNyException([&]() { gui->CreateColorView(nullptr, 10, 10, n); },
                      "Elementstyle mit der Nummer '" + std::to_string(n) + "' nicht vorhanden. Nur " +
                          std::to_string(n) + " Styles vorhanden!",
                      "renderer::Gui::CreateColorView");
    EXPECT_EQ(1u, gui->TopLevel().size());
}

// A font texture grows by being replaced: a viewer of the old one stops drawing it at once,
// and nothing touches it after the renderer has destroyed it (AddressSanitizer).
TEST_F(GuiTextureViewerTest, AGrownFontTextureLeavesTheViewerEmpty) {
    MakeScene();
    renderer::Font* font = renderer::Font::GetFont("Arial12");
    Texture2D* old = font->_Texture;
    GuiTextureViewer* viewer = Viewer(old);
    ASSERT_EQ(old, viewer->GetTexture());
    Frame();
    font->AddChars(L"\u0100\u0101\u0102\u0103\u0104\u0105\u0106\u0107\u0108\u0109\u010a\u010b\u010c\u010d");
    ASSERT_NE(old, font->_Texture) << "the font kept its texture";
    EXPECT_EQ(nullptr, viewer->GetTexture());
    Frame();
    Frame();
    EXPECT_EQ(Red, Pixel(16, 16));
    viewer->SetTexture(font->_Texture);
    Frame();
    EXPECT_NE(Red, Pixel(16, 16));
}
