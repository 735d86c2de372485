// Select lists with the shipped style file: layout, scrolling, the selection protocol
// through the Gui's real mouse routing, deletion of items that the Gui still names, and the
// factory's style checks.
#include "GuiFixture.h"

#include "gui/GuiSelect.h"

using renderer::GuiEventRect;
using renderer::GuiSelect;
using renderer::GuiSelectElement;
using renderer::GuiSelectSetup;

namespace {

// The texture debugger's styles, a narrower list with fewer places.
GuiSelectSetup ListSetup(int pPlaces, int pWidth = 60) { return {0, 1, 2, 3, 3, 4, 5, 6, 4, 5, 1, pPlaces, pWidth}; }

GuiSelectElement* Item(GuiSelect* pList, int pIndex) {
    return static_cast<GuiSelectElement*>(pList->_Children[static_cast<size_t>(pIndex)]);
}

}  // namespace

class GuiSelectTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (HasFatalFailure())
            return;
        SetActive(true);
    }
    GuiSelect* MakeList(int pX, int pY, int pPlaces, int pItems) {
        const GuiSelectSetup s = ListSetup(pPlaces);
        GuiSelect* list = gui->CreateSelect(nullptr, pX, pY, &s);
        for (int i = 0; i < pItems; ++i)
            list->AddItem((L"item " + std::to_wstring(i)).c_str());
        list->_OnChange = [this]() { ++changes; };
        return list;
    }
    // Window position of the middle of item pIndex's place, the list at (pX, pY).
    void ClickItem(GuiSelect* pList, int pIndex, int pButton = 0) {
        GuiSelectElement* item = Item(pList, pIndex);
        const int x = pList->_X + item->_X + 5, y = pList->_Y + item->_Y + item->_Height / 2;
        Mouse(gui.get(), 0, x, y, pButton);
        Mouse(gui.get(), 1, x, y, pButton);
    }
    void Press(GuiEventRect* pPart, GuiSelect* pList) {
        const int x = pList->_X + pPart->_X + 2, y = pList->_Y + pPart->_Y + 2;
        Mouse(gui.get(), 0, x, y);
        Mouse(gui.get(), 1, x, y);
    }
    int changes = 0;
};

TEST_F(GuiSelectTest, LayoutFollowsTheStylesAndShowsOnlyThePlaces) {
    GuiSelect* list = MakeList(5, 5, 14, 20);
    const renderer::RectStyle* s = gui->GetRectStyle(0);
    const renderer::RectStyle* e = gui->GetRectStyle(1);
    const renderer::ElementStyle* up = gui->GetElementStyle(3);
    const int line = renderer::Font::Registry.Get(e->CaptionFont)->_LineHeight;
    const int step = e->Top.height + e->Bottom.height + line + 1;
    EXPECT_EQ(step, list->ItemStep());
    EXPECT_EQ(renderer::GuiTypeSelect, list->_Type);
    EXPECT_EQ(60 - s->Left.width - s->Right.width - up->Fill.width - 1, list->_ElementWidth);
    EXPECT_EQ(s->Top.height + s->Bottom.height + 14 * step, list->_Height);
    EXPECT_EQ(list->_ElementWidth + s->Left.width + 1, list->_UpButton->_X);
    EXPECT_EQ(s->Top.height, list->_UpButton->_Y);
    EXPECT_EQ(list->_Height - s->Bottom.height - gui->GetElementStyle(5)->Fill.height, list->_DownButton->_Y);
    EXPECT_EQ(20, list->ItemCount());
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(i < 14, Item(list, i)->_Active);
        EXPECT_EQ(renderer::GuiTypeInternal, Item(list, i)->_Type);
        if (i < 14) {
            EXPECT_EQ(s->Top.height + i * step, Item(list, i)->_Y);
        }
    }
    // Items out of place are neither drawn nor hit: a press where item 14 would lie (below
    // the list) selects nothing.
    Mouse(gui.get(), 0, 10, 5 + s->Top.height + 14 * step + 2);
    EXPECT_EQ(-1, list->_Selection);
}

