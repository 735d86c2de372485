// The element base (hit test, forwarding, children, destruction) and the Gui's routing of
// mouse events and characters, its top-level list and "GuiSetActive" with its focus messages.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GuiFixture.h"
#include "core/messages/GuiMessages.h"
#include "renderer/RenderSlice.h"

namespace {

using renderer::GuiEventRect;

class GuiRoutingTest : public GuiTest {
protected:
    // A top-level probe linked as a factory links it.
    Probe* Top(const std::string& pName, int pX, int pY, int pW, int pH) {
        Probe* p = new Probe(gui.get(), nullptr, pName, &log);
        p->_X = pX;
        p->_Y = pY;
        p->_Width = pW;
        p->_Height = pH;
        gui->AddTopLevel(p);
        return p;
    }
    Probe* Child(Probe* pFather, const std::string& pName, int pX, int pY, int pW, int pH) {
        Probe* p = new Probe(gui.get(), pFather, pName, &log);
        p->_X = pX;
        p->_Y = pY;
        p->_Width = pW;
        p->_Height = pH;
        pFather->AddChild(p);
        return p;
    }
    std::string Order() {
        std::string out;
        for (GuiEventRect* e : gui->TopLevel())
            out += static_cast<Probe*>(e)->name;
        return out;
    }
    std::vector<std::string> log;
};

TEST_F(GuiRoutingTest, HitTestIsInclusiveOnEveryEdge) {
    Probe* p = Top("a", 10, 20, 30, 40);
    struct Case {
        int x, y;
        bool in;
    } cases[] = {{10, 20, true}, {40, 60, true}, {40, 20, true}, {10, 60, true}, {9, 20, false},
                 {41, 30, false}, {20, 19, false}, {20, 61, false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.in, p->GuiEventRect::OnMouseDown(nullptr, 0, c.x, c.y)) << c.x << "," << c.y;
    Probe* dot = Top("b", 5, 5, 0, 0);
    EXPECT_TRUE(dot->GuiEventRect::OnMouseMove(nullptr, 5, 5, 0, 0));
    EXPECT_FALSE(dot->GuiEventRect::OnMouseUp(nullptr, 0, 6, 5));
}

TEST_F(GuiRoutingTest, DefaultsForwardToEveryChildInItsOwnSpace) {
    Probe* w = Top("w", 100, 50, 200, 100);
    Probe* c1 = Child(w, "1", 10, 10, 50, 50);
    Probe* c2 = Child(w, "2", 0, 0, 100, 100);
    c1->answer = 1;  // taking it stops nobody behind
    Mouse(gui.get(), 0, 120, 70, 1);
    ASSERT_EQ(1u, c1->events.size());
    ASSERT_EQ(1u, c2->events.size());
    EXPECT_EQ(w, c1->events[0].sender);
    EXPECT_EQ(1, c1->events[0].a);  // button
    EXPECT_EQ(20, c1->events[0].b);
    EXPECT_EQ(20, c1->events[0].c);
    EXPECT_EQ(nullptr, w->events[0].sender);

    // Inactive: false, and no child hears of it; the children are not drawn either.
    w->_Active = false;
    EXPECT_FALSE(w->OnMouseDown(nullptr, 0, 120, 70));
    EXPECT_FALSE(w->OnMouseMove(nullptr, 120, 70, 1, 1));
    EXPECT_EQ(1u, c2->events.size());
}

TEST_F(GuiRoutingTest, DeletingAnElementDeletesItsSubtreeAndUnlinksIt) {
    Probe* w = Top("w", 0, 0, 10, 10);
    Probe* a = Child(w, "a", 0, 0, 1, 1);
    Child(a, "a1", 0, 0, 1, 1);
    Probe* b = Child(w, "b", 0, 0, 1, 1);
    Probe* c = Child(w, "c", 0, 0, 1, 1);
    const int id = a->_Id;
    EXPECT_EQ(a, GuiEventRect::Registry.Get(id));
    delete a;
    EXPECT_EQ((std::vector<std::string>{"a:gone", "a1:gone"}), log);  // its own part first, then the children
    EXPECT_EQ((std::vector<GuiEventRect*>{b, c}), w->_Children);
    EXPECT_EQ(nullptr, GuiEventRect::Registry.Get(id));
    // The most recently released id is handed out first.
    Probe* next = new Probe(gui.get(), nullptr, "n");
    EXPECT_EQ(id, next->_Id);
    delete next;  // never linked: unlinking finds nothing
    log.clear();
    delete w;
    EXPECT_EQ((std::vector<std::string>{"w:gone", "b:gone", "c:gone"}), log);
    EXPECT_TRUE(gui->TopLevel().empty());
}

TEST_F(GuiRoutingTest, APressBringsItsTakerToTheFront) {
    Probe* d = Top("d", 0, 0, 10, 10);
    Probe* c = Top("c", 0, 0, 10, 10);
    Probe* b = Top("b", 0, 0, 10, 10);
    Probe* a = Top("a", 0, 0, 10, 10);
    ASSERT_EQ("abcd", Order());
    a->answer = b->answer = 0;
    c->answer = d->answer = 1;
    Mouse(gui.get(), 0, 5, 5);
    EXPECT_EQ("cabd", Order());
    EXPECT_TRUE(d->events.empty());
    // Releases and moves never reorder; the front element taking a press changes nothing.
    Mouse(gui.get(), 1, 5, 5);
    Mouse(gui.get(), 2, 5, 5);
    EXPECT_EQ("cabd", Order());
    Mouse(gui.get(), 0, 5, 5);
    EXPECT_EQ("cabd", Order());
    // Nobody takes it: nothing changes.
    c->answer = d->answer = 0;
    Mouse(gui.get(), 0, 5, 5);
    EXPECT_EQ("cabd", Order());

    gui->BringToForeground(d);
    EXPECT_EQ("dcab", Order());
    Probe* child = Child(a, "x", 0, 0, 1, 1);
    ExpectNyException([&] { gui->BringToForeground(child); }, "GuiElement not in Top-Level",
                      "renderer::Gui::BringToForeground");
    EXPECT_EQ("dcab", Order());
}

TEST_F(GuiRoutingTest, CaptureAndHoverComeFirstAndGoWhenTheyDecline) {
    Probe* back = Top("back", 0, 0, 50, 50);
    Probe* front = Top("front", 0, 0, 50, 50);
    Probe* inner = Child(back, "inner", 10, 10, 5, 5);
    gui->SetMouseCapture(inner);
    inner->answer = 1;
    Mouse(gui.get(), 0, 30, 31);
    ASSERT_EQ(1u, inner->events.size());
    EXPECT_EQ(nullptr, inner->events[0].sender);
    EXPECT_EQ(30, inner->events[0].b);  // window coordinates, not converted
    EXPECT_TRUE(front->events.empty());
    EXPECT_EQ("frontback", Order());

    // Declining drops the capture; the same press goes the normal way.
    inner->answer = 0;
    front->answer = 0;
    back->_X = 10;
    Mouse(gui.get(), 1, 12, 12);
    EXPECT_EQ(nullptr, gui->GetMouseCapture());
    ASSERT_EQ(3u, inner->events.size());  // offered as capture, then reached through its window
    EXPECT_EQ(nullptr, inner->events[1].sender);
    EXPECT_EQ(back, inner->events[2].sender);
    EXPECT_EQ(2, inner->events[2].b);  // relative to the window's origin again
    EXPECT_EQ(1u, front->events.size());

    gui->SetMouseHover(front);
    front->answer = 1;
    Mouse(gui.get(), 2, 40, 40);
    EXPECT_EQ(2u, front->events.size());
    EXPECT_EQ("up", back->events.back().kind);  // the hover element took the move
    front->answer = 0;
    Mouse(gui.get(), 2, 41, 41);
    EXPECT_EQ(nullptr, gui->GetMouseHover());
    EXPECT_EQ("move", back->events.back().kind);  // reached through the list after the hover declined
}

TEST_F(GuiRoutingTest, MovesCarryDeltasFromTheGuisOwnLastPosition) {
    Probe* p = Top("p", 0, 0, 100, 100);
    Mouse(gui.get(), 2, 30, 40);
    Mouse(reinterpret_cast<void*>(1), 2, 90, 90);  // someone else's: ignored, position kept
    Mouse(gui.get(), 2, 35, 38);
    ASSERT_EQ(2u, p->events.size());
    EXPECT_EQ((std::vector<int>{30, 40, 30, 40}),
              (std::vector<int>{p->events[0].a, p->events[0].b, p->events[0].c, p->events[0].d}));
    EXPECT_EQ(5, p->events[1].c);
    EXPECT_EQ(-2, p->events[1].d);
    Mouse(gui.get(), 7, 1, 1);  // unknown kind
    EXPECT_EQ(2u, p->events.size());
}

TEST_F(GuiRoutingTest, CharactersGoToTheKeyboardFocusOnly) {
    Probe* p = Top("p", 0, 0, 10, 10);
    Char(gui.get(), L'a');  // no focus: nowhere
    EXPECT_TRUE(p->events.empty());
    gui->SetKeyboardFocus(p);
    Char(reinterpret_cast<void*>(1), L'b');
    Char(gui.get(), static_cast<wchar_t>(0xE4));
    ASSERT_EQ(1u, p->events.size());
    EXPECT_EQ(0xE4, p->events[0].a);
    // Deleting the focus element leaves the Gui without it.
    gui->SetMouseCapture(p);
    gui->SetMouseHover(p);
    delete p;
    EXPECT_EQ(nullptr, gui->GetKeyboardFocus());
    EXPECT_EQ(nullptr, gui->GetMouseCapture());
    EXPECT_EQ(nullptr, gui->GetMouseHover());
    Char(gui.get(), L'c');
    Mouse(gui.get(), 0, 1, 1);
}

TEST_F(GuiRoutingTest, APressThatDeletesItsOwnWindowTouchesNothingOfIt) {
    Top("back", 0, 0, 100, 100);
    Probe* window = Top("window", 0, 0, 100, 100);
    Probe* button = Child(window, "button", 10, 10, 20, 20);
    Top("front", 200, 200, 5, 5);  // not hit: the window is taken at index 1
    button->answer = 1;
    button->onDown = [&] { delete window; };
    Mouse(gui.get(), 0, 15, 15);
    EXPECT_EQ("frontback", Order());
    EXPECT_EQ((std::vector<std::string>{"front:down", "window:down", "button:down", "window:gone", "button:gone"}), log);
}

TEST_F(GuiRoutingTest, APressThatOpensAWindowLeavesTheNewWindowInFront) {
    Probe* window = Top("window", 0, 0, 100, 100);
    Probe* button = Child(window, "button", 10, 10, 20, 20);
    button->answer = 1;
    button->onDown = [&] { Top("new", 0, 0, 5, 5); };
    Mouse(gui.get(), 0, 15, 15);
    EXPECT_EQ("newwindow", Order());
    // From behind, the taker is found again and comes to the front.
    Top("front", 300, 300, 1, 1);
    button->onDown = [&] { Top("other", 0, 0, 5, 5); };
    Mouse(gui.get(), 0, 15, 15);
    EXPECT_EQ("windowotherfrontnew", Order());
}

TEST_F(GuiRoutingTest, SetActiveFollowsItsTable) {
    renderer::RenderSlice* slice = gl->GetRenderSlice(3);
    focus.clear();  // the Lua event handler's own acquire
    EXPECT_FALSE(slice->Active());
    EXPECT_TRUE(slice->PostProcessing());
    SetActive(false);  // inactive: no release, slice off
    EXPECT_TRUE(focus.empty());
    SetActive(true);
    ASSERT_EQ(1u, focus.size());
    EXPECT_EQ(0, focus[0].action);
    EXPECT_EQ(10, focus[0].mask);
    EXPECT_EQ(gui.get(), focus[0].owner);
    EXPECT_TRUE(slice->Active());
    EXPECT_TRUE(gui->_Active);
    slice->SetActive(false);
    SetActive(true);  // again: no second acquire, the slice is shown again
    EXPECT_EQ(1u, focus.size());
    EXPECT_TRUE(slice->Active());

    Probe* p = Top("p", 0, 0, 1, 1);
    SetActive(false);  // an active top-level element keeps everything as it is
    EXPECT_EQ(1u, focus.size());
    EXPECT_TRUE(slice->Active());
    EXPECT_TRUE(gui->_Active);
    p->_Active = false;
    SetActive(false);
    ASSERT_EQ(2u, focus.size());
    EXPECT_EQ(1, focus[1].action);
    EXPECT_EQ(gui.get(), focus[1].owner);
    EXPECT_FALSE(slice->Active());
    EXPECT_FALSE(gui->_Active);
}

TEST_F(GuiRoutingTest, BeforeGuiInitNoSliceIsTouched) {
    gui->Disconnect();  // only the fresh Gui answers from here on
    renderer::Gui fresh(gl.get());
    EXPECT_EQ(-1, fresh.GetRenderSliceNum());
    for (renderer::RenderSlice* s : gl->RenderSlices())
        s->SetActive(true);
    msgr::MsgGuiSetActive off;
    off._Active = false;
    fresh.DoGuiSetActive(off);
    fresh.Work(0);
    for (renderer::RenderSlice* s : gl->RenderSlices()) {
        EXPECT_TRUE(s->Active());
        EXPECT_EQ(0u, s->UsedGroups());
    }
    SetActive(true);
    EXPECT_TRUE(fresh._Active);
    fresh.Work(0);
    for (renderer::RenderSlice* s : gl->RenderSlices())
        EXPECT_EQ(0u, s->UsedGroups());
}

TEST_F(GuiRoutingTest, AGuiInitThatFailsPartWayLeavesNothingToDrawFrom) {
    std::remove("shader/gui.xml");
    auto* init = new msgr::MsgGuiInit;
    init->_RenderSlice = 3;
    ExpectNyException([&] { Send("GuiInit", init); }, "Couldn't open file 'shader/gui.xml'", "renderer::XmlShader::Load");
    Top("p", 0, 0, 5, 5);
    SetActive(true);
    gui->Work(0);
    EXPECT_EQ(0u, gl->GetRenderSlice(3)->UsedGroups());
    Frame();
}

TEST_F(GuiRoutingTest, TheGuiDeletesEveryTopLevelElementWithItsChildren) {
    for (int i = 0; i < 5; ++i) {
        Probe* w = Top("w" + std::to_string(i), 0, 0, 1, 1);
        Child(w, "c" + std::to_string(i), 0, 0, 1, 1);
    }
    gui.reset();
    EXPECT_EQ(10u, log.size());
    EXPECT_EQ("w4:gone", log[0]);  // the front first, then its children
    EXPECT_EQ("c4:gone", log[1]);
    EXPECT_EQ("w0:gone", log[8]);
}

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

// An element with nothing of its own: deleting many measures the tree's own work.
class Leaf : public GuiEventRect {
public:
    using GuiEventRect::GuiEventRect;
    void Draw(int, int) override {}
};

// Deleting an element costs in proportion to its children, at once or in the Gui's teardown:
// four times as many take about four times as long. The two sizes are compared with each other,
// in CPU time, the least of five rounds that take them in turn, so that a busy machine slows
// both alike; unlinking each child from the front of its father's list took sixteen times as
// long.
TEST_F(GuiRoutingTest, DeletingManyChildrenCostsInProportionToThem) {
    std::unique_ptr<renderer::Gui> other;
    GuiEventRect* father = nullptr;
    struct Case {
        const char* what;
        std::function<void()> destroy;
    } cases[] = {
        {"deleting their father", [&] { delete father; }},
        {"the Gui's teardown", [&] { other.reset(); }},
    };
    const int counts[2] = {10000, 40000};
    for (const Case& c : cases) {
        double least[2] = {1e9, 1e9};
        for (int round = 0; round < 5; ++round)
            for (int size = 0; size < 2; ++size) {
                other.reset(new renderer::Gui(gl.get()));
                father = new Leaf(other.get(), nullptr);
                other->AddTopLevel(father);
                for (int i = 0; i < counts[size]; ++i)
                    father->AddChild(new Leaf(other.get(), father));
                const double start = CpuSeconds();
                c.destroy();
                least[size] = std::min(least[size], CpuSeconds() - start);
                other.reset();
            }
        EXPECT_LT(least[1], 8 * least[0] + 0.005)
            << c.what << ": " << least[0] << " s for 10,000 children, " << least[1] << " s for 40,000";
    }
}

}  // namespace
