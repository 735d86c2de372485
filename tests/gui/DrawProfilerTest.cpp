// The profiler overlay over a real renderer with the GUI's font: what it adds to its slice
// for each combination of its two switches, the table's texts and places, a profiler that
// has measured nothing yet (no division by zero), and the counter's pixels.
#include "GuiFixture.h"

#include <cstring>
#include <limits>

#include "core/messages/ConsoleMessages.h"
#include "core/tasks/Profiler.h"
#include "devtools/DrawProfiler.h"
#include "renderer/RenderCall.h"
#include "renderer/RenderGroup.h"
#include "renderer/RenderSlice.h"
#include "renderer/resources/VertexBuffer.h"

namespace {

class Idle : public tsk::Task {
public:
    explicit Idle(const char* pName) { _Name = pName; }
    void Work(uint32_t) override {}
};

struct Call {
    int count;  // vertices
    bool state;
    std::vector<std::array<float, 4>> overrides;
};

}  // namespace

class DrawProfilerTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (HasFatalFailure())
            return;
        profiler.reset(new tsk::Profiler);
        overlay.reset(new renderer::DrawProfiler(profiler.get(), gl.get()));
        auto* init = new msgr::MsgInitDrawProfiler;
        init->_RenderSlice = 5;
        Send("InitDrawProfiler", init);
        font = renderer::Font::GetFont("Arial12");
    }
    void TearDown() override {
        overlay.reset();
        profiler.reset();
        GuiTest::TearDown();
    }
    void Set(const char* pName, bool pShow) {
        if (std::string(pName) == "SetDrawFps") {
            auto* m = new msgr::MsgSetDrawFps;
            m->_Show = pShow;
            Send(pName, m);
        } else {
            auto* m = new msgr::MsgSetDrawProfiler;
            m->_Show = pShow;
            Send(pName, m);
        }
    }
    // Runs the overlay once and lists the calls of its group; the slice is reset afterwards.
    std::vector<Call> Run(unsigned* pGroups = nullptr) {
        renderer::RenderSlice* slice = gl->GetRenderSlice(5);
        gl->ClearUploadQueue();
        overlay->Work(0);
        if (pGroups)
            *pGroups = slice->UsedGroups();
        std::vector<Call> calls;
        if (slice->UsedGroups() > 0) {
            renderer::RenderGroup* group = slice->Group(0);
            EXPECT_EQ(nullptr, group->Target());
            for (unsigned i = 0; i < group->UsedCalls(); ++i) {
                renderer::RenderCall* c = group->Call(i);
                Call call{c->rangeCount, c->stateObject == &overlay->_StateObject, {}};
                for (const auto& o : c->overrides) {
                    std::array<float, 4> v;
                    std::memcpy(v.data(), o.value, sizeof(v));  // the values' bits
                    call.overrides.push_back(v);
                }
                calls.push_back(call);
            }
        }
        slice->Reset();
        return calls;
    }
    // Vertices that the font prints for pText.
    int Vertices(const char* pText) {
        renderer::VertexBuffer scratch({{renderer::VertexBuffer::position, 2}, {renderer::VertexBuffer::texcoord0, 2}},
                                       GL_QUADS, GL_UNSIGNED_SHORT, true);
        std::wstring text(pText, pText + std::strlen(pText));
        return 4 * font->Print(&scratch, text.c_str());
    }
    std::unique_ptr<tsk::Profiler> profiler;
    std::unique_ptr<renderer::DrawProfiler> overlay;
    renderer::Font* font = nullptr;
};

TEST_F(DrawProfilerTest, NothingWhileBothSwitchesAreOff) {
    unsigned groups = 99;
    EXPECT_TRUE(Run(&groups).empty());
    EXPECT_EQ(0u, groups);
    EXPECT_TRUE(gl->QueuedUploads().empty());
    Set("SetDrawFps", true);
    Set("SetDrawFps", false);
    Run(&groups);
    EXPECT_EQ(0u, groups);
}

TEST_F(DrawProfilerTest, TheCounterIsOneRedCallAtTheTopRight) {
    Set("SetDrawFps", true);
    profiler->_Fps = 59.94f;
    const std::vector<Call> calls = Run();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(Vertices("FPS: 59.9"), calls[0].count);
    EXPECT_TRUE(calls[0].state);
    ASSERT_EQ(2u, calls[0].overrides.size());
    EXPECT_EQ((std::array<float, 4>{Size - 80.0f, 5, 0, 0}), calls[0].overrides[0]);
    EXPECT_EQ((std::array<float, 4>{1, 0, 0, 1}), calls[0].overrides[1]);
    EXPECT_EQ(1u, gl->QueuedUploads().size());

    // An endless rate (a frame time of 0) prints as 0.
    profiler->_Fps = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Vertices("FPS: 0.0"), Run()[0].count);
}