// A list at (0, 0) of its father reports the releases of its parts at unchanged
// coordinates: it must not offer them to its parts again without end.
TEST_F(GuiSelectTest, SelectionThroughTheRoutingAtTheOrigin) {
    GuiSelect* list = MakeList(0, 0, 3, 5);
    ClickItem(list, 1);
    EXPECT_EQ(1, list->_Selection);
    EXPECT_TRUE(Item(list, 1)->_Selected);
    EXPECT_EQ(1, changes);

    // Selecting another item: the old one is no longer selected, the new one captures the
    // mouse and the hover element is cleared.
    GuiSelectElement* second = Item(list, 2);
    const int x = second->_X + 5, y = second->_Y + 3;
    Mouse(gui.get(), 0, x, y);
    EXPECT_EQ(2, list->_Selection);
    EXPECT_FALSE(Item(list, 1)->_Selected);
    EXPECT_TRUE(second->_Selected);
    EXPECT_EQ(2, changes);
    EXPECT_EQ(second, gui->GetMouseCapture());
    EXPECT_EQ(nullptr, gui->GetMouseHover());
    Mouse(gui.get(), 1, x, y);

    // The selected item again: nothing changes.
    ClickItem(list, 2);
    EXPECT_EQ(2, list->_Selection);
    EXPECT_EQ(2, changes);

    // Button 1 only hovers.
    ClickItem(list, 0, 1);
    EXPECT_EQ(2, list->_Selection);
    EXPECT_TRUE(Item(list, 0)->_Hover);
    EXPECT_FALSE(Item(list, 0)->_Selected);
}

TEST_F(GuiSelectTest, ScrollButtonsMoveTheOffsetWithinItsBounds) {
    GuiSelect* list = MakeList(5, 5, 3, 5);
    Press(list->_UpButton, list);
    EXPECT_EQ(0, list->_FirstVisible);
    for (int i = 0; i < 6; ++i)
        Press(list->_DownButton, list);
    EXPECT_EQ(4, list->_FirstVisible);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(i == 4, Item(list, i)->_Active) << i;
    EXPECT_EQ(gui->GetRectStyle(0)->Top.height, Item(list, 4)->_Y);
    Press(list->_UpButton, list);
    EXPECT_EQ(3, list->_FirstVisible);
    EXPECT_TRUE(Item(list, 3)->_Active);
    EXPECT_EQ(0, changes);

    // Without items, Down still raises the offset; items added later stay hidden below it.
    GuiSelect* empty = MakeList(100, 5, 3, 0);
    Press(empty->_DownButton, empty);
    Press(empty->_DownButton, empty);
    EXPECT_EQ(2, empty->_FirstVisible);
    empty->AddItem(L"a");
    empty->AddItem(L"b");
    EXPECT_FALSE(Item(empty, 0)->_Active);
    EXPECT_FALSE(Item(empty, 1)->_Active);
    Press(empty->_DownButton, empty);  // clamps to the last item
    EXPECT_EQ(1, empty->_FirstVisible);
    EXPECT_TRUE(Item(empty, 1)->_Active);
}

