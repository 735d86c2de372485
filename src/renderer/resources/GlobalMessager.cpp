#include "renderer/resources/GlobalMessager.h"

#include "core/Messages.h"

namespace renderer {

msgr::Messager* GlobalMessager = nullptr;

void SetMessager(msgr::Messager* pMessager) { GlobalMessager = pMessager; }

void SendWarning(const std::string& pText) {
    msgr::MsgWarning* payload = new msgr::MsgWarning;
    msgr::MessagePtr msg(payload);
    payload->_Text = pText;
    (*GlobalMessager->GetSignal("Warning"))(&msg);
}

void SendDebugOutput(const std::string& pText) {
    msgr::MsgDebugOutput* payload = new msgr::MsgDebugOutput;
    msgr::MessagePtr msg(payload);
    payload->_Text = pText;
    (*GlobalMessager->GetSignal("DebugOutput"))(&msg);
}

}  // namespace renderer