// Before the profiler has run there are no rows and no summed time: the three closing rows
// still show, centred for three rows, with shares of 0 rather than a division by zero.
TEST_F(DrawProfilerTest, AnEmptyProfilerShowsTheClosingRowsWithoutDividing) {
    Set("SetDrawProfiler", true);
    const std::vector<Call> calls = Run();
    ASSERT_EQ(4u, calls.size());
    const float h = static_cast<float>(font->_LineHeight) * 1.5f;
    const float top = (static_cast<float>(Size) - 3 * h) * 0.5f;
    const struct {
        const char* text;
        float x, y;
    } rows[] = {{"Total", 5, top}, {"0.000 %", 195, top}, {"Paralell Computed: 0.000 %", 5, top + h},
                {"Frametime: 0.0000 ms", 5, top + 2 * h}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(rows[i].text);
        EXPECT_EQ(Vertices(rows[i].text), calls[i].count);
        EXPECT_FALSE(calls[i].state);
        ASSERT_EQ(1u, calls[i].overrides.size());
        EXPECT_FLOAT_EQ(rows[i].x, calls[i].overrides[0][0]);
        EXPECT_FLOAT_EQ(rows[i].y, calls[i].overrides[0][1]);
    }
}

TEST_F(DrawProfilerTest, OneRowPerTaskWithTimeAndShare) {
    Idle a("Renderer"), b("Gui");
    profiler->_Dependencies = {&a, &b};
    a.SetTime(3.0);
    b.SetTime(1.0);
    profiler->Work(0);
    profiler->_FrameTime = 5.0;  // the summed 4 ms ran one after the other, with 1 ms besides
    Set("SetDrawProfiler", true);
    Set("SetDrawFps", true);
    const std::vector<Call> calls = Run();
    ASSERT_EQ(3u * 2 + 4 + 1, calls.size());
    const float h = static_cast<float>(font->_LineHeight) * 1.5f;
    const float top = (static_cast<float>(Size) - 5 * h) * 0.5f;
    const struct {
        const char* text;
        float x, y;
        bool state;
    } texts[] = {{"Renderer", 5, top, true},
                 {"3.0000 ms", 125, top, false},
                 {"75.00 %", 195, top, false},
                 {"Gui", 5, top + h, false},
                 {"1.0000 ms", 125, top + h, false},
                 {"25.00 %", 195, top + h, false},
                 {"Total", 5, top + 2 * h, false},
                 {"100.000 %", 195, top + 2 * h, false},
                 {"Paralell Computed: -25.000 %", 5, top + 3 * h, false},
                 {"Frametime: 5.0000 ms", 5, top + 4 * h, false}};
    for (size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(texts[i].text);
        EXPECT_EQ(Vertices(texts[i].text), calls[i].count);
        EXPECT_EQ(texts[i].state, calls[i].state);
        EXPECT_FLOAT_EQ(texts[i].x, calls[i].overrides[0][0]);
        EXPECT_FLOAT_EQ(texts[i].y, calls[i].overrides[0][1]);
    }
    EXPECT_TRUE(calls[10].state);
}

// A task that leaves the profiler's dependencies after its last run (as tsk.Delete takes a
// script task out) and is destroyed: the overlay draws the last run's rows, copies that
// reach no task, and the row is gone once the profiler has run again.
TEST_F(DrawProfilerTest, ADeletedTaskIsNeverReadAndLeavesTheTable) {
    std::unique_ptr<Idle> kept(new Idle("Renderer")), doomed(new Idle("Doomed"));
    profiler->_Dependencies = {kept.get(), doomed.get()};
    profiler->Work(0);
    profiler->_Dependencies.pop_back();
    doomed.reset();
    Set("SetDrawProfiler", true);
    std::vector<Call> calls = Run();
    ASSERT_EQ(2u * 3 + 4, calls.size());
    EXPECT_EQ(Vertices("Doomed"), calls[3].count);

    profiler->Work(0);
    calls = Run();
    ASSERT_EQ(1u * 3 + 4, calls.size());
    EXPECT_EQ(Vertices("Renderer"), calls[0].count);
    EXPECT_EQ(Vertices("Total"), calls[3].count);
}

TEST_F(DrawProfilerTest, TheCounterReachesTheWindowInRed) {
    MakeScene();
    // A black picture: the scene's slice would leave red and blue.
    scene = nullptr;
    Set("SetDrawFps", true);
    profiler->_Fps = 88.8f;
    overlay->Work(0);
    gl->Work(0);
    int red = 0, other = 0;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            const Rgba p = Pixel(x, y);
            const bool lit = p[0] > 0 || p[1] > 0 || p[2] > 0;
            const bool inside = x >= Size - 80 && y >= 5 && y < 5 + font->_LineHeight;
            if (lit && inside && p[0] > 0 && p[1] == 0 && p[2] == 0)
                ++red;
            else if (lit)
                ++other;
        }
    EXPECT_GT(red, 10);
    EXPECT_EQ(0, other);
}

TEST_F(DrawProfilerTest, AnInvalidSliceIsRefused) {
    auto* init = new msgr::MsgInitDrawProfiler;
    init->_RenderSlice = 6;
    ExpectNyException([&]() { Send("InitDrawProfiler", init); }, "_RenderSliceNum is invalid",
                      "renderer::DrawProfiler::DoInitDrawProfiler");
    EXPECT_EQ(5, overlay->_RenderSliceNum);
}
