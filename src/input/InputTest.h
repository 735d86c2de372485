#pragma once
// A debugging aid: writes every input message ("KeyboardKey", "KeyboardChar", "Mouse",
// "Controller"), whoever it is meant for, as one "DebugOutput" text, and the device counts
// ("GetInputInfo") once on construction. Start-up does not create one; construct it after
// the input task to watch what the devices send.
//
//   WbDebugStuff::InputTest watcher(messager);   // "Input Info:\nTotal Keyboards:\t1\n..."
#include <string>
#include <vector>


#include "core/Messager.h"

namespace msgr {
class MsgKeyboardKey;
class MsgKeyboardChar;
class MsgMouse;
class MsgController;
}  // namespace msgr

namespace WbDebugStuff {

class InputTest {
public:
    explicit InputTest(msgr::Messager* pMessager);

    void DoKeyboardKey(msgr::MsgKeyboardKey& pMsg);
    void DoKeyboardChar(msgr::MsgKeyboardChar& pMsg);
    void DoMouse(msgr::MsgMouse& pMsg);
    void DoController(msgr::MsgController& pMsg);

    msgr::Messager* _Messager;
    msgr::Signal* _DebugOutputSignal;

private:
    void Output(const std::string& pText);
    // Cut when the object goes, so that a listener destroyed early receives nothing.
    std::vector<msgr::ScopedConnection> _Connections;
};

}  // namespace WbDebugStuff
