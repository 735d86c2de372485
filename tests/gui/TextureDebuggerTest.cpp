// The texture debugger over a real Gui: its list window, the texture list, texture windows
// opened and closed by clicks through the Gui's routing, the channel and row-order buttons,
// and textures deleted while they are listed or shown.
#include "GuiFixture.h"

#include "devtools/TextureDebugger.h"
#include "gui/GuiSelect.h"
#include "gui/GuiTextureViewer.h"
#include "renderer/resources/Texture2D.h"

using renderer::GuiButton;
using renderer::Texture2D;
using renderer::TextureDebugger;
using renderer::TextureDebuggingWindow;

namespace {

std::unique_ptr<Texture2D> Named(const char* pName, int pWidth, int pHeight) {
    std::unique_ptr<Texture2D> t(new Texture2D(pName, nullptr));
    t->_Image.Allocate(pWidth, pHeight, GL_RGBA8);
    return t;
}

std::vector<std::wstring> Captions(const TextureDebuggingWindow* pWindow) {
    return {pWindow->_RButton->_Caption, pWindow->_GButton->_Caption, pWindow->_BButton->_Caption,
            pWindow->_AButton->_Caption};
}

std::vector<float> Mask(const TextureDebuggingWindow* pWindow) {
    return std::vector<float>(pWindow->_Viewer->_ChannelMask, pWindow->_Viewer->_ChannelMask + 4);
}

}  // namespace

class TextureDebuggerTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (HasFatalFailure())
            return;
        debugger.reset(new TextureDebugger(gui.get()));
        Send("InitTextureDebugger", nullptr);
    }
    void TearDown() override {
        debugger.reset();
        textures.clear();
        GuiTest::TearDown();
    }
    void Click(int pX, int pY) {
        Mouse(gui.get(), 2, pX, pY);
        Mouse(gui.get(), 0, pX, pY);
        Mouse(gui.get(), 1, pX, pY);
    }
    // The middle of a button, in window pixels (its window's caption bar is 18 high).
    void ClickButton(GuiButton* pButton) {
        const renderer::GuiEventRect* window = pButton->_Father;
        Click(window->_X + pButton->_X + pButton->_Width / 2, window->_Y + 18 + pButton->_Y + pButton->_Height / 2);
    }
    // Selects the list item of pTexture by a click on its row.
    void SelectTexture(const Texture2D* pTexture) {
        renderer::GuiSelect* list = debugger->_List;
        for (size_t i = 0; i < debugger->_Textures.size(); ++i)
            if (debugger->_Textures[i]._Id == pTexture->_Id) {
                const renderer::GuiEventRect* item = list->_Children[i];
                ASSERT_TRUE(item->_Active) << "row " << i << " is scrolled away";
                Click(100 + list->_X + item->_X + 20, 318 + list->_Y + item->_Y + item->_Height / 2);
                ASSERT_EQ(static_cast<int>(i), list->_Selection);
                return;
            }
        FAIL() << "not listed";
    }
    std::wstring ItemText(size_t pIndex) {
        return static_cast<renderer::GuiSelectElement*>(debugger->_List->_Children[pIndex])->_Caption;
    }
    std::unique_ptr<TextureDebugger> debugger;
    std::vector<std::unique_ptr<Texture2D>> textures;
};

TEST_F(TextureDebuggerTest, ListWindowIsBuiltHiddenAndShownOnce) {
    renderer::GuiWindow* window = debugger->_Window;
    ASSERT_NE(nullptr, window);
    EXPECT_FALSE(window->_Active);
    EXPECT_EQ(L"Bla \u00dcberschrift", window->_Caption);
    EXPECT_EQ((std::vector<int>{100, 300, 500, 400}),
              (std::vector<int>{window->_X, window->_Y, window->_Width, window->_Height}));
    EXPECT_EQ(L"Debug Texture", debugger->_DebugButton->_Caption);
    EXPECT_EQ(L"Hide", debugger->_HideButton->_Caption);
    EXPECT_EQ(L"Update List", debugger->_UpdateButton->_Caption);
    EXPECT_EQ(490, debugger->_List->_Width);

    const size_t before = focus.size();
    Send("ShowTextureDebugger", nullptr);
    EXPECT_TRUE(window->_Active);
    EXPECT_TRUE(gui->_Active);
    ASSERT_EQ(before + 1, focus.size());
    EXPECT_EQ(0, focus.back().action);
    Send("ShowTextureDebugger", nullptr);  // already shown: no second GuiSetActive
    EXPECT_EQ(before + 1, focus.size());

    ClickButton(debugger->_HideButton);
    EXPECT_FALSE(window->_Active);
    EXPECT_FALSE(gui->_Active);
    ASSERT_EQ(before + 2, focus.size());
    EXPECT_EQ(1, focus.back().action);
}

