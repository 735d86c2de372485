// Positions and sizes at the ends of the int range, as scripts may give them through the
// `gui` library: every element is created, hit-tested, dragged and drawn without overflow,
// and what lies outside the window stays outside it.
#include <climits>
#include <string>
#include <vector>

#include "GuiFixture.h"
#include "gui/GuiModule.h"
#include "renderer/resources/Texture2D.h"
#include "renderer/resources/VertexBuffer.h"

namespace {

using namespace renderer;

class GuiGeometryTest : public GuiTest {
protected:
    // Runs pCode in the main Lua state: its first result as text, or "ERROR: <message>".
    std::string Lua(const std::string& pCode) {
        lua_State* L = engine->MainState();
        const int top = lua_gettop(L);
        std::string out;
        if (luaL_loadstring(L, pCode.c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0)
            out = std::string("ERROR: ") + (lua_tostring(L, -1) ? lua_tostring(L, -1) : "?");
        else
            out = lua_tostring(L, -1) ? lua_tostring(L, -1) : lua_typename(L, lua_type(L, -1));
        lua_settop(L, top);
        return out;
    }
    // The mouse over a grid of the window, pressing and releasing on the way.
    void Sweep() {
        for (int y = 0; y < Size; y += 7)
            for (int x = 0; x < Size; x += 7) {
                Mouse(gui.get(), 2, x, y);
                Mouse(gui.get(), 0, x, y);
                Mouse(gui.get(), 2, x + 3, y + 5);
                Mouse(gui.get(), 1, x + 3, y + 5);
            }
    }
    // Every pixel shows the scene: red on the left half, blue on the right.
    int SceneMisses() {
        int misses = 0;
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x)
                misses += Pixel(x, y) != (x < Size / 2 ? Red : Blue);
        return misses;
    }
    // Every vertex of the element buffer is a finite number.
    bool FiniteVertices() {
        for (float f : gui->GetDrawResources().elementBuffer->_Data)
            if (!(f == f) || f > 1e30f || f < -1e30f)
                return false;
        return true;
    }
};

struct HostileCase {
    const char* name;
    const char* lua;      // builds the elements; returns "ok"
    bool offWindow;       // nothing of it may reach the window's pixels
};

void PrintTo(const HostileCase& pCase, std::ostream* pOut) { *pOut << pCase.name; }

class HostileGeometry : public GuiGeometryTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileGeometry, IsDrawnAndHitWithoutOverflow) {
    MakeScene();
    ASSERT_EQ("ok", Lua(std::string("font = gui.GetFont('Arial12') ") + GetParam().lua + " return 'ok'"));
    SetActive(true);
    Sweep();
    for (int frame = 0; frame < 2; ++frame) {
        Frame();
        Sweep();
    }
    Frame();
    EXPECT_TRUE(FiniteVertices());
    if (GetParam().offWindow) {
        EXPECT_EQ(0, SceneMisses());
    }
}

// A caption and every kind of child, so that each element's drawing and hit test runs.
#define NY_CHILDREN(w)                                                                         \
    "gui.CreateButton(" w ", 5, 5, 30, 12, 0, 1, 'Ok') "                                       \
    "gui.CreateText(" w ", 5, 20, font, 'Text') "                                              \
    "gui.CreateTextInput(" w ", 5, 30, 30, 12, 0, 1, 10, 'abc') "                              \
    "gui.CreateSliderVertical(" w ", 40, 5, 20, 0, 1, 0, 0, 1, 'S') "                          \
    "gui.CreateWindow(" w ", 2147483647, -2147483648, 10, 10, false, 0, 'Kind') "

