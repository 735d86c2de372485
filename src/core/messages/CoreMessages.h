#pragma once
// Payloads of the log and core messages: "Warning", "DebugOutput" and "Exception".
// "QuitApplication" is sent with a null argument and has no payload class.
#include <string>

#include "core/Message.h"
#include "core/NyException.h"

namespace msgr {

// "Warning": a non-fatal problem for the log outputs.
class MsgWarning : public Message {
public:
    std::string _Text;
};
NY_MESSAGE(MsgWarning, "Warning");

// "DebugOutput": trace text for the log outputs.
class MsgDebugOutput : public Message {
public:
    std::string _Text;
};
NY_MESSAGE(MsgDebugOutput, "DebugOutput");

// "Exception": an exception that escaped a task. Built with placeholder texts, which the
// sender overwrites with the caught exception's message and where-text.
class MsgException : public Message {
public:
    MsgException() : _Exception("Empty Exception", "Message") {}

    NyException _Exception;
};
NY_MESSAGE(MsgException, "Exception");

class Messager;
class Signal;

// Sends pText as "Warning" or "DebugOutput", through the messenger or through the signal of
// that name looked up earlier:
//
//   msgr::SendWarning(messager, text);          // as the string form sends it, checked
void SendWarning(Messager* pMessager, const std::string& pText);
void SendWarning(Signal* pSignal, const std::string& pText);
void SendDebugOutput(Messager* pMessager, const std::string& pText);
void SendDebugOutput(Signal* pSignal, const std::string& pText);

// Sent with a null argument.
NY_EMPTY_MESSAGE(QuitApplication);

}  // namespace msgr