TEST_F(TextureDebuggerTest, UpdateListsEveryTextureInIdOrder) {
    textures.push_back(Named("abc", 64, 32));
    Send("TextureDebuggerUpdate", nullptr);
    const std::vector<Texture2D*> all = Texture2D::Registry.GetAll();
    ASSERT_EQ(all.size(), debugger->_Textures.size());
    ASSERT_EQ(all.size(), static_cast<size_t>(debugger->_List->ItemCount()));
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i]->_Id, debugger->_Textures[i]._Id);
    const size_t abc = static_cast<size_t>(std::find(all.begin(), all.end(), textures[0].get()) - all.begin());
    ASSERT_LT(abc, all.size());
    EXPECT_EQ(L"Name 'abc' Width: 64 Height: 32", ItemText(abc));

    // Names are UTF-8: "Grün" shows as such.
    textures.push_back(Named("Gr\xc3\xbcn", 1, 2));
    Send("ShowTextureDebugger", nullptr);
    SelectTexture(textures[0].get());
    debugger->_List->_FirstVisible = 1;
    ClickButton(debugger->_UpdateButton);
    EXPECT_EQ(-1, debugger->_List->_Selection);
    EXPECT_EQ(1, debugger->_List->_FirstVisible);
    EXPECT_EQ(all.size() + 1, debugger->_Textures.size());
    // Its place follows its id, which may be one given back earlier.
    const std::vector<Texture2D*> now = Texture2D::Registry.GetAll();
    const size_t at = static_cast<size_t>(std::find(now.begin(), now.end(), textures[1].get()) - now.begin());
    ASSERT_LT(at, now.size());
    EXPECT_EQ(L"Name 'Gr\u00fcn' Width: 1 Height: 2", ItemText(at));
}

TEST_F(TextureDebuggerTest, TextureWindowsOpenToggleAndClose) {
    textures.push_back(Named("abc", 64, 32));
    Send("TextureDebuggerUpdate", nullptr);
    Send("ShowTextureDebugger", nullptr);

    ClickButton(debugger->_DebugButton);  // no selection: nothing
    EXPECT_TRUE(debugger->_Windows.empty());

    SelectTexture(textures[0].get());
    ClickButton(debugger->_DebugButton);
    ASSERT_EQ(1u, debugger->_Windows.size());
    TextureDebuggingWindow* first = debugger->_Windows[0];
    EXPECT_EQ((std::vector<int>{100, 300, 522, 562}),
              (std::vector<int>{first->_Window->_X, first->_Window->_Y, first->_Window->_Width, first->_Window->_Height}));
    EXPECT_EQ(L"abc", first->_Window->_Caption);
    EXPECT_EQ(textures[0].get(), first->_Viewer->GetTexture());
    EXPECT_EQ(412, first->_CloseButton->_X);
    EXPECT_EQ(307, first->_SwapYButton->_X);
    EXPECT_EQ(522, first->_CloseButton->_Y);
    EXPECT_EQ((std::vector<std::wstring>{L"R", L"G", L"B", L"[A]"}), Captions(first));
    EXPECT_EQ((std::vector<float>{1, 1, 1, 0}), Mask(first));

    ClickButton(first->_RButton);
    EXPECT_EQ((std::vector<float>{0, 1, 1, 0}), Mask(first));
    EXPECT_EQ(L"[R]", first->_RButton->_Caption);
    ClickButton(first->_AButton);
    EXPECT_EQ((std::vector<float>{0, 0, 0, 1}), Mask(first));
    EXPECT_EQ((std::vector<std::wstring>{L"[R]", L"[G]", L"[B]", L"A"}), Captions(first));
    ClickButton(first->_GButton);
    EXPECT_EQ((std::vector<float>{0, 1, 0, 0}), Mask(first));
    EXPECT_EQ((std::vector<std::wstring>{L"[R]", L"G", L"[B]", L"[A]"}), Captions(first));
    ClickButton(first->_SwapYButton);
    EXPECT_TRUE(first->_Viewer->_FlipY);
    ClickButton(first->_SwapYButton);
    EXPECT_FALSE(first->_Viewer->_FlipY);

    // A second window on the same texture, at the same place and in front. The first one
    // lies behind it: its buttons are reached by moving the second one away.
    ClickButton(debugger->_DebugButton);  // the list window is behind the texture window
    ASSERT_EQ(1u, debugger->_Windows.size()) << "the click reached the texture window in front";
    gui->BringToForeground(debugger->_Window);
    ClickButton(debugger->_DebugButton);
    ASSERT_EQ(2u, debugger->_Windows.size());
    TextureDebuggingWindow* second = debugger->_Windows[1];
    EXPECT_EQ(second->_Window, gui->TopLevel().front());

    // "Hide" while texture windows are open: the GUI stays active.
    gui->BringToForeground(debugger->_Window);
    ClickButton(debugger->_HideButton);
    EXPECT_FALSE(debugger->_Window->_Active);
    EXPECT_TRUE(gui->_Active);

    const size_t topLevel = gui->TopLevel().size();
    gui->BringToForeground(first->_Window);
    ClickButton(first->_CloseButton);
    ASSERT_EQ(1u, debugger->_Windows.size());
    EXPECT_EQ(second, debugger->_Windows[0]);
    EXPECT_EQ(topLevel - 1, gui->TopLevel().size());
    MakeScene();
    Frame();
}