INSTANTIATE_TEST_SUITE_P(
    Gui, HostileGeometry,
    ::testing::Values(
        // Lengths that clamp to INT_MAX (2^31, 1e308 and inf as well) and to INT_MIN.
        HostileCase{"SliderLengthIntMax", "gui.CreateSliderVertical(-1, 0, 0, 2147483647, 0, 10, 0, 0, 1, '')", false},
        HostileCase{"SliderLength2Pow31", "gui.CreateSliderVertical(-1, 0, 0, 2^31, 0, 10, 0, 0, 1, 'S')", false},
        HostileCase{"SliderLength1e308", "s = gui.CreateSliderVertical(-1, 0, 0, 1e308, 0, 10, 0, 0, 1, '') "
                                         "gui.SliderVerticalSetValue(s, 0)", false},
        HostileCase{"SliderLengthInf", "s = gui.CreateSliderVertical(-1, 0, 0, math.huge, 0, 10, 0, 0, 1, '') "
                                       "gui.SliderVerticalSetValue(s, 5)", false},
        HostileCase{"SliderLengthIntMin", "gui.CreateSliderVertical(-1, 0, 0, -2147483648, 0, 10, 0, 0, 1, 'S')",
                    false},
        HostileCase{"SliderLengthMinusInf", "s = gui.CreateSliderVertical(-1, 0, 0, -math.huge, 0, 10, 0, 0, 1, '') "
                                            "gui.SliderVerticalSetValue(s, 0)", false},
        HostileCase{"SliderNarrowedThenSet", "s = gui.CreateSliderVertical(-1, 0, 0, 20, 0, 10, 0, 0, 1, '') "
                                             "gui.ElementSetRect(s, 0, 0, -2147483648, 10) "
                                             "gui.SliderVerticalSetValue(s, 5)", false},
        // Windows beyond the right and bottom edges, with children further out.
        HostileCase{"WindowAtIntMax", "w = gui.CreateWindow(-1, 2147483647, 2147483647, 100, 50, false, 0, 'Fern') "
                                      NY_CHILDREN("w"), true},
        HostileCase{"WindowMovedFarRight", "w = gui.CreateWindow(-1, 10, 10, 100, 50, false, 0, 'Fern') "
                                           NY_CHILDREN("w") "gui.ElementSetPosition(w, 2147483600, 10)", true},
        HostileCase{"WindowWithoutCaptionMovedFarDown",
                    "w = gui.CreateWindow(-1, 10, 10, 100, 50, false, 0, '') "
                    NY_CHILDREN("w") "gui.ElementSetPosition(w, 10, 2147483600)", true},
        HostileCase{"ChildrenBeyondAFarWindow",
                    "w = gui.CreateWindow(-1, 2147483000, 2147483000, 100, 50, false, 0, 'Fern') "
                    "v = gui.CreateWindow(w, 2147483000, 2147483000, 100, 50, false, 0, 'Weiter') "
                    NY_CHILDREN("v"), true},
        HostileCase{"WindowAtIntMinWithIntMaxSize",
                    "w = gui.CreateWindow(-1, -2147483648, -2147483648, 2147483647, 2147483647, false, 0, 'Fern') "
                    NY_CHILDREN("w"), true},
        // Sizes at both ends over the window.
        HostileCase{"WindowSizeIntMax", "w = gui.CreateWindow(-1, 10, 10, 2147483647, 2147483647, false, 0, 'Gross') "
                                        NY_CHILDREN("w"), false},
        HostileCase{"WindowSizeIntMin", "w = gui.CreateWindow(-1, 10, 10, -2147483648, -2147483648, false, 0, 'Neg') "
                                        NY_CHILDREN("w"), false},
        HostileCase{"ChildRectsAtTheEnds",
                    "w = gui.CreateWindow(-1, 2, 2, 60, 60, false, 0, 'W') "
                    "b = gui.CreateButton(w, 5, 5, 30, 12, 0, 1, 'Ok') "
                    "gui.ElementSetRect(b, 2147483647, 2147483647, 2147483647, 2147483647) "
                    "t = gui.CreateTextInput(w, 5, 30, 30, 12, 0, 1, 10, 'abc') "
                    "gui.ElementSetRect(t, -2147483648, -2147483648, -2147483648, -2147483648) "
                    "c = gui.CreateButton(w, 5, 5, 30, 12, 0, 1, 'Ok') "
                    "gui.ElementSetRect(c, 5, 5, -2147483648, 2147483647) "
                    "x = gui.CreateText(w, 2147483647, 2147483647, font, 'Text') "
                    "s = gui.CreateSliderVertical(w, 40, 5, 20, 0, 1, 0, 0, 1, 'S') "
                    "gui.ElementSetRect(s, 2147483647, 5, 2147483647, 2147483647)", false}),
    [](const ::testing::TestParamInfo<HostileCase>& pInfo) { return std::string(pInfo.param.name); });

#undef NY_CHILDREN

// The hit test counts both edges in, also where the far edge lies beyond the int range.
TEST_F(GuiGeometryTest, HitTestReachesEdgesBeyondTheIntRange) {
    const int window = std::stoi(Lua("return gui.CreateWindow(-1, 10, 20, 2147483647, 2147483647, false, 0, '')"));
    GuiEventRect* w = GuiEventRect::Registry.Get(window);
    ASSERT_NE(nullptr, w);
    EXPECT_TRUE(w->Contains(10, 20));
    EXPECT_TRUE(w->Contains(INT_MAX, INT_MAX));
    EXPECT_TRUE(w->Contains(30, 40));
    EXPECT_FALSE(w->Contains(9, 40));
    EXPECT_FALSE(w->Contains(30, 19));
    w->_X = w->_Y = INT_MAX;
    w->_Width = w->_Height = 1;
    EXPECT_TRUE(w->Contains(INT_MAX, INT_MAX));
    EXPECT_FALSE(w->Contains(INT_MAX - 1, INT_MAX));
}

