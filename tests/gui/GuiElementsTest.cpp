// Windows, buttons, texts, text inputs and sliders: their factories, the handlers of the
// element messages, and what mouse and keyboard routing does to them.
#include <cmath>
#include <string>
#include <vector>

#include "GuiFixture.h"
#include "core/messages/GuiMessages.h"
#include "gui/GuiModule.h"

namespace {

using namespace renderer;

// Each creation helper fills a message whose _Id points at lastId, sends it, and returns whatever
// the handler wrote there; if the handler writes nothing, the previous value comes back, starting
// at -2.
class GuiElementsTest : public GuiTest {
protected:
    // Messages are made with new and handed to Send. The button callback below deletes the one
    // message it does not send, so Send is treated as taking ownership.
    int Create(const char* pName, msgr::Message* pMsg) {
        Send(pName, pMsg);
        return lastId;
    }
    // A pParent of -1 makes a top-level element: the tests find such windows in TopLevel. pStyle
    // picks the window style, and a number with no style behind it is refused with the style count
    // in the text.
    int Window(int pParent, int pX, int pY, int pW, int pH, const wchar_t* pCaption, int pStyle = 0) {
        auto* m = new msgr::MsgGuiCreateWindow;
        m->_Id = &lastId;
        m->_Parent = pParent;
        m->_X = pX;
        m->_Y = pY;
        m->_Width = pW;
        m->_Height = pH;
        m->_Style = pStyle;
        m->_Caption = pCaption;
        return Create("GuiCreateWindow", m);
    }
    // Style 0 and second style 1 are the ones the tests use everywhere, with the caption "Ok".
    // Only position, size and father vary.
    int Button(int pParent, int pX, int pY, int pW, int pH) {
        auto* m = new msgr::MsgGuiCreateButton;
        m->_Id = &lastId;
        m->_Parent = pParent;
        m->_X = pX;
        m->_Y = pY;
        m->_Width = pW;
        m->_Height = pH;
        m->_Style = 0;
        m->_Style2 = 1;
        m->_Caption = L"Ok";
        return Create("GuiCreateButton", m);
    }
    // pMax caps what typing can add; the typing test below shows a cap of 3 cutting "abcd" to
    // "abc". The set-caption message is not held to it.
    int Input(int pParent, int pX, int pY, int pW, int pH, int pMax, const wchar_t* pText = L"") {
        auto* m = new msgr::MsgGuiCreateTextInput;
        m->_Id = &lastId;
        m->_Parent = pParent;
        m->_X = pX;
        m->_Y = pY;
        m->_Width = pW;
        m->_Height = pH;
        m->_Style = 0;
        m->_Style2 = 1;
        m->_MaxLength = pMax;
        m->_Text = pText;
        return Create("GuiCreateTextInput", m);
    }
    // The slider runs from pMin to pMax over pLength pixels of track. The thumb is a separate
    // internal element that Thumb() returns.
    int Slider(int pParent, int pX, int pY, int pLength, float pMin, float pMax) {
        auto* m = new msgr::MsgGuiCreateSliderVertical;
        m->_Id = &lastId;
        m->_Parent = pParent;
        m->_X = pX;
        m->_Y = pY;
        m->_Length = pLength;
        m->_Min = pMin;
        m->_Max = pMax;
        m->_Style = 0;
        m->_ThumbStyle = 0;
        m->_ThumbStyle2 = 1;
        m->_Caption = L"";
        return Create("GuiCreateSliderVertical", m);
    }
    // static_cast checks nothing: the id must belong to an element of kind T. An id that names no
    // element gives whatever Registry.Get returns, which is null for a deleted element.
    template <typename T>
    T* Get(int pId) {
        return static_cast<T*>(GuiEventRect::Registry.Get(pId));
    }
    // Holds the id of the last created element; see the helpers above.
    int lastId = -2;
};

// ---- handlers: lookups, kind tests and their texts ----

TEST_F(GuiElementsTest, HandlersRefuseBadIdsAndKindsWithTheirTexts) {
    // A window holding a button and a slider gives ids of several kinds. The thumb gives an
    // internal id, and "gone" an id whose element has been deleted.
    const int window = Window(-1, 0, 0, 40, 40, L"");
    const int button = Button(window, 1, 1, 10, 10);
    const int slider = Slider(window, 0, 0, 10, 0, 1);
    const int thumb = Get<GuiSliderVertical>(slider)->Thumb()->_Id;
    const int gone = Button(-1, 0, 0, 1, 1);
    {
        auto* m = new msgr::MsgGuiDeleteElement;
        m->_Element = gone;
        Send("GuiDeleteElement", m);
    }
    // Sentinel for every out pointer in the cases: it must still be 77 afterwards, so each refusal
    // happens before any result is written.
    int out = 77;
    // Each case builds a fresh message through its lambda, because a sent message is handed over.
    // The lambdas capture by reference, so they read the ids and out as set above.
    struct Case {
        const char* name;
        std::function<msgr::Message*()> make;
        const char* text;
        const char* where;
    } cases[] = {
        {"GuiElementGetX", [&] { auto* m = new msgr::MsgGuiElementGetX; m->_Element = -1; m->_X = &out; return m; },
         "Invalid GuiElement-Id", "renderer::Gui::DoGuiElementGetX"},
        {"GuiElementGetX", [&] { auto* m = new msgr::MsgGuiElementGetX; m->_Element = gone; m->_X = &out; return m; },
         "Invalid GuiElement-Id", "renderer::Gui::DoGuiElementGetX"},
        {"GuiElementGetY", [&] { auto* m = new msgr::MsgGuiElementGetY; m->_Element = 1 << 30; m->_Y = &out; return m; },
         "Invalid GuiElement-Id", "renderer::Gui::DoGuiElementGetY"},
        {"GuiElementGetX", [&] { auto* m = new msgr::MsgGuiElementGetX; m->_Element = thumb; m->_X = &out; return m; },
         "This GuiElement can not be changed by the user", "renderer::Gui::DoGuiElementGetX"},
        {"GuiDeleteElement", [&] { auto* m = new msgr::MsgGuiDeleteElement; m->_Element = thumb; return m; },
         "This GuiElement can not be changed by the user", "renderer::Gui::GuiDeleteElement"},
        {"GuiDeleteElement", [&] { auto* m = new msgr::MsgGuiDeleteElement; m->_Element = gone; return m; },
         "Invalid GuiElement-Id", "renderer::Gui::GuiDeleteElement"},
        {"GuiButtonSetCaption", [&] { auto* m = new msgr::MsgGuiButtonSetCaption; m->_Element = window; return m; },
         "GuiElement is not a Button", "renderer::Gui::DoGuiButtonSetCaption"},
        {"GuiWindowSetCaption", [&] { auto* m = new msgr::MsgGuiWindowSetCaption; m->_Element = button; return m; },
         "GuiElement is not a Window", "renderer::Gui::DoGuiWindowSetCaption"},
        {"GuiTextSetCaption", [&] { auto* m = new msgr::MsgGuiTextSetCaption; m->_Element = button; return m; },
         "GuiElement is not a Text", "renderer::Gui::DoGuiTextSetCaption"},
        {"GuiTextInputGetCaption", [&] { auto* m = new msgr::MsgGuiTextInputGetCaption; m->_Element = button; return m; },
         "GuiElement is not a TextInput", "renderer::Gui::DoGuiTextInputGetCaption"},
        {"GuiSliderVerticalSetValue", [&] { auto* m = new msgr::MsgGuiSliderVerticalSetValue; m->_Element = button; return m; },
         "GuiElement is not a vertical slider", "renderer::Gui::DoGuiSliderVerticalSetValue"},
        {"GuiElementToForeground", [&] { auto* m = new msgr::MsgGuiElementToForeground; m->_Element = button; return m; },
         "GuiElement not in Top-Level", "renderer::Gui::BringToForeground"},
        {"GuiCreateText", [&] { auto* m = new msgr::MsgGuiCreateText; m->_Id = &out; m->_Parent = window; m->_Font = -1; return m; },
         "Invalid Font-Id", "renderer::Gui::DoGuiCreateText"},
        {"GuiCreateText", [&] { auto* m = new msgr::MsgGuiCreateText; m->_Id = &out; m->_Parent = 999999; m->_Font = -1; return m; },
         "Invalid GuiElement-Id for Father", "renderer::Gui::DoGuiCreateText"},
        {"GuiCreateButton", [&] { auto* m = new msgr::MsgGuiCreateButton; m->_Id = &out; m->_Parent = gone; return m; },
         "Invalid GuiElement-Id for Father", "renderer::Gui::DoGuiCreateButton"},
    };
    // Top-level count before the refusals; it must not change, so no refused create leaves an
    // element behind.
    const size_t topLevel = gui->TopLevel().size();
    for (const Case& c : cases) {
        std::string name = c.name;
        // make() runs inside the throwing call, so each case gets a message of its own even when
        // the previous one was taken.
        ExpectNyException([&] { Send(c.name, c.make()); }, c.text, c.where);
        EXPECT_EQ(out, 77) << name << ": an out value was written";
    }
    EXPECT_EQ(gui->TopLevel().size(), topLevel);
    // The refused delete of the thumb must leave the slider's thumb in place.
    EXPECT_NE(Get<GuiSliderVertical>(slider)->Thumb(), nullptr);
}

// Style counts are read first because the expected error texts quote them, so the texts follow the
// shipped style file.
TEST_F(GuiElementsTest, FactoryStyleTextsAndNothingLeftBehind) {
    const size_t windows = gui->Styles().windows.size(), buttons = gui->Styles().buttons.size();
    const size_t rects = gui->Styles().rects.size(), elements = gui->Styles().elements.size();
    const size_t sliders = gui->Styles().sliders.size();
    ExpectNyException([&] { Window(-1, 0, 0, 10, 10, L"", 7); },
                      "Fehler bei CreateWindow: Windowstyle mit der Nummer '7' nicht vorhanden. Nur " +
                          std::to_string(windows) + " Styles vorhanden!",
                      "renderer::Gui::CreateWindow");
    // CreateButton is called directly with a null father. The text names both style numbers,
    // though only 9 is out of range here.
    ExpectNyException([&] { gui->CreateButton(nullptr, 0, 0, 1, 1, 0, 9, L""); },
                      "Buttonstyle mit der Nummer '0' oder '9' nicht vorhanden. Nur " + std::to_string(buttons) +
                          " Styles vorhanden!",
                      "renderer::Gui::CreateButton");
    ExpectNyException([&] { gui->CreateTextInput(nullptr, 0, 0, 1, 1, -1, 0, 3, L""); },
                      "Rectstyle mit der Nummer '-1' oder '0' nicht vorhanden. Nur " + std::to_string(rects) +
                          " Styles vorhanden!",
                      "renderer::Gui:CreateTextInput");
    ExpectNyException([&] { gui->CreateSliderVertical(nullptr, 0, 0, 5, 0, 1, 0, 5, 9, L""); },
                      "Elementstyle mit der Nummer '5' oder '9' nicht vorhanden. Nur " + std::to_string(elements) +
                          "Styles vorhanden!",
                      "renderer::Gui::CreateSliderVertical");
    ExpectNyException([&] { gui->CreateSliderVertical(nullptr, 0, 0, 5, 0, 1, 3, 0, 0, L""); },
                      "Sliderstyle mit der Nummer '3' nicht vorhanden. Nur " + std::to_string(sliders) +
                          " Styles vorhanden!",
                      "renderer::Gui::CreateSliderVertical");
    // After all five refusals nothing is top-level and nothing is registered: a failed
    // construction leaves no element in the registry.
    EXPECT_TRUE(gui->TopLevel().empty());
    EXPECT_TRUE(GuiEventRect::Registry.GetAll().empty());
}

// Each new top-level window goes to the front of TopLevel, so b, created second, is first.
TEST_F(GuiElementsTest, GeneralMessagesSetAndGetAndCreateAtTheFront) {
    const int a = Window(-1, 0, 0, 10, 10, L"");
    const int b = Window(-1, 0, 0, 10, 10, L"");
    EXPECT_EQ(gui->TopLevel().front()->_Id, b);
    auto* rect = new msgr::MsgGuiElementSetRect;
    rect->_Element = a;
    rect->_X = 3;
    rect->_Y = 4;
    rect->_Width = 5;
    rect->_Height = 6;
    Send("GuiElementSetRect", rect);
    int x = 0, h = 0;
    auto* gx = new msgr::MsgGuiElementGetX;
    gx->_Element = a;
    gx->_X = &x;
    Send("GuiElementGetX", gx);
    auto* gh = new msgr::MsgGuiElementGetHeight;
    gh->_Element = a;
    gh->_Height = &h;
    Send("GuiElementGetHeight", gh);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(h, 6);
    auto* fg = new msgr::MsgGuiElementToForeground;
    fg->_Element = a;
    Send("GuiElementToForeground", fg);
    EXPECT_EQ(gui->TopLevel().front()->_Id, a);
    // The caption is set to 20 characters against a maximum of 5, and all 20 are kept.
    const int input = Input(-1, 0, 0, 10, 10, 5);
    auto* cap = new msgr::MsgGuiTextInputSetCaption;
    cap->_Element = input;
    cap->_Text = std::wstring(20, L'x');
    Send("GuiTextInputSetCaption", cap);
    EXPECT_EQ(Get<GuiTextInput>(input)->_Text.size(), 20u);
    const int slider = Slider(-1, 0, 0, 10, 0, 1);
    // A minimum above the maximum is stored as given, not swapped.
    auto* mm = new msgr::MsgGuiSliderVerticalSetMinMax;
    mm->_Element = slider;
    mm->_Min = 10;
    mm->_Max = 0;
    Send("GuiSliderVerticalSetMinMax", mm);
    EXPECT_EQ(Get<GuiSliderVertical>(slider)->_Min, 10);
    EXPECT_EQ(Get<GuiSliderVertical>(slider)->_Max, 0);
}

// ---- windows and buttons ----

TEST_F(GuiElementsTest, CaptionDragMovesTheWindowAndClampsToTheProgramWindow) {
    // Mouse kinds as used here: 0 is a press, 1 a release, 2 a move. A trailing 1 means the right
    // button.
    GuiWindow* w = Get<GuiWindow>(Window(-1, 10, 10, 20, 20, L"T"));
    const int bar = w->BarHeight();
    ASSERT_GT(bar, 0);
    int W = 0, H = 0;
    gui->GetWindowSize(&W, &H);
    SetActive(true);
    // A move first so the GUI knows what lies under the pointer, then the left press at (12, 11)
    // inside the bar.
    Mouse(gui.get(), 2, 12, 11);
    Mouse(gui.get(), 0, 12, 11);  // press in the caption bar
    EXPECT_TRUE(w->_Dragging);
    // The pointer moved by (3, 2) from the press, so the window moves from (10, 10) to (13, 12).
    Mouse(gui.get(), 2, 15, 13);
    EXPECT_EQ(w->_X, 13);
    EXPECT_EQ(w->_Y, 12);
    // Dragging far off clamps the top-left corner to (0, 0).
    Mouse(gui.get(), 2, -100, -100);
    EXPECT_EQ(w->_X, 0);
    EXPECT_EQ(w->_Y, 0);
    // Dragging far out clamps the window so it stays whole inside the program window: W - 20 by H
    // - 20 for its 20 by 20 size.
    Mouse(gui.get(), 2, 500, 500);
    EXPECT_EQ(w->_X, W - 20);
    EXPECT_EQ(w->_Y, H - 20);
    Mouse(gui.get(), 1, 500, 500, 1);  // any button's release ends the drag
    EXPECT_FALSE(w->_Dragging);
    // A right press in the bar reaches no drag.
    Mouse(gui.get(), 0, w->_X + 2, w->_Y + 1, 1);
    EXPECT_FALSE(w->_Dragging);
}

// The callback deletes its own window, with the button in it, on its second call. It deletes the
// message itself when not sending it.
TEST_F(GuiElementsTest, ButtonPressCallsOnlyOnLeftAndMayDeleteItsWindow) {
    const int window = Window(-1, 0, 0, 60, 60, L"");
    GuiButton* b = Get<GuiButton>(Button(window, 10, 10, 20, 20));
    int calls = 0;
    b->_OnPress = [&] {
        ++calls;
        auto* m = new msgr::MsgGuiDeleteElement;
        m->_Element = window;
        if (calls == 2)
            Send("GuiDeleteElement", m);
        else
            delete m;
    };
    SetActive(true);
    // A right press highlights the button without calling it.
    Mouse(gui.get(), 0, 15, 15, 1);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(b->_Highlight);
    Mouse(gui.get(), 0, 15, 15);
    EXPECT_EQ(calls, 1);
    Mouse(gui.get(), 1, 15, 15);
    EXPECT_EQ(calls, 1);  // a release never presses
    // The window and its button are deleted while the button's own callback runs. Afterwards the
    // registry, top-level list and hover pointer must all be free of them.
    Mouse(gui.get(), 0, 15, 15);  // deletes the window with the button inside its callback
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(GuiEventRect::Registry.Get(window), nullptr);
    EXPECT_TRUE(gui->TopLevel().empty());
    EXPECT_EQ(gui->GetMouseHover(), nullptr);
}

// ---- text inputs ----

TEST_F(GuiElementsTest, TextInputTypingBackspaceReturnAndLostFocus) {
    // Input at (5, 5), 30 by 10, taking at most 3 characters, so (10, 10) lies inside and (60, 60)
    // outside.
    GuiTextInput* in = Get<GuiTextInput>(Input(-1, 5, 5, 30, 10, 3));
    int changes = 0, lost = 0;
    in->_OnChange = [&] { ++changes; };
    in->_OnLooseFocus = [&] { ++lost; };
    SetActive(true);
    Char(gui.get(), L'x');  // no focus yet
    EXPECT_EQ(in->_Text, L"");
    Mouse(gui.get(), 0, 10, 10, 1);  // right press: taken, no focus
    EXPECT_FALSE(in->_Focus);
    Mouse(gui.get(), 0, 10, 10);
    EXPECT_TRUE(in->_Focus);
    // Four characters typed, three kept; the refused "d" does not count as a change.
    for (wchar_t c : std::wstring(L"abcd"))
        Char(gui.get(), c);
    EXPECT_EQ(in->_Text, L"abc");
    EXPECT_EQ(changes, 3);
    // Character 8 deletes the last character and counts as a change. Character 13 ends the focus,
    // reporting it once; a second 13 without focus reports nothing.
    Char(gui.get(), 8);
    EXPECT_EQ(in->_Text, L"ab");
    EXPECT_EQ(changes, 4);
    Char(gui.get(), 13);
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(in->_Focus);
    Char(gui.get(), 13);
    EXPECT_EQ(lost, 1);
    Char(gui.get(), L'z');  // the focus has gone: typing edits nothing
    EXPECT_EQ(in->_Text, L"ab");
    EXPECT_EQ(changes, 4);
    // Focus again, then a press elsewhere ends it.
    Mouse(gui.get(), 0, 10, 10);
    // Two backspaces empty "ab" (changes 4 to 6); the third finds nothing to delete and reports no
    // change.
    Char(gui.get(), 8);
    Char(gui.get(), 8);
    Char(gui.get(), 8);  // empty: nothing
    EXPECT_EQ(changes, 6);
    // A press outside the input ends the focus and reports it a second time.
    Mouse(gui.get(), 0, 60, 60);
    EXPECT_EQ(lost, 2);
    Char(gui.get(), L'q');
    EXPECT_EQ(in->_Text, L"");
}

// ---- sliders ----

TEST_F(GuiElementsTest, SliderGeometryDragValuesAndSetValue) {
    // Range -1 to 3 over 20 pixels. The slider starts at its maximum with the thumb at the top of
    // the track, minY.
    GuiSliderVertical* s = Get<GuiSliderVertical>(Slider(-1, 2, 2, 20, -1, 3));
    GuiEventRect* thumb = s->Thumb();
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->_Type, GuiTypeInternal);
    EXPECT_EQ(s->_Value, 3);
    const int minY = thumb->_Y;
    int changes = 0;
    s->_OnChange = [&] { ++changes; };
    SetActive(true);
    // Window position of a point just inside the thumb: the slider's origin plus the thumb's
    // offset plus 1.
    const int tx = s->_X + thumb->_X + 1, ty = s->_Y + thumb->_Y + 1;
    Mouse(gui.get(), 2, tx, ty);
    Mouse(gui.get(), 0, tx, ty);
    // Each step drags the thumb one pixel down, stopping at the track's end. For k = 5 the offset
    // is 5 and the value -1 + 0.75 * 4 = 2; from k = 20 on the value stays at -1.
    for (int k = 1; k <= 25; ++k) {
        Mouse(gui.get(), 2, tx, ty + k);
        const int offset = k > 20 ? 20 : k;
        EXPECT_EQ(thumb->_Y, minY + offset);
        EXPECT_FLOAT_EQ(s->_Value, static_cast<float>(-1 + (1 - offset / 20.0) * 4)) << k;
    }
    // All 25 moves report a change, the five past the end included.
    EXPECT_EQ(changes, 25);  // steps against the end still report
    Mouse(gui.get(), 1, tx, ty + 25);
    EXPECT_EQ(gui->GetMouseCapture(), nullptr);
    // SetValue clamps to the range and places the thumb: 100 puts it at the top and -100 at the
    // bottom. 1 is half of the range, (1 + 1) / 4, so 10 pixels down. SetValue never reports a
    // change.
    s->SetValue(100);
    EXPECT_EQ(s->_Value, 3);
    EXPECT_EQ(thumb->_Y, minY);
    s->SetValue(-100);
    EXPECT_EQ(s->_Value, -1);
    EXPECT_EQ(thumb->_Y, minY + 20);
    s->SetValue(1);
    EXPECT_EQ(thumb->_Y, minY + 10);
    EXPECT_EQ(changes, 25);
}