// Clear and RemoveItem delete items that the Gui may name as capture or hover element:
// the next events must not reach them (AddressSanitizer shows a stale one).
TEST_F(GuiSelectTest, DeletedItemsLeaveTheGuiAndTheSelection) {
    GuiSelect* list = MakeList(5, 5, 3, 4);
    ClickItem(list, 1);
    GuiSelectElement* item = Item(list, 1);
    Mouse(gui.get(), 0, list->_X + item->_X + 5, list->_Y + item->_Y + 3);  // capture = item 1
    ASSERT_EQ(item, gui->GetMouseCapture());
    Mouse(gui.get(), 2, list->_X + Item(list, 0)->_X + 5, list->_Y + Item(list, 0)->_Y + 3);
    ASSERT_NE(nullptr, gui->GetMouseHover());

    list->_FirstVisible = 1;
    list->Clear();
    EXPECT_EQ(-1, list->_Selection);
    EXPECT_EQ(0, list->ItemCount());
    EXPECT_EQ(1, list->_FirstVisible);
    EXPECT_EQ(nullptr, gui->GetMouseCapture());
    EXPECT_EQ(nullptr, gui->GetMouseHover());
    Mouse(gui.get(), 2, 20, 20);
    Mouse(gui.get(), 0, 20, 20);
    Mouse(gui.get(), 1, 20, 20);

    for (int i = 0; i < 3; ++i)
        list->AddItem(L"x");
    EXPECT_FALSE(Item(list, 0)->_Active);
    EXPECT_TRUE(Item(list, 1)->_Active);

    // Out of range: nothing changes.
    list->RemoveItem(-1);
    list->RemoveItem(3);
    list->SetItemCaption(3, L"no");
    EXPECT_EQ(3, list->ItemCount());
    list->SetItemCaption(2, L"yes");
    EXPECT_EQ(L"yes", Item(list, 2)->_Caption);

    list->_FirstVisible = 0;
    list->UpdateLayout();
    ClickItem(list, 2);
    ASSERT_EQ(2, list->_Selection);
    list->RemoveItem(2);
    EXPECT_EQ(-1, list->_Selection);
    EXPECT_EQ(2, list->ItemCount());
    Mouse(gui.get(), 0, 20, 20);
    Mouse(gui.get(), 1, 20, 20);
}

// A selection callback that deletes the list ends the routing cleanly.
TEST_F(GuiSelectTest, ACallbackMayDeleteTheList) {
    GuiSelect* list = MakeList(5, 5, 3, 3);
    list->_OnChange = [list]() { delete list; };
    const int x = 5 + Item(list, 1)->_X + 5, y = 5 + Item(list, 1)->_Y + 3;
    Mouse(gui.get(), 0, x, y);
    EXPECT_TRUE(gui->TopLevel().empty());
    EXPECT_EQ(nullptr, gui->GetMouseCapture());
    Mouse(gui.get(), 1, x, y);
}

TEST_F(GuiSelectTest, DrawsFrameItemsAndCaptions) {
    MakeScene();
    GuiSelect* list = MakeList(0, 0, 3, 2);
    ClickItem(list, 0);
    Frame();
    // One text per item caption: the list itself has none.
    EXPECT_EQ(2u, gui->Queued().texts.size());
    // The frame covers the list's corner; outside it the scene stays.
    EXPECT_NE(Red, Pixel(1, 1));
    EXPECT_EQ(Blue, Pixel(63, 63));
}

TEST_F(GuiSelectTest, TheFactoryChecksTheStylesInOrder) {
    const int elements = static_cast<int>(gui->Styles().elements.size());
    const int rects = static_cast<int>(gui->Styles().rects.size());
    const std::string where = "renderer::Gui::CreateSelect";
    struct Case {
        const char* name;
        GuiSelectSetup setup;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"up", {0, 1, 2, 3, elements, 4, 5, 6, 0, 0, 1, 3, 60},
         "Select Up-Botton Style Nr. '" + std::to_string(elements) + "' oder '4' nicht definiert!"},
        // A missing down button and a missing frame: only the down button is reported.
        {"down and frame", {rects, 1, 2, 3, 3, 4, 5, elements, 0, 0, 1, 3, 60},
         "Select Down-Botton Style Nr. '5' oder '" + std::to_string(elements) + "' nicht definiert!"},
        {"frame", {rects, 1, 2, 3, 3, 4, 5, 6, 0, 0, 1, 3, 60},
         "Select Style Nr. '" + std::to_string(rects) + "' nicht definiert!"},
        {"item", {0, 1, 2, rects, 3, 4, 5, 6, 0, 0, 1, 3, 60},
         "Select Element Style Nr. '1','2' oder '" + std::to_string(rects) + "' nicht definiert!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = renderer::GuiEventRect::Registry.GetAll().size();
        ExpectNyException([&]() { gui->CreateSelect(nullptr, 0, 0, &c.setup); }, c.message, where);
        EXPECT_EQ(before, renderer::GuiEventRect::Registry.GetAll().size());
        EXPECT_TRUE(gui->TopLevel().empty());
    }
}
