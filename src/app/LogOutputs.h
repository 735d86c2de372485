#pragma once
// Receivers of "Warning" and "DebugOutput". Each output connects its two handlers when it
// is constructed and disconnects them when it is destroyed (a text sent after that reaches
// the remaining outputs only).
// Lines start with "Warning: " or "Debug Output: ".
//
//   NyDebugStuff::InternConsoleOutput console(messager);  // -> "AddConsoleLine"
//   NyDebugStuff::LogfileOutput logfile(messager);        // -> logs/Debug.log
#include <mutex>
#include <string>

#include "core/HandlerList.h"
#include "core/messages/CoreMessages.h"

// The two messages every output handles, in connection order.
#define NY_LOG_OUTPUT_HANDLERS(CLASS, NONE) \
    CLASS(MsgWarning, DoWarning) \
    CLASS(MsgDebugOutput, DoDebugOutput)

namespace NyDebugStuff {

// The prefixes of the two kinds of line.
extern const char* const kDebugOutputPrefix;  // "Debug Output: "
extern const char* const kWarningPrefix;      // "Warning: "

// Appends every text as a line to "logs/Debug.log" (relative to the working directory).
// The constructor starts the file afresh with "Logging started" and creates "logs" when it
// is missing. Lines from several threads never mix. A file that cannot be written is
// skipped silently.
class LogfileOutput {
public:
    explicit LogfileOutput(msgr::Messager* pMessager);
    LogfileOutput(const LogfileOutput&) = delete;
    LogfileOutput& operator=(const LogfileOutput&) = delete;

    NY_DECLARE_HANDLERS(NY_LOG_OUTPUT_HANDLERS)

    std::mutex _Mutex;
    msgr::Messager* _Messager;

private:
    void WriteLine(const char* pPrefix, const std::string& pText);
    msgr::ConnectionList _Connections;
};

// Writes every text as a line to standard output.
class ConsoleOutput {
public:
    explicit ConsoleOutput(msgr::Messager* pMessager);
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

    NY_DECLARE_HANDLERS(NY_LOG_OUTPUT_HANDLERS)

    std::mutex _Mutex;
    msgr::Messager* _Messager;

private:
    void WriteLine(const char* pPrefix, const std::string& pText);
    msgr::ConnectionList _Connections;
};

// Forwards every text, prefix included and widened from UTF-8, to the in-engine console
// as "AddConsoleLine". Without a receiver of that message the text goes nowhere.
class InternConsoleOutput {
public:
    explicit InternConsoleOutput(msgr::Messager* pMessager);
    InternConsoleOutput(const InternConsoleOutput&) = delete;
    InternConsoleOutput& operator=(const InternConsoleOutput&) = delete;

    NY_DECLARE_HANDLERS(NY_LOG_OUTPUT_HANDLERS)

    msgr::Messager* _Messager;

private:
    void Forward(const char* pPrefix, const std::string& pText);
    msgr::ConnectionList _Connections;
};

}  // namespace NyDebugStuff