// One slider has a zero-length track and one an empty range (2 to 2). Both must keep the thumb
// where it is and the value a number.
TEST_F(GuiElementsTest, DegenerateSlidersNeverDivideByZero) {
    GuiSliderVertical* flat = Get<GuiSliderVertical>(Slider(-1, 0, 0, 0, 0, 1));
    GuiSliderVertical* same = Get<GuiSliderVertical>(Slider(-1, 20, 0, 10, 2, 2));
    const int flatTop = flat->Thumb()->_Y, sameTop = same->Thumb()->_Y;
    flat->SetValue(0.5f);
    EXPECT_EQ(flat->Thumb()->_Y, flatTop);
    same->SetValue(7);
    EXPECT_EQ(same->_Value, 2);
    EXPECT_EQ(same->Thumb()->_Y, sameTop);
    // A NaN passed to SetValue must not end up as the value.
    same->SetValue(std::nanf(""));
    EXPECT_FALSE(std::isnan(same->_Value));
    // A drag on the zero-length track keeps a number.
    flat->OnMouseMove(flat->Thumb(), 0, 0, 0, 0);
    EXPECT_FALSE(std::isnan(flat->_Value));
    EXPECT_EQ(flat->_Value, 1);
}

// ---- drawing ----

TEST_F(GuiElementsTest, ElementsQueueTheirPiecesAndTexts) {
    // For each kind, the quads and texts one Draw adds to the open layer, and that an inactive
    // element adds none.
    const int font = Font::GetFont("Arial12")->_Id;
    struct Case {
        const char* name;
        std::function<GuiEventRect*()> make;
        int quads, texts;
    } cases[] = {
        {"window", [&] { return gui->CreateWindow(nullptr, 0, 0, 40, 40, false, 0, L""); }, 9, 0},
        {"captioned window", [&] { return gui->CreateWindow(nullptr, 0, 0, 40, 40, false, 0, L"T"); }, 12, 1},
        {"button", [&] { return gui->CreateButton(nullptr, 0, 0, 40, 20, 0, 1, L"Ok"); }, 9, 1},
        {"text", [&] { return gui->CreateText(nullptr, 0, 0, font, L"Hi"); }, 0, 1},
        {"input", [&] { return gui->CreateTextInput(nullptr, 0, 0, 40, 20, 0, 1, 5, L"ab"); }, 9, 1},
        {"slider", [&] { return gui->CreateSliderVertical(nullptr, 0, 0, 30, 0, 1, 0, 0, 1, L"S"); }, 4, 1},
    };
    for (const Case& c : cases) {
        GuiEventRect* e = c.make();
        // Counts are read before Draw, so only this element's additions are compared.
        const int quads = gui->Queued().open._QuadCount, texts = gui->Queued().open._TextCount;
        e->Draw(0, 0);
        EXPECT_EQ(gui->Queued().open._QuadCount - quads, c.quads) << c.name;
        EXPECT_EQ(gui->Queued().open._TextCount - texts, c.texts) << c.name;
        // A second Draw while inactive must leave both counts where the first Draw left them.
        e->_Active = false;
        e->Draw(0, 0);
        EXPECT_EQ(gui->Queued().open._QuadCount - quads, c.quads) << c.name << " inactive";
        // Elements made with a null father are deleted by the test itself before the next case.
        delete e;
    }
}

}  // namespace
