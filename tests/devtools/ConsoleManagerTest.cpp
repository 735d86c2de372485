// The Lua console: line editing and history, the key table, the character filter, the
// mouse wheel, key repeat and cursor blink on a clock of the test's own, and Execute with
// its echo texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages/ConsoleMessages.h"
#include "core/messages/InputMessages.h"
#include "core/messages/LuaMessages.h"
#include "devtools/ConsoleManager.h"

namespace {

using lua::ConsoleInputBuffer;

// A console whose clock the test sets.
class ClockedConsole : public lua::ConsoleManager {
public:
    using lua::ConsoleManager::ConsoleManager;
    // Milliseconds, judging by the 800 ms and 80 ms steps below; each test sets it before calling
    // Key or Work so the console's timing reads this value.
    double now = 0;

protected:
    // Replaces the console's time source, so key repeat and cursor blink depend only on the value
    // the test wrote into now.
    double Now() override { return now; }
};

// Each vector records, in order, the messages the console sends, so a test can check what was
// emitted as well as the buffer's state.
class ConsoleManagerTest : public ::testing::Test {
protected:
    msgr::Messager m;
    std::vector<std::wstring> inputLines;  // "SetConsoleInputLine"
    std::vector<std::wstring> added;       // "AddConsoleLine"
    std::vector<std::string> executed;     // "LuaDoConsoleString"
    std::vector<int> scrolls;              // +1 up, -1 down
    std::vector<msgr::MsgInputFocus> focus;
    std::vector<bool> enabled;
    // Written back through the execute message's _Failed pointer, so the console believes the next
    // Lua string failed and echoes the error suffix.
    bool failNext = false;
    std::vector<msgr::ScopedConnection> connections;
    std::unique_ptr<ClockedConsole> console;

    void SetUp() override {
        // Registered first, since every GetSignal call below looks signals up by name.
        msgr::RegisterMessages(&m, nullptr, nullptr);
        auto on = [&](const char* pName, std::function<void(msgr::MessagePtr*)> pFn) {
            connections.emplace_back(m.GetSignal(pName)->connect(pFn));
        };
        on("SetConsoleInputLine", [&](msgr::MessagePtr* p) {
            inputLines.push_back(*static_cast<msgr::MsgSetConsoleInputLine*>(p->get())->_Line);
        });
        on("AddConsoleLine",
           [&](msgr::MessagePtr* p) { added.push_back(*static_cast<msgr::MsgAddConsoleLine*>(p->get())->_Line); });
        // The console hands over the code already narrowed to UTF-8 and reads _Failed after the
        // signal returns, so the flag has to be set inside the handler.
        on("LuaDoConsoleString", [&](msgr::MessagePtr* p) {
            auto* d = static_cast<msgr::MsgLuaDoString*>(p->get());
            executed.push_back(d->_Code);
            *d->_Failed = failNext;
        });
        on("ConsoleScrollUp", [&](msgr::MessagePtr*) { scrolls.push_back(1); });
        on("ConsoleScrollDown", [&](msgr::MessagePtr*) { scrolls.push_back(-1); });
        on("InputFocus", [&](msgr::MessagePtr* p) { focus.push_back(*static_cast<msgr::MsgInputFocus*>(p->get())); });
        on("ConsoleSetEnabled", [&](msgr::MessagePtr* p) {
            enabled.push_back(static_cast<msgr::MsgConsoleSetEnabled*>(p->get())->_Enabled);
        });
        // Created after the handlers are connected, so anything it sends is already recorded.
        console.reset(new ClockedConsole(&m));
    }