// A window being dragged that a script moves to the far corner meanwhile: the next move
// keeps it inside the program window, as any drag does.
TEST_F(GuiGeometryTest, DraggingAWindowThatAScriptMovedFarAway) {
    int W = 0, H = 0;
    ASSERT_TRUE(gui->GetWindowSize(&W, &H));
    ASSERT_EQ("ok", Lua("w = gui.CreateWindow(-1, 0, 0, 30, 30, false, 0, 'Zieh') return 'ok'"));
    SetActive(true);
    Mouse(gui.get(), 2, 10, 5);
    Mouse(gui.get(), 0, 10, 5);  // on the caption bar
    for (const char* place : {"2147483647, 2147483647", "-2147483648, -2147483648"}) {
        ASSERT_EQ("ok", Lua(std::string("gui.ElementSetPosition(w, ") + place + ") return 'ok'"));
        Mouse(gui.get(), 2, 60, 60);
        Mouse(gui.get(), 2, 10, 5);
    }
    EXPECT_EQ("0 0", Lua("return gui.ElementGetX(w) .. ' ' .. gui.ElementGetY(w)"));
    // A negative size lets the window go as far as the int range reaches.
    ASSERT_EQ("ok", Lua("gui.ElementSetRect(w, 2147483647, 2147483647, -2147483648, -2147483648) return 'ok'"));
    Mouse(gui.get(), 2, 60, 60);
    Mouse(gui.get(), 1, 60, 60);
    EXPECT_EQ("2147483647 2147483647", Lua("return gui.ElementGetX(w) .. ' ' .. gui.ElementGetY(w)"));
    ASSERT_EQ("ok", Lua("gui.ElementSetRect(w, 0, 0, 30, 30) return 'ok'"));
    Mouse(gui.get(), 2, 10, 5);
    Mouse(gui.get(), 0, 10, 5);
    ASSERT_EQ("ok", Lua("gui.ElementSetPosition(w, 2147483647, 2147483647) return 'ok'"));
    Mouse(gui.get(), 2, 20, 15);
    Mouse(gui.get(), 1, 20, 15);
    // Kept inside: no further than the program window's size less the window's own.
    EXPECT_EQ(std::to_string(W - 30) + " " + std::to_string(H - 30),
              Lua("return gui.ElementGetX(w) .. ' ' .. gui.ElementGetY(w)"));
}

// A slider's thumb dragged at the far end of a track of INT_MAX pixels.
TEST_F(GuiGeometryTest, ThumbOfAnEndlessTrackIsDraggedWithoutOverflow) {
    const int id = std::stoi(Lua("return gui.CreateSliderVertical(-1, 0, 0, 2147483647, 0, 10, 0, 0, 1, '')"));
    auto* slider = static_cast<GuiSliderVertical*>(GuiEventRect::Registry.Get(id));
    ASSERT_NE(nullptr, slider);
    auto* thumb = static_cast<GuiSliderVerticalChild*>(slider->Thumb());
    ASSERT_NE(nullptr, thumb);
    EXPECT_GE(slider->_Height, slider->_Length);
    EXPECT_GE(thumb->_MaxY, thumb->_MinY);
    SetActive(true);
    const int x = thumb->_X + 1, y = thumb->_Y + 1;
    Mouse(gui.get(), 2, x, y);
    Mouse(gui.get(), 0, x, y);
    ASSERT_TRUE(thumb->_Dragging);
    thumb->_Y = thumb->_MaxY - 1;  // dragged nearly all the way down
    Mouse(gui.get(), 2, x, y + 1000);
    EXPECT_EQ(thumb->_MaxY, thumb->_Y);
    Mouse(gui.get(), 1, x, y + 1000);
    EXPECT_NEAR(0.0f, slider->_Value, 1e-6f);
}

// The texture debugger's parts, which scripts reach through their ids: a select list and a
// texture viewer in windows far out.
TEST_F(GuiGeometryTest, ListsAndViewersFarOutDrawNothingInTheWindow) {
    MakeScene();
    GuiWindow* window = gui->CreateWindow(nullptr, 2, 2, 60, 60, false, 0, L"Liste");
    GuiSelectSetup setup = {0, 1, 2, 3, 3, 4, 5, 6, 4, 5, 1, 3, 50};
    GuiSelect* list = gui->CreateSelect(window, 2, 2, &setup);
    list->AddItem(L"eins");
    list->AddItem(L"zwei");
    Texture2D texture("Far", gl.get());
    texture.CreateEmpty(4, 4, GL_RGBA8, 0);
    GuiTextureViewer* viewer = gui->CreateTextureViewer(window, 2, 30, 20, 20, &texture);
    const std::string far = ", 2147483647, 2147483647) ";
    ASSERT_EQ("ok", Lua("gui.ElementSetPosition(" + std::to_string(list->_Id) + far + "gui.ElementSetPosition(" +
                        std::to_string(viewer->_Id) + far + "return 'ok'"));
    window->_X = window->_Y = 100;
    SetActive(true);
    Frame();
    Sweep();
    Frame();
    EXPECT_TRUE(FiniteVertices());
    EXPECT_EQ(0, SceneMisses());
}

}  // namespace
