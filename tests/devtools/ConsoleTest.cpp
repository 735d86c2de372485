// The console display's line store, scroll limits and line wrapping, and its handlers cut
// off once it is gone (shutdown deletes the console while the log outputs still forward to
// it). Drawing is checked against a real renderer in tests/renderer/ConsoleDisplayTest.cpp.
#include <gtest/gtest.h>

#include <functional>

#include "core/messages/ConsoleMessages.h"
#include "devtools/Console.h"
#include "renderer/resources/GlobalMessager.h"
#include "support/TimeLimit.h"

namespace {

using Lines = std::deque<std::wstring>;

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
    void Scroll(const char* pName) { (*m.GetSignal(pName))(nullptr); }
    void SetScroll(int pLine) {
        msgr::MessagePtr msg(new msgr::MsgSetConsoleScroll);
        static_cast<msgr::MsgSetConsoleScroll*>(msg.get())->_Line = pLine;
        (*m.GetSignal("SetConsoleScroll"))(&msg);
    }
};

// Every character 10 pixels wide, as renderer::Font::GetTextSize measures.
int FixedWidth(int pMax, const wchar_t* pText) {
    int sum = 0;
    for (int i = 0; pText[i]; ++i) {
        if (pText[i] == L'\n') {
            sum = 0;
            continue;
        }
        sum += 10;
        if (sum > pMax)
            return i;
    }
    return -1;
}

std::wstring Repeat(const std::wstring& pText, size_t pTimes) {
    std::wstring out;
    out.reserve(pText.size() * pTimes);
    for (size_t i = 0; i < pTimes; ++i)
        out += pText;
    return out;
}

}  // namespace