    // In these tests 41 toggles the console, 28 runs the line, 14 erases, 200 and 208 browse
    // history, 201 and 209 scroll, and 203 and 205 move the cursor.
    void Key(int pKey, bool pPressed = true) {
        msgr::MessagePtr msg(new msgr::MsgKeyboardKey);
        auto* k = static_cast<msgr::MsgKeyboardKey*>(msg.get());
        k->_Owner = nullptr;  // the console does not look at the key owner
        k->_Pressed = pPressed;
        k->_Key = pKey;
        (*m.GetSignal("KeyboardKey"))(&msg);
    }
    // The console takes a character only when _Owner is the console itself; nullptr or another
    // pointer is ignored.
    void Char(wchar_t pChar, void* pOwner) {
        msgr::MessagePtr msg(new msgr::MsgKeyboardChar);
        auto* c = static_cast<msgr::MsgKeyboardChar*>(msg.get());
        c->_Owner = pOwner;
        c->_Char = pChar;
        (*m.GetSignal("KeyboardChar"))(&msg);
    }
    void Type(const std::wstring& pText) {
        for (wchar_t c : pText)
            Char(c, console.get());
    }
    // A wheel step is 120 units; smaller amounts do not scroll.
    void Wheel(int pRel, void* pOwner) {
        msgr::MessagePtr msg(new msgr::MsgMouse);
        auto* w = static_cast<msgr::MsgMouse*>(msg.get());
        w->_Owner = pOwner;
        w->_Kind = 2;
        w->_RelWheel = pRel;
        (*m.GetSignal("Mouse"))(&msg);
    }
    // The same key closes the console again, so a second Open() closes it.
    void Open() { Key(41); }
    // Reads the buffer itself, without the cursor mark that the SetConsoleInputLine messages
    // carry.
    std::wstring Line() { return console->_InputBuffer.GetLine(); }
};

}  // namespace

TEST(ConsoleInputBuffer, EditsAtTheCursorAndMarksIt) {
    ConsoleInputBuffer b;
    for (wchar_t c : std::wstring(L"ac"))
        b.InsertChar(c);
    b.CursorLeft();
    b.InsertChar(L'b');
    EXPECT_EQ(L"abc", b.GetLine());
    // The cursor is marked with '|' when shown and with a space when hidden, so the line keeps the
    // same width during a blink.
    EXPECT_EQ(L"ab|c", b.GetDisplayLine(true));
    EXPECT_EQ(L"ab c", b.GetDisplayLine(false));
    b.Backspace();
    EXPECT_EQ(L"ac", b.GetLine());
    // Cursor moves are clamped to the range 0 through the line length: five steps left stop at 0,
    // five right stop at 2.
    for (int i = 0; i < 5; ++i)
        b.CursorLeft();
    b.Backspace();  // at the start: nothing
    EXPECT_EQ(L"|ac", b.GetDisplayLine(true));
    for (int i = 0; i < 5; ++i)
        b.CursorRight();
    EXPECT_EQ(2u, b.Cursor());
}

TEST(ConsoleInputBuffer, NarrowLineIsUtf8WhateverTheLocale) {
    ConsoleInputBuffer b;
    for (wchar_t c : std::wstring(L"s = '\u00e4\u20ac'"))
        b.InsertChar(c);
    // The 'ä' becomes two bytes and the '€' three, whatever the C locale is.
    EXPECT_EQ("s = '\xc3\xa4\xe2\x82\xac'", b.GetNarrowLine());
}

TEST(ConsoleInputBuffer, HistoryBrowsing) {
    ConsoleInputBuffer b;
    auto commit = [&](const std::wstring& pLine) {
        b.Clear();
        for (wchar_t c : pLine)
            b.InsertChar(c);
        b.CommitLine(false);
        b.Clear();
    };
    commit(L"one");
    commit(L"two");
    commit(L"two");  // a repetition is stored too
    EXPECT_EQ(3u, b.HistoryCount());

    // Up once and Down once shows the typed line again.
    b.InsertChar(L'x');
    b.HistoryPrevious();
    EXPECT_EQ(L"two", b.GetLine());
    // A recalled line puts the cursor at its end, 3 for "two".
    EXPECT_EQ(3u, b.Cursor());
    b.HistoryNext();
    EXPECT_EQ(L"x", b.GetLine());
    b.HistoryNext();  // at the live line: nothing
    EXPECT_EQ(L"x", b.GetLine());

    // Up twice and Down twice shows entry 1: the second Up kept it in the scratch slot.
    b.HistoryPrevious();
    b.HistoryPrevious();
    b.HistoryNext();
    b.HistoryNext();
    EXPECT_EQ(L"two", b.GetLine());

    // Editing a recalled line leaves the entry alone.
    b.HistoryPrevious();  // entry 1
    b.InsertChar(L'!');
    EXPECT_EQ(L"two!", b.GetLine());
    b.HistoryPrevious();
    b.HistoryNext();  // entry 1 again, as stored
    EXPECT_EQ(L"two", b.GetLine());
    b.HistoryPrevious();
    b.HistoryPrevious();
    EXPECT_EQ(L"one", b.GetLine());
    // The index counts back from the live line at 0, so the oldest of the three entries is 3.
    EXPECT_EQ(3u, b.HistoryIndex());
}

