/*
 * Checks three outputs from NyDebugStuff that listen to the Warning and DebugOutput signals of a
 * msgr::Messager. LogfileOutput writes logs/Debug.log, InternConsoleOutput forwards each line as
 * an AddConsoleLine message, and ConsoleOutput writes to standard output. The Logs fixture works
 * in a fresh scratch directory, registers the messages and sends them through the signals by name.
 * The tests fix the exact bytes of each line with its "Warning: " or "Debug Output: " prefix,
 * behaviour under two threads, and the fact that an output stops once its object is gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <thread>

#include "app/AppTestUtil.h"
#include "app/LogOutputs.h"
#include "core/messages/ConsoleMessages.h"
#include "core/messages/CoreMessages.h"

namespace {

class Logs : public testing::Test {
protected:
    // Registering the messages creates the named signals that Warning, Debug and ListenToConsole
    // look up, so it must come first.
    Logs() : _Dir(true) { msgr::RegisterMessages(&_Messager, nullptr, nullptr); }

    // Wraps pText in a MsgWarning and fires the Warning signal, which takes a pointer to the
    // MessagePtr.
    void Warning(const std::string& pText) {
        msgr::MessagePtr msg(new msgr::MsgWarning);
        static_cast<msgr::MsgWarning*>(msg.get())->_Text = pText;
        (*_Messager.GetSignal("Warning"))(&msg);
    }

    void Debug(const std::string& pText) {
        msgr::MessagePtr msg(new msgr::MsgDebugOutput);
        static_cast<msgr::MsgDebugOutput*>(msg.get())->_Text = pText;
        (*_Messager.GetSignal("DebugOutput"))(&msg);
    }

    // Collects what reaches the in-engine console.
    void ListenToConsole() {
        // _Line is dereferenced and the line copied, so the recorded vector doesn't depend on the
        // message after the signal returns.
        _Messager.GetSignal("AddConsoleLine")->connect([this](msgr::MessagePtr* pMsg) {
            _ConsoleLines.push_back(*static_cast<msgr::MsgAddConsoleLine*>(pMsg->get())->_Line);
        });
    }

    apptest::ScratchDir _Dir;
    msgr::Messager _Messager;
    std::vector<std::wstring> _ConsoleLines;
};

}  // namespace

// Lines reach the file byte for byte: an embedded line feed splits the entry over two lines, an
// empty warning still writes its prefix, and byte 0xFC is written unchanged.
TEST_F(Logs, LogFileLinesByteForByte) {
    ASSERT_FALSE(std::filesystem::exists("logs"));
    NyDebugStuff::LogfileOutput log(&_Messager);
    // The missing folder is created rather than losing the log.
    EXPECT_EQ(apptest::ReadFile("logs/Debug.log"), "Logging started\n");
    Warning("x");
    Debug("a\nb");
    Warning("");
    Debug("Men\xfc");
    EXPECT_EQ(apptest::ReadFile("logs/Debug.log"),
              "Logging started\nWarning: x\nDebug Output: a\nb\nWarning: \nDebug Output: Men\xfc\n");
}

// Opening the log truncates it, so the lines of an earlier run are gone.
TEST_F(Logs, EachRunStartsTheFileAfresh) {
    std::filesystem::create_directories("logs");
    apptest::WriteFile("logs/Debug.log", "old run\nWarning: old\n");
    NyDebugStuff::LogfileOutput log(&_Messager);
    Debug("new");
    EXPECT_EQ(apptest::ReadFile("logs/Debug.log"), "Logging started\nDebug Output: new\n");
}

TEST_F(Logs, UnwritableFileIsSkippedSilently) {
    // "logs" is a file, so no log can be written inside it.
    apptest::WriteFile("logs", "in the way");
    // The file output can't create its folder here; it still must not throw, and other outputs
    // still get the warning.
    NyDebugStuff::LogfileOutput log(&_Messager);
    ListenToConsole();
    NyDebugStuff::InternConsoleOutput console(&_Messager);
    EXPECT_NO_THROW(Warning("still shown"));
    EXPECT_EQ(_ConsoleLines, std::vector<std::wstring>{L"Warning: still shown"});
}

// Two threads each send 300 long lines at once. Every line must match the whole pattern, so a line
// cut by the other thread fails, and the counters check that each thread's lines keep their order.
TEST_F(Logs, LinesOfTwoThreadsNeverMix) {
    NyDebugStuff::LogfileOutput log(&_Messager);
    const int perThread = 300;
    const std::string longText(200, 'q');
    auto writer = [&](bool pWarning) {
        for (int i = 0; i < perThread; ++i)
            pWarning ? Warning("w" + std::to_string(i) + longText) : Debug("d" + std::to_string(i) + longText);
    };
    std::thread a(writer, true), b(writer, false);
    a.join();
    b.join();
    std::istringstream in(apptest::ReadFile("logs/Debug.log"));
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "Logging started");
    const std::regex whole("(Warning: w|Debug Output: d)[0-9]+q{200}");
    int count = 0, nextWarning = 0, nextDebug = 0;
    while (std::getline(in, line)) {
        ++count;
        ASSERT_TRUE(std::regex_match(line, whole)) << line;
        // Each thread's lines keep their order.
        const std::string expected = line[0] == 'W' ? "Warning: w" + std::to_string(nextWarning++) + "q"
                                                    : "Debug Output: d" + std::to_string(nextDebug++) + "q";
        EXPECT_EQ(line.substr(0, expected.size()), expected);
    }
    EXPECT_EQ(count, 2 * perThread);
}

// Each line reaches the console as one wide string, line feed included; the UTF-8 pair C3 BC
// becomes the single character ü.
TEST_F(Logs, ConsoleCopyIsWholeAndWidenedFromUtf8) {
    NyDebugStuff::InternConsoleOutput console(&_Messager);
    Warning("before any console");  // no receiver yet: goes nowhere, harms nothing
    ListenToConsole();
    Debug("a\nb");
    Warning("");
    Warning("Men\xc3\xbc");
    Warning("Men\xfc");  // not UTF-8: the byte stands for itself (Latin-1), never 0xFFFC
    EXPECT_EQ(_ConsoleLines,
              (std::vector<std::wstring>{L"Debug Output: a\nb", L"Warning: ", L"Warning: Men\u00fc", L"Warning: Men\u00fc"}));
}

// With all three outputs alive, standard output gets both lines ended by a newline, the console
// gets two lines and the file gets both after its start line.
TEST_F(Logs, ConsoleFirstThenFileAndStandardOutput) {
    ListenToConsole();
    NyDebugStuff::InternConsoleOutput console(&_Messager);
    NyDebugStuff::LogfileOutput log(&_Messager);
    NyDebugStuff::ConsoleOutput out(&_Messager);
    testing::internal::CaptureStdout();
    Warning("w");
    Debug("d");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Warning: w\nDebug Output: d\n");
    EXPECT_EQ(_ConsoleLines.size(), 2u);
    EXPECT_EQ(apptest::ReadFile("logs/Debug.log"), "Logging started\nWarning: w\nDebug Output: d\n");
}

// The outputs destroyed in the block stop listening: a later warning reaches neither the console
// nor the file, which keeps only its start line.
TEST_F(Logs, OutputGoneBeforeTheSenderIsNotReached) {
    {
        NyDebugStuff::LogfileOutput log(&_Messager);
        NyDebugStuff::InternConsoleOutput console(&_Messager);
    }
    ListenToConsole();
    EXPECT_NO_THROW(Warning("late"));
    EXPECT_TRUE(_ConsoleLines.empty());
    EXPECT_EQ(apptest::ReadFile("logs/Debug.log"), "Logging started\n");
}
