// Real clicks through the X server: the input task reads them with OIS and names the owner
// of the mouse focus; the Gui routes them to its elements only while it holds that focus.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "GuiFixture.h"
#include "core/messages/WindowMessages.h"
#include "input/InputTask.h"

namespace {

std::string Output(const std::string& pCommand) {
    std::string out;
    if (FILE* p = popen(pCommand.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof(buffer), p))
            out += buffer;
        pclose(p);
    }
    return out;
}

class GuiInputTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (HasFatalFailure())
            return;
        // The test window, found by its title; the last one listed is the newest.
        std::string ids = Output("xdotool search --name '^engine test$' 2>/dev/null");
        ASSERT_FALSE(ids.empty()) << "no test window";
        ids.pop_back();
        hwnd = std::stoul(ids.substr(ids.find_last_of('\n') + 1));
        connections.emplace_back(messager->GetSignal("GetHwnd")->connect([this](msgr::MessagePtr* p) {
            *static_cast<msgr::MsgGetHwnd*>(p->get())->_Hwnd = hwnd;
        }));
        connections.emplace_back(messager->GetSignal("Mouse")->connect([this](msgr::MessagePtr* p) {
            mouse.push_back(static_cast<msgr::MsgMouse*>(p->get())->_Kind);
        }));
        input.reset(new input::InputTask(messager.get(), Size, Size));
        ASSERT_EQ(0, std::system(("xdotool windowfocus --sync " + std::to_string(hwnd)).c_str()));
    }
    void TearDown() override {
        input.reset();
        GuiTest::TearDown();
    }
    // Runs xdotool, then lets the input task capture until it has sent the mouse messages of
    // these kinds (0 pressed, 1 released, 2 moved), whenever the X server hands the events on.
    void Xdotool(const std::string& pArgs, const std::vector<int>& pKinds) {
        ASSERT_EQ(0, std::system(("xdotool " + pArgs).c_str()));
        const size_t from = mouse.size();
        auto sent = [&] {
            for (int kind : pKinds)
                if (std::find(mouse.begin() + static_cast<std::ptrdiff_t>(from), mouse.end(), kind) == mouse.end())
                    return false;
            return true;
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!sent()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "xdotool " << pArgs << ": no mouse message";
            usleep(10000);
            input->Work(0);
        }
    }
    int Count(const Probe* pProbe, const std::string& pKind) {
        int n = 0;
        for (const ProbeEvent& e : pProbe->events)
            n += e.kind == pKind;
        return n;
    }

    unsigned long hwnd = 0;
    std::unique_ptr<input::InputTask> input;
    std::vector<int> mouse;  // the kinds of the "Mouse" messages sent
};

TEST_F(GuiInputTest, ClicksReachElementsOnlyWhileTheGuiHoldsTheMouse) {
    Probe* p = new Probe(gui.get(), nullptr, "p");
    p->_Width = p->_Height = Size;
    gui->AddTopLevel(p);
    Xdotool("mousemove 20 20", {2});
    Xdotool("click 1", {0, 1});
    EXPECT_TRUE(p->events.empty()) << "the script's event handler owns the mouse";

    SetActive(true);
    Xdotool("mousemove 30 30", {2});
    Xdotool("click 1", {0, 1});
    EXPECT_GE(Count(p, "move"), 1);
    ASSERT_EQ(1, Count(p, "down"));
    ASSERT_EQ(1, Count(p, "up"));
    for (const ProbeEvent& e : p->events)
        EXPECT_EQ(nullptr, e.sender);
    const ProbeEvent& down = p->events[p->events.size() - 2];
    EXPECT_EQ("down", down.kind);
    EXPECT_EQ(0, down.a);  // the left button

    // Hidden again (no active element left), the GUI lets go of the mouse.
    p->_Active = false;
    SetActive(false);
    const size_t seen = p->events.size();
    Xdotool("click 1", {0, 1});
    EXPECT_EQ(seen, p->events.size());
}

}  // namespace
