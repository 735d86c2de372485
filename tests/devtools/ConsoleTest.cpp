// The console display's lines, and its handlers cut off once it is gone (shutdown deletes
// the console while the log outputs still forward to it).
#include <gtest/gtest.h>

#include "core/Messages.h"
#include "devtools/Console.h"
#include "renderer/resources/GlobalMessager.h"

namespace {

class ConsoleTest : public ::testing::Test {
protected:
    msgr::Messager m;
    void SetUp() override {
        msgr::RegisterMessages(&m, nullptr, nullptr);
        renderer::SetMessager(&m);
    }
    void TearDown() override { renderer::SetMessager(nullptr); }
    void Add(const std::wstring& pText) {
        msgr::MessagePtr msg(new msgr::MsgAddConsoleLine);
        static_cast<msgr::MsgAddConsoleLine*>(msg.get())->_Line = &pText;
        (*m.GetSignal("AddConsoleLine"))(&msg);
    }
};

}  // namespace

TEST_F(ConsoleTest, SplitsLinesAndKeepsTheNewestHundred) {
    renderer::Console console(nullptr);
    Add(L"eins\nzwei");
    EXPECT_EQ(console.Lines(), (std::deque<std::wstring>{L"eins", L"zwei"}));
    for (int i = 0; i < 150; ++i)
        Add(std::to_wstring(i));
    auto lines = console.Lines();
    ASSERT_EQ(lines.size(), renderer::Console::kMaxLines);
    EXPECT_EQ(lines.front(), L"50");
    EXPECT_EQ(lines.back(), L"149");
}

TEST_F(ConsoleTest, ADeletedConsoleReceivesNothing) {
    auto* console = new renderer::Console(nullptr);
    delete console;
    Add(L"after the console went");  // must not reach freed memory
    EXPECT_TRUE(m.GetSignal("AddConsoleLine")->empty());
}