TEST(ConsoleInputBuffer, KeepsTheNewestTwentyLines) {
    ConsoleInputBuffer b;
    for (int i = 1; i <= 21; ++i) {
        for (wchar_t c : std::to_wstring(i))
            b.InsertChar(c);
        // The flag picks the suffix that CommitLine appends to the shown line; the history keeps
        // the line without it.
        b.CommitLine(i % 2 == 0);
        EXPECT_EQ(std::to_wstring(i) + (i % 2 == 0 ? L" : executed with Error" : L" : executed successfull"),
                  b.GetLine());
        b.Clear();
    }
    EXPECT_EQ(20u, b.HistoryCount());
    for (int i = 0; i < 25; ++i)
        b.HistoryPrevious();
    // Twenty-five Ups stop at the oldest of the twenty kept entries.
    EXPECT_EQ(20u, b.HistoryIndex());
    EXPECT_EQ(L"2", b.GetLine());  // the first line is gone
}

TEST_F(ConsoleManagerTest, ToggleKeyOpensAndClosesWhoeverHoldsTheKeys) {
    EXPECT_FALSE(console->_Active);
    Key(30);  // other keys do nothing while closed
    Key(200);
    EXPECT_TRUE(focus.empty());
    Open();
    ASSERT_EQ(1u, focus.size());
    EXPECT_EQ(0, focus[0]._Action);
    // The test checks only the exact values; 0 is the action on opening and 1 the action on
    // closing.
    EXPECT_EQ(11, focus[0]._Mask);
    EXPECT_EQ(console.get(), focus[0]._Owner);
    EXPECT_EQ(std::vector<bool>{true}, enabled);
    EXPECT_TRUE(console->_Active);
    Key(41, false);  // the release does nothing
    Key(41);
    ASSERT_EQ(2u, focus.size());
    EXPECT_EQ(1, focus[1]._Action);
    EXPECT_EQ((std::vector<bool>{true, false}), enabled);
    EXPECT_FALSE(console->_Active);
}

TEST_F(ConsoleManagerTest, CharactersOfItsOwnFocusAboveThirty) {
    Open();
    Char(L'a', nullptr);   // not the owner
    Char(L'b', &m);        // another owner
    // 30, 13 and 8 are dropped, while 31 and 127 get through, so Backspace and Return arrive only
    // as keys.
    Char(30, console.get());
    Char(13, console.get());
    Char(8, console.get());
    EXPECT_EQ(L"", Line());
    Char(31, console.get());
    Char(127, console.get());
    Char(L'\u00e4', console.get());
    EXPECT_EQ(std::wstring(L"\x1f\x7f\u00e4"), Line());
    ASSERT_FALSE(inputLines.empty());
    EXPECT_EQ(std::wstring(L"\x1f\x7f\u00e4|"), inputLines.back());
}

TEST_F(ConsoleManagerTest, ReturnRunsTheLineAndEchoesTheResult) {
    Open();
    Type(L"x = 6*7");
    // Return sends the narrow line to Lua, echoes it with the result suffix and empties the input.
    Key(28);
    ASSERT_EQ(std::vector<std::string>{"x = 6*7"}, executed);
    ASSERT_EQ(1u, added.size());
    EXPECT_EQ(L"x = 6*7 : executed successfull", added[0]);
    EXPECT_EQ(L"", Line());

    failNext = true;
    Type(L"error('\u00e4')");
    Key(28);
    ASSERT_EQ(2u, executed.size());
    EXPECT_EQ("error('\xc3\xa4')", executed[1]);
    EXPECT_EQ(L"error('\u00e4') : executed with Error", added[1]);

    // Up recalls the failed line without its suffix.
    Key(200);
    EXPECT_EQ(L"error('\u00e4')", Line());
    EXPECT_EQ(L"error('\u00e4')|", inputLines.back());
    Key(200);
    EXPECT_EQ(L"x = 6*7", Line());
    Key(208);
    EXPECT_EQ(L"error('\u00e4')", Line());
}

TEST_F(ConsoleManagerTest, ReturnOnAnEmptyLineAddsAnEmptyLineOnly) {
    Open();
    Type(L"a");
    Key(28);
    Key(200);  // browsing: index 1
    console->_InputBuffer.Clear();
    added.clear();
    // An empty line is echoed as an empty line only: nothing runs, nothing joins the history, and
    // the browse index stays at 1.
    Key(28);
    EXPECT_EQ(std::vector<std::wstring>{L""}, added);
    EXPECT_EQ(1u, executed.size());
    EXPECT_EQ(1u, console->_InputBuffer.HistoryCount());
    EXPECT_EQ(1u, console->_InputBuffer.HistoryIndex());
}

