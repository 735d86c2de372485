/*
 * Sends text as "Warning" or "DebugOutput" payloads, through a given signal or through the one
 * GetSignal finds in the messenger for that payload type.
 */
#include "core/messages/CoreMessages.h"

#include "core/Messager.h"

namespace msgr {

namespace {

template <class T>
void SendText(Signal* pSignal, const std::string& pText) {
    // Each call builds its own payload, so the copied text belongs to that one message.
    boost::shared_ptr<T> payload(new T);
    payload->_Text = pText;
    Send(pSignal, payload);
}

}  // namespace

void SendWarning(Signal* pSignal, const std::string& pText) { SendText<MsgWarning>(pSignal, pText); }

void SendWarning(Messager* pMessager, const std::string& pText) {
    SendText<MsgWarning>(GetSignal<MsgWarning>(pMessager), pText);
}

void SendDebugOutput(Signal* pSignal, const std::string& pText) { SendText<MsgDebugOutput>(pSignal, pText); }

void SendDebugOutput(Messager* pMessager, const std::string& pText) {
    SendText<MsgDebugOutput>(GetSignal<MsgDebugOutput>(pMessager), pText);
}

}  // namespace msgr