TEST_F(ConsoleTest, StoresNonEmptyLinesNewestFirstAndKeepsAHundred) {
    renderer::Console console(nullptr);
    const struct {
        const wchar_t* text;
        Lines stored;
    } cases[] = {
        {L"", {}},
        {L"eins\nzwei\ndrei", {L"drei", L"zwei", L"eins"}},
        {L"ende\n", {L"ende"}},
        // Empty pieces are skipped; the lines after them stay.
        {L"\nnach\n\nleer", {L"leer", L"nach"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored.size());
        console._Lines.clear();
        Add(c.text);
        EXPECT_EQ(c.stored, console.Lines());
    }
    console._Lines.clear();
    for (int i = 0; i < 101; ++i)
        Add(std::to_wstring(i));
    Lines lines = console.Lines();
    ASSERT_EQ(renderer::Console::kMaxLines, lines.size());
    EXPECT_EQ(L"100", lines.front());
    EXPECT_EQ(L"1", lines.back());
}

TEST_F(ConsoleTest, ScrollStaysWithinTheStoredLines) {
    renderer::Console console(nullptr);
    Scroll("ConsoleScrollUp");
    EXPECT_EQ(0, console.Scroll());
    Add(L"1\n2\n3\n4\n5");
    for (int i = 0; i < 7; ++i)
        Scroll("ConsoleScrollUp");
    EXPECT_EQ(4, console.Scroll());
    Scroll("ConsoleScrollDown");
    EXPECT_EQ(3, console.Scroll());
    for (int i = 0; i < 7; ++i)
        Scroll("ConsoleScrollDown");
    EXPECT_EQ(0, console.Scroll());
    SetScroll(1000);
    EXPECT_EQ(4, console.Scroll());
    SetScroll(-3);
    EXPECT_EQ(0, console.Scroll());
    SetScroll(2);
    EXPECT_EQ(2, console.Scroll());
}

TEST(ConsoleWrap, BreaksAtSpacesElseBeforeTheLastCharacterThatFits) {
    const struct {
        const wchar_t* text;
        int width;
        const wchar_t* wrapped;
        int segments;
    } cases[] = {
        {L"kurz", 100, L"kurz", 1},
        // Twice the width with a space near the middle: the second row begins with it.
        {L"aaaaaaa bbbbbbbbb", 100, L"aaaaaaa\n bbbbbbbbb", 2},
        // A word wider than the width: broken before its last character that fits, the
        // later pieces the same way.
        {L"abcdefghijklmnopqrstuvwxyz", 100, L"abcdefghi\njklmnopqr\nstuvwxyz", 3},
        // The space searched for lies in the overflowing segment only.
        {L"a bcdefghijklmnop", 100, L"a\n bcdefghi\njklmnop", 3},
        // Too narrow for two characters: drawn as it is.
        {L"abc", 15, L"abc", 1},
        {L"abc", -10, L"abc", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width);
        std::wstring text = c.text;
        EXPECT_EQ(c.segments, renderer::Console::WrapLine(text, c.width, FixedWidth));
        EXPECT_EQ(std::wstring(c.wrapped), text);
    }
}

TEST(ConsoleWrap, SplitLineTakesTheTextUpToTheFirstLineFeed) {
    std::wstring text = L"a\nb\n", piece;
    renderer::Console::SplitLine(text, piece);
    EXPECT_EQ(L"a", piece);
    EXPECT_EQ(L"b\n", text);
    renderer::Console::SplitLine(text, piece);
    EXPECT_EQ(L"b", piece);
    EXPECT_EQ(L"", text);
    renderer::Console::SplitLine(text, piece);
    EXPECT_EQ(L"", piece);

    // NextLine walks the same pieces and leaves the text as it is.
    const std::wstring lines = L"a\n\nb";
    size_t pos = 0;
    for (const wchar_t* expected : {L"a", L"", L"b", L""}) {
        renderer::Console::NextLine(lines, &pos, piece);
        EXPECT_EQ(std::wstring(expected), piece);
    }
    EXPECT_EQ(lines.size(), pos);
}

// A width below that of a line feed: every line feed put in overflows at once, so the
// segment before it is broken again, before its spaces and before each character ahead of
// its first space, and wrapping ends with the rest of the text as it is.
TEST(ConsoleWrap, ALineFeedWiderThanTheWidthBreaksTheSegmentBeforeIt) {
    const renderer::Console::Measure wideFeed = [](int pMax, const wchar_t* pText) {
        int sum = 0;
        for (int i = 0; pText[i]; ++i) {
            if (pText[i] == L'\n')
                sum = 0;
            sum += pText[i] == L'\n' ? 50 : 10;
            if (sum > pMax)
                return i;
        }
        return -1;
    };
    const struct {
        const wchar_t* text;
        const wchar_t* wrapped;
        int segments;
    } cases[] = {
        {L"ab c de fg", L"a\nb\n c\n de fg", 4},
        {L"abc de fghijk lmnop", L"a\nb\nc\n de fghijk lmnop", 4},
        {L"abcdefghij", L"a\nb\nc\ndefghij", 4},
    };
    for (const auto& c : cases) {
        std::wstring text = c.text;
        EXPECT_EQ(c.segments, renderer::Console::WrapLine(text, 45, wideFeed));
        EXPECT_EQ(std::wstring(c.wrapped), text);
    }
}

// Texts of some megabytes through each way the console cuts or wraps text: the log's line
// feeds (a million and a half lines, of which the newest hundred stay), words wrapped at
// their spaces, and one word broken where it overflows.
TEST_F(ConsoleTest, MegabytesOfTextAreSplitAndWrappedInSeconds) {
    renderer::Console console(nullptr);
    const std::wstring manyLines = Repeat(L"x\n", 1500000);
    const std::wstring words = Repeat(L"wort ", 200000);
    const std::wstring wordsWrapped = L"wort wort" + Repeat(L"\n wort wort", 99999) + L"\n ";
    const std::wstring word(1000000, L'a');
    // The last ten characters fit on their row.
    const std::wstring wordWrapped = Repeat(L"aaaaaaaaa\n", 111110) + L"aaaaaaaaaa";
    const struct {
        const char* path;
        std::function<void()> part;
    } paths[] = {
        {"stored lines",
         [&] {
             Add(manyLines);
             EXPECT_EQ(Lines(renderer::Console::kMaxLines, L"x"), console.Lines());
         }},
        {"wrapped at spaces",
         [&] {
             std::wstring text = words;
             EXPECT_EQ(100001, renderer::Console::WrapLine(text, 100, FixedWidth));
             EXPECT_TRUE(text == wordsWrapped);
         }},
        {"wrapped inside a word",
         [&] {
             std::wstring text = word;
             EXPECT_EQ(111111, renderer::Console::WrapLine(text, 100, FixedWidth));
             EXPECT_TRUE(text == wordWrapped);
         }},
    };
    for (const auto& p : paths)
        EXPECT_TRUE(test::FinishesWithin(test::TextSeconds, p.part)) << p.path;
}

TEST_F(ConsoleTest, ADeletedConsoleReceivesNothing) {
    auto* console = new renderer::Console(nullptr);
    delete console;
    Add(L"after the console went");  // must not reach freed memory
    EXPECT_TRUE(m.GetSignal("AddConsoleLine")->empty());
}
