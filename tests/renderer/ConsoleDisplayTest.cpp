// The console display on a real renderer: what "InitConsoleRenderer" builds, and the render
// calls one frame of the open console puts into its slice (band, text rows bottom-up,
// wrapped lines, the input line).
#include <cstring>
#include <memory>

#include "RendererFixture.h"
#include "core/messages/ConsoleMessages.h"
#include "core/tasks/TaskManager.h"
#include "devtools/Console.h"
#include "support/TimeLimit.h"

namespace {

class ConsoleDisplayTest : public RendererTest {
protected:
    std::unique_ptr<renderer::Console> console;
    float pitch = 0;

    void SetUp() override {
        RendererTest::SetUp();
        if (HasFatalFailure())
            return;
        console.reset(new renderer::Console(gl.get()));
        try {
            SendNull("InitConsoleRenderer");
            auto* slice = new msgr::MsgConsoleSetRenderSliceNum;
            slice->_RenderSlice = 4;
            Send("ConsoleSetRenderSliceNum", slice);
            auto* on = new msgr::MsgConsoleSetEnabled;
            on->_Enabled = true;
            Send("ConsoleSetEnabled", on);
        } catch (const NyException& e) {
            FAIL() << e._Message << " in " << e._Where;
        }
        pitch = 1.5f * static_cast<float>(renderer::Font::GetFont("Arial12")->_LineHeight);
    }
    void TearDown() override {
        console.reset();
        RendererTest::TearDown();
    }
    void Add(const std::wstring& pText) {
        auto* add = new msgr::MsgAddConsoleLine;
        add->_Line = &pText;
        Send("AddConsoleLine", add);
    }
    // The window width the display wraps to (the global only: the window stays small).
    void SetWidth(float pWidth) { *GlobalFloats("WindowWidthF") = pWidth; }
    renderer::RenderGroup* Drawn() {
        renderer::RenderSlice* s = gl->GetRenderSlice(4);
        return s->UsedGroups() == 1 ? s->Group(0) : nullptr;
    }
    // The Pos2D y of a text call.
    static float Y(const renderer::RenderCall* pCall) {
        float y;
        std::memcpy(&y, &pCall->overrides.at(0).value[1], sizeof(float));
        return y;
    }
    float RowY(int pRow) const { return 5.0f + static_cast<float>(9 - pRow) * pitch; }
};

}  // namespace

TEST_F(ConsoleDisplayTest, InitCreatesTheBlurStrengthAndLoadsTheConsoleShader) {
    EXPECT_EQ(7.0f, *GlobalFloats("GuiBlurStrength"));
    EXPECT_NO_THROW(gl->GetShaderConstant("GuiBlurStrength"));
    ASSERT_NE(nullptr, console->_XmlShader);
    EXPECT_EQ(console->_XmlShader->_Shader, renderer::Shader::GetShader("Console Shader"));
    EXPECT_TRUE(gl->GetRenderSlice(4)->Active());
    EXPECT_TRUE(gl->GetRenderSlice(4)->PostProcessing());
}

