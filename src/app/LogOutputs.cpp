/*
 * Three receivers of the same two messages, each connecting its handlers in its constructor and
 * building one prefixed line per text. The logfile output appends the line to a file, the console
 * output writes it to standard output, and the intern console output sends it on as an
 * AddConsoleLine message. The two writers hold their own mutex while writing, so lines from
 * different threads do not interleave.
 */
#include "app/LogOutputs.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/messages/ConsoleMessages.h"
#include "core/Text.h"

namespace NyDebugStuff {

const char* const kDebugOutputPrefix = "Debug Output: ";
const char* const kWarningPrefix = "Warning: ";

namespace {

const char* const kLogFolder = "logs";
const char* const kLogFile = "logs/Debug.log";
const char* const kLogStarted = "Logging started";

// Opens the log file, creating its folder when it is missing. Null when it cannot.
FILE* OpenLog(const char* pMode) {
    // The first attempt covers the usual case. Only when it fails is the folder created and the
    // open tried once more. The error_code overload keeps create_directories from throwing, so a
    // folder that cannot be made ends in a null return.
    FILE* file = std::fopen(kLogFile, pMode);
    if (!file) {
        std::error_code ec;
        std::filesystem::create_directories(kLogFolder, ec);
        file = std::fopen(kLogFile, pMode);
    }
    return file;
}

}  // namespace

// ---- LogfileOutput ----

NY_CONNECT_HANDLERS(LogfileOutput, NY_LOG_OUTPUT_HANDLERS)

LogfileOutput::LogfileOutput(msgr::Messager* pMessager) : _Messager(pMessager) {
    ConnectHandlers(_Messager, _Connections);
    // Mode "w" truncates the file, so every run starts its log with a single "Logging started"
    // line.
    if (FILE* file = OpenLog("w")) {
        std::fputs(kLogStarted, file);
        std::fputc('\n', file);
        std::fclose(file);
    }
}

void LogfileOutput::DoDebugOutput(msgr::MsgDebugOutput& pMsg) { WriteLine(kDebugOutputPrefix, pMsg._Text); }

void LogfileOutput::DoWarning(msgr::MsgWarning& pMsg) { WriteLine(kWarningPrefix, pMsg._Text); }

void LogfileOutput::WriteLine(const char* pPrefix, const std::string& pText) {
    // The line is built before the lock is taken, so the mutex covers only the file access.
    const std::string line = pPrefix + pText + "\n";
    std::lock_guard<std::mutex> lock(_Mutex);
    // Opening and closing the file for each line puts every line on disk at once, at the cost of
    // one open per message. A failed open drops the line.
    if (FILE* file = OpenLog("a")) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fclose(file);
    }
}

// ---- ConsoleOutput ----

NY_CONNECT_HANDLERS(ConsoleOutput, NY_LOG_OUTPUT_HANDLERS)

ConsoleOutput::ConsoleOutput(msgr::Messager* pMessager) : _Messager(pMessager) {
    ConnectHandlers(_Messager, _Connections);
}

void ConsoleOutput::DoDebugOutput(msgr::MsgDebugOutput& pMsg) { WriteLine(kDebugOutputPrefix, pMsg._Text); }

void ConsoleOutput::DoWarning(msgr::MsgWarning& pMsg) { WriteLine(kWarningPrefix, pMsg._Text); }

void ConsoleOutput::WriteLine(const char* pPrefix, const std::string& pText) {
    const std::string line = pPrefix + pText + "\n";
    std::lock_guard<std::mutex> lock(_Mutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    // Flushing after each line makes the text appear at once even when standard output goes to a
    // buffered pipe or file.
    std::fflush(stdout);
}

// ---- InternConsoleOutput ----

NY_CONNECT_HANDLERS(InternConsoleOutput, NY_LOG_OUTPUT_HANDLERS)

InternConsoleOutput::InternConsoleOutput(msgr::Messager* pMessager) : _Messager(pMessager) {
    ConnectHandlers(_Messager, _Connections);
}

void InternConsoleOutput::DoDebugOutput(msgr::MsgDebugOutput& pMsg) { Forward(kDebugOutputPrefix, pMsg._Text); }

void InternConsoleOutput::DoWarning(msgr::MsgWarning& pMsg) { Forward(kWarningPrefix, pMsg._Text); }

void InternConsoleOutput::Forward(const char* pPrefix, const std::string& pText) {
    msgr::Signal* signal = msgr::GetSignal<msgr::MsgAddConsoleLine>(_Messager);
    // With no handler connected to AddConsoleLine, the text is dropped before any widening or
    // allocation happens.
    if (signal->empty())
        return;  // no console yet
    const std::wstring line = sys::Widen(pPrefix + pText);
    boost::shared_ptr<msgr::MsgAddConsoleLine> message(new msgr::MsgAddConsoleLine);
    // _Line points at a local string that lives only until Forward returns.
    message->_Line = &line;
    msgr::Send(signal, message);
}

}  // namespace NyDebugStuff