TEST_F(ConsoleManagerTest, WheelScrollsWholeStepsOfHisOwnFocus) {
    Open();
    Wheel(119, console.get());
    EXPECT_TRUE(scrolls.empty());
    Wheel(120, console.get());
    EXPECT_EQ(std::vector<int>{1}, scrolls);
    // -240 is two whole steps down; 240 sent to another owner adds nothing.
    Wheel(-240, console.get());
    EXPECT_EQ((std::vector<int>{1, -1, -1}), scrolls);
    Wheel(240, nullptr);
    EXPECT_EQ(3u, scrolls.size());
}

TEST_F(ConsoleManagerTest, HeldBackspaceRepeatsAfter800ThenEvery80Ms) {
    Open();
    Type(L"abcdefgh");
    console->now = 1000;
    Key(14);
    EXPECT_EQ(L"abcdefg", Line());
    const struct {
        double at;
        const wchar_t* line;
    } steps[] = {{1800, L"abcdefg"}, {1800.5, L"abcdef"}, {1880, L"abcdef"}, {1880.6, L"abcde"}, {1990, L"abcd"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.at);
        console->now = s.at;
        console->Work(0);
        EXPECT_EQ(s.line, Line());
    }
    Key(14, false);
    console->now = 5000;
    console->Work(0);
    EXPECT_EQ(L"abcd", Line());
}

TEST_F(ConsoleManagerTest, HeldPageKeysAndCursorKeysRepeat) {
    Open();
    Type(L"abc");
    console->now = 100;
    Key(201);
    EXPECT_EQ(std::vector<int>{1}, scrolls);
    // 801 ms after the press, then 81 ms after that repeat: one scroll each.
    console->now = 901;
    console->Work(0);
    console->now = 982;
    console->Work(0);
    EXPECT_EQ((std::vector<int>{1, 1, 1}), scrolls);
    // A newly pressed key replaces the held one, acts at once and restarts the delay: 1783 is 801
    // ms after 982.
    Key(209);  // takes over from page up
    console->now = 1783;
    console->Work(0);
    EXPECT_EQ((std::vector<int>{1, 1, 1, -1, -1}), scrolls);
    Key(209, false);

    console->now = 2000;
    Key(203);
    EXPECT_EQ(2u, console->_InputBuffer.Cursor());
    console->now = 2801;
    console->Work(0);
    EXPECT_EQ(1u, console->_InputBuffer.Cursor());
    // Right pressed at 2801 moves 1 to 2, and its own repeat comes at 3602, 801 ms later.
    Key(205);  // takes over from left
    EXPECT_EQ(2u, console->_InputBuffer.Cursor());
    console->now = 3602;
    console->Work(0);
    EXPECT_EQ(3u, console->_InputBuffer.Cursor());
}

TEST_F(ConsoleManagerTest, CursorBlinksEvery800MsAndCursorKeysRestartIt) {
    Open();
    // Opening shows the cursor; at 801 it toggles to hidden.
    console->now = 801;
    console->Work(0);
    EXPECT_EQ(L" ", inputLines.back());
    console->now = 1601;  // exactly 800: not yet
    console->Work(0);
    EXPECT_EQ(L" ", inputLines.back());
    console->now = 1602;
    console->Work(0);
    EXPECT_EQ(L"|", inputLines.back());
    console->now = 2000;
    // The cursor key restarts the blink with the cursor shown, so at 2500, 500 ms after the press,
    // it is still drawn.
    Key(203);
    Key(203, false);
    console->now = 2500;  // more than 800 ms since the last toggle, not since the key press
    console->Work(0);
    EXPECT_EQ(L"|", inputLines.back());
}

TEST_F(ConsoleManagerTest, ReleaseWhileClosedClearsTheHeldFlag) {
    Open();
    Type(L"abc");
    console->now = 0;
    Key(14);
    Open();  // closes
    // A release arriving while the console is closed still ends the held backspace, so after
    // reopening, Work at 5000 erases nothing beyond the first press.
    Key(14, false);
    Open();
    console->now = 5000;
    console->Work(0);
    EXPECT_EQ(L"ab", Line());
}