TEST_F(ConsoleDisplayTest, RowsRiseFromTheNewestLineAboveTheInputLine) {
    SetWidth(640);
    Add(L"eins\nzwei");
    const std::wstring input = L"x|";
    auto* line = new msgr::MsgSetConsoleInputLine;
    line->_Line = &input;
    Send("SetConsoleInputLine", line);
    console->Work(0);
    renderer::RenderGroup* g = Drawn();
    ASSERT_NE(nullptr, g);
    // No main render target: no scene copy, the band alone, then "zwei", "eins", the input.
    ASSERT_EQ(4u, g->UsedCalls());
    renderer::RenderCall* band = g->Call(0);
    EXPECT_EQ(console->_XmlShader->_Shader, band->shader);
    EXPECT_EQ(0, band->rangeFirst);
    EXPECT_EQ(4, band->rangeCount);
    EXPECT_EQ(RowY(0), Y(g->Call(1)));
    EXPECT_EQ(4, g->Call(1)->rangeFirst);
    EXPECT_EQ(16, g->Call(1)->rangeCount);  // four glyphs
    EXPECT_EQ(&console->_TextState, g->Call(1)->stateObject);
    EXPECT_EQ(RowY(1), Y(g->Call(2)));
    EXPECT_EQ(20, g->Call(2)->rangeFirst);
    EXPECT_EQ(5.0f + 10 * pitch, Y(g->Call(3)));
    EXPECT_EQ(8, g->Call(3)->rangeCount);
    EXPECT_EQ(renderer::Shader::GetShader("Font Shader"), g->Call(3)->shader);
    // The band covers eleven rows and five pixels, full width.
    const std::vector<float>& v = console->_VertexBuffer->_Data;
    EXPECT_EQ(640.0f, v[8]);
    EXPECT_EQ(11 * pitch + 5, v[9]);
    gl->GetRenderSlice(4)->Reset();

    // Scrolled back by one line, "eins" is the lowest row.
    SendNull("ConsoleScrollUp");
    console->Work(0);
    ASSERT_EQ(3u, Drawn()->UsedCalls());
    EXPECT_EQ(RowY(0), Y(Drawn()->Call(1)));
    EXPECT_EQ(16, Drawn()->Call(1)->rangeCount);
}

TEST_F(ConsoleDisplayTest, AWrappedLineAtTheTopKeepsItsLastSegments) {
    SetWidth(100);
    const std::wstring longLine = L"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll";
    renderer::Font* font = renderer::Font::GetFont("Arial12");
    std::wstring wrapped = longLine;
    const int segments = renderer::Console::WrapLine(
        wrapped, 90, [font](int pMax, const wchar_t* pText) { return font->GetTextSize(pMax, pText); });
    ASSERT_GE(segments, 3);
    Add(longLine);
    for (int i = 0; i < 8; ++i)
        Add(L"i");
    console->Work(0);
    renderer::RenderGroup* g = Drawn();
    ASSERT_NE(nullptr, g);
    // The band, eight rows of "i", two segments of the long line (the input line is empty).
    ASSERT_EQ(11u, g->UsedCalls());
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(RowY(row), Y(g->Call(1 + row)));
    // The segments come last first from the top: the second-to-last on row 9, the last on
    // row 8; the cut first segment took the text state with it.
    EXPECT_EQ(RowY(9), Y(g->Call(9)));
    EXPECT_EQ(RowY(8), Y(g->Call(10)));
    EXPECT_EQ(nullptr, g->Call(9)->stateObject);
    std::wstring rest = wrapped, piece;
    for (int k = 0; k < segments; ++k)
        renderer::Console::SplitLine(rest, piece);
    EXPECT_EQ(4 * static_cast<int>(piece.size()), g->Call(10)->rangeCount);
}

// A line of a million characters is wrapped and its last ten segments drawn within a frame's
// work: measuring, wrapping and cutting it into rows each look at a character about once.
TEST_F(ConsoleDisplayTest, ALineOfMegabytesIsWrappedAndDrawnInSeconds) {
    SetWidth(640);
    std::wstring longLine;
    for (int i = 0; i < 200000; ++i)
        longLine += L"wort ";
    Add(longLine);
    const auto drawn = [&] {
        console->Work(0);
        renderer::Font* font = renderer::Font::GetFont("Arial12");
        std::wstring wrapped = longLine;
        renderer::Console::WrapLine(wrapped, 630, [font](int pMax, const wchar_t* pText) {
            return font->GetTextSize(pMax, pText);
        });
        // The last two segments' lengths.
        const size_t lastFeed = wrapped.rfind(L'\n');
        const size_t feedBefore = wrapped.rfind(L'\n', lastFeed - 1);
        const int last = static_cast<int>(wrapped.size() - lastFeed - 1);
        const int beforeLast = static_cast<int>(lastFeed - feedBefore - 1);
        renderer::RenderGroup* g = Drawn();
        ASSERT_NE(nullptr, g);
        // The band and the ten rows, the last segment lowest; the input line is empty.
        ASSERT_EQ(11u, g->UsedCalls());
        EXPECT_EQ(RowY(0), Y(g->Call(10)));
        EXPECT_EQ(4 * last, g->Call(10)->rangeCount);
        EXPECT_EQ(4 * beforeLast, g->Call(9)->rangeCount);
        EXPECT_EQ(RowY(9), Y(g->Call(1)));
    };
    EXPECT_TRUE(test::FinishesWithin(test::TextSeconds, drawn));
}

