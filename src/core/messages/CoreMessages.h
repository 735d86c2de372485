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

}  // namespace msgr