// A texture deleted after the update is not opened; one deleted while its window is open
// is no longer drawn.
TEST_F(TextureDebuggerTest, DeletedTexturesAreNotUsed) {
    textures.push_back(Named("one", 4, 4));
    textures.push_back(Named("two", 4, 4));
    Send("TextureDebuggerUpdate", nullptr);
    Send("ShowTextureDebugger", nullptr);
    SelectTexture(textures[1].get());
    ClickButton(debugger->_DebugButton);
    ASSERT_EQ(1u, debugger->_Windows.size());
    TextureDebuggingWindow* window = debugger->_Windows[0];
    gui->BringToForeground(debugger->_Window);
    SelectTexture(textures[0].get());

    textures.clear();
    EXPECT_EQ(nullptr, window->_Viewer->GetTexture());
    ClickButton(debugger->_DebugButton);
    EXPECT_EQ(1u, debugger->_Windows.size());
    // A new texture that takes a freed id is not mistaken for the listed one.
    textures.push_back(Named("new", 4, 4));
    EXPECT_EQ(nullptr, debugger->ListedTextureAt(debugger->_List->_Selection));
    EXPECT_EQ(nullptr, window->_Viewer->GetTexture());
    MakeScene();
    Frame();
}

// The Gui keeps the list window after the debugger is gone: its buttons must not call
// into the deleted debugger. Texture windows go with the debugger.
TEST_F(TextureDebuggerTest, ButtonsOutliveTheDebuggerHarmlessly) {
    textures.push_back(Named("abc", 8, 8));
    Send("TextureDebuggerUpdate", nullptr);
    Send("ShowTextureDebugger", nullptr);
    SelectTexture(textures[0].get());
    ClickButton(debugger->_DebugButton);
    ASSERT_EQ(1u, debugger->_Windows.size());
    GuiButton* update = debugger->_UpdateButton;
    GuiButton* debug = debugger->_DebugButton;
    gui->BringToForeground(debugger->_Window);
    const size_t topLevel = gui->TopLevel().size();
    debugger.reset();
    EXPECT_EQ(topLevel - 1, gui->TopLevel().size());
    ClickButton(update);
    ClickButton(debug);
    Send("ShowTextureDebugger", nullptr);  // nobody listens any more
}

// A script may delete the debugger's windows by their element ids; the debugger then
// leaves them alone.
TEST_F(TextureDebuggerTest, WindowsDeletedBehindItsBackAreNotTouched) {
    textures.push_back(Named("abc", 8, 8));
    Send("TextureDebuggerUpdate", nullptr);
    Send("ShowTextureDebugger", nullptr);
    SelectTexture(textures[0].get());
    ClickButton(debugger->_DebugButton);
    ASSERT_EQ(1u, debugger->_Windows.size());
    delete debugger->_Windows[0]->_Window;
    delete debugger->_Window;
    Send("TextureDebuggerUpdate", nullptr);
    Send("ShowTextureDebugger", nullptr);
    debugger->_Windows[0]->OnToggleR();
    debugger->_Windows[0]->OnSwapY();
    debugger->_Windows[0]->OnClose();
    EXPECT_TRUE(debugger->_Windows.empty());
}