TEST_F(ConsoleDisplayTest, AWindowTooNarrowDrawsTheLineUnwrapped) {
    SetWidth(3);
    Add(L"abc");
    ASSERT_NO_THROW(console->Work(0));
    ASSERT_EQ(2u, Drawn()->UsedCalls());  // band and line; the input line is empty
    EXPECT_EQ(12, Drawn()->Call(1)->rangeCount);
}

TEST_F(ConsoleDisplayTest, AFrameDrawsIntoTheWindowAndAnInvalidSliceIsReported) {
    renderer::Shader* flat = MakeColorShader("Flat", "TextureColor0");
    SetGlobalVec4("TextureColor0", 0, 0, 1, 1);
    AddQuadCall(AddGroup(0), flat);
    Add(L"Hallo");
    console->Work(0);
    // Without a main render target the band darkens the picture in place (it covers this
    // small window); the scene shows without the console.
    Frame();
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(Black, Pixel(16, 2));
    auto* off = new msgr::MsgConsoleSetEnabled;
    off->_Enabled = false;
    Send("ConsoleSetEnabled", off);
    EXPECT_FALSE(console->_Active);
    AddQuadCall(AddGroup(0), flat);
    Frame();
    EXPECT_EQ(Blue, Pixel(16, 2));
    console->_RenderSliceNum = 17;
    ExpectNyException([&] { console->Work(0); }, "_RenderSliceNum is invalid", "renderer::DrawConsole::Work");
}

// A script switches the renderer task off while the console is open: every frame the display
// still takes a group from its slice and queues its buffer, yet the frames leave the slice's
// pool and the upload queue as large as one frame makes them. Switched on again, the renderer
// draws that frame's band alone and uploads what was queued.
TEST_F(ConsoleDisplayTest, FramesWithoutTheRendererKeepItsPoolAndUploadQueueFlat) {
    tsk::TaskManager manager(1, messager.get());
    manager.AddTask(console.get());
    manager.AddTask(gl.get());
    manager.AddDependency(gl.get(), console.get());
    gl->_Active = false;
    renderer::RenderSlice* slice = gl->GetRenderSlice(4);
    const auto pooled = [slice] {
        unsigned groups = 0;
        while (slice->Group(groups))
            ++groups;
        return groups;
    };
    const auto frames = [&manager](int pCount) {
        for (int i = 0; i < pCount; ++i)
            manager.RunFrame();
    };
    Add(L"Hallo");
    frames(10);
    const unsigned groups = pooled();
    const size_t queued = gl->QueuedUploads().size();
    frames(200);
    EXPECT_EQ(groups, pooled());
    EXPECT_EQ(queued, gl->QueuedUploads().size());

    gl->_Active = true;
    frames(1);
    EXPECT_EQ(1u, slice->LastReset().groups);
    EXPECT_TRUE(gl->QueuedUploads().empty());
    EXPECT_EQ(console->_VertexBuffer->_Data.size() / 4, static_cast<size_t>(console->_VertexBuffer->_VertexCount));
    manager.DetachTask(gl.get());
    manager.DetachTask(console.get());
}
