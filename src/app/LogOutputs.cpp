#include "app/LogOutputs.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/Messages.h"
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
    FILE* file = std::fopen(kLogFile, pMode);
    if (!file) {
        std::error_code ec;
        std::filesystem::create_directories(kLogFolder, ec);
        file = std::fopen(kLogFile, pMode);
    }
    return file;
}

const std::string& TextOf(msgr::MessagePtr* pMessage, bool pWarning) {
    static const std::string empty;
    if (!pMessage || !*pMessage)
        return empty;
    if (pWarning)
        return static_cast<msgr::MsgWarning*>(pMessage->get())->_Text;
    return static_cast<msgr::MsgDebugOutput*>(pMessage->get())->_Text;
}

}  // namespace

// ---- LogfileOutput ----

LogfileOutput::LogfileOutput(msgr::Messager* pMessager) : _Messager(pMessager) {
    _Connections.emplace_back(msgr::ConnectMember(_Messager, "Warning", this, &LogfileOutput::DoWarning));
    _Connections.emplace_back(msgr::ConnectMember(_Messager, "DebugOutput", this, &LogfileOutput::DoDebugOutput));
    if (FILE* file = OpenLog("w")) {
        std::fputs(kLogStarted, file);
        std::fputc('\n', file);
        std::fclose(file);
    }
}

void LogfileOutput::DoDebugOutput(msgr::MessagePtr* pMessage) {
    WriteLine(kDebugOutputPrefix, TextOf(pMessage, false));
}

void LogfileOutput::DoWarning(msgr::MessagePtr* pMessage) {
    WriteLine(kWarningPrefix, TextOf(pMessage, true));
}

void LogfileOutput::WriteLine(const char* pPrefix, const std::string& pText) {
    const std::string line = pPrefix + pText + "\n";
    std::lock_guard<std::mutex> lock(_Mutex);
    if (FILE* file = OpenLog("a")) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fclose(file);
    }
}

// ---- ConsoleOutput ----

ConsoleOutput::ConsoleOutput(msgr::Messager* pMessager) : _Messager(pMessager) {
    _Connections.emplace_back(msgr::ConnectMember(_Messager, "Warning", this, &ConsoleOutput::DoWarning));
    _Connections.emplace_back(msgr::ConnectMember(_Messager, "DebugOutput", this, &ConsoleOutput::DoDebugOutput));
}

void ConsoleOutput::DoDebugOutput(msgr::MessagePtr* pMessage) {
    WriteLine(kDebugOutputPrefix, TextOf(pMessage, false));
}

void ConsoleOutput::DoWarning(msgr::MessagePtr* pMessage) {
    WriteLine(kWarningPrefix, TextOf(pMessage, true));
}

void ConsoleOutput::WriteLine(const char* pPrefix, const std::string& pText) {
    const std::string line = pPrefix + pText + "\n";
    std::lock_guard<std::mutex> lock(_Mutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

// ---- InternConsoleOutput ----

InternConsoleOutput::InternConsoleOutput(msgr::Messager* pMessager) : _Messager(pMessager) {
    _Connections.emplace_back(msgr::ConnectMember(_Messager, "Warning", this, &InternConsoleOutput::DoWarning));
    _Connections.emplace_back(msgr::ConnectMember(_Messager, "DebugOutput", this, &InternConsoleOutput::DoDebugOutput));
}

void InternConsoleOutput::DoDebugOutput(msgr::MessagePtr* pMessage) {
    Forward(kDebugOutputPrefix, TextOf(pMessage, false));
}

void InternConsoleOutput::DoWarning(msgr::MessagePtr* pMessage) {
    Forward(kWarningPrefix, TextOf(pMessage, true));
}

void InternConsoleOutput::Forward(const char* pPrefix, const std::string& pText) {
    msgr::Signal* signal = _Messager->GetSignal("AddConsoleLine");
    if (signal->empty())
        return;  // no console yet
    const std::wstring line = sys::Widen(pPrefix + pText);
    msgr::MessagePtr message(new msgr::MsgAddConsoleLine);
    static_cast<msgr::MsgAddConsoleLine*>(message.get())->_Line = &line;
    (*signal)(&message);
}

}  // namespace NyDebugStuff
