#pragma once
// A debugging aid: writes every input message ("KeyboardKey", "KeyboardChar", "Mouse",
// "Controller"), whoever it is meant for, as one "DebugOutput" text, and the device counts
// ("GetInputInfo") once on construction. Start-up does not create one; construct it after
// the input task to watch what the devices send.
//
//   WbDebugStuff::InputTest watcher(messager);   // "Input Info:\nTotal Keyboards:\t1\n..."
#include <string>

#include "core/HandlerList.h"
#include "core/messages/InputMessages.h"

// The messages the watcher shows, in connection order.
#define NY_INPUT_TEST_HANDLERS(CLASS, NONE) \
    CLASS(MsgKeyboardChar, DoKeyboardChar) \
    CLASS(MsgKeyboardKey, DoKeyboardKey) \
    CLASS(MsgController, DoController) \
    CLASS(MsgMouse, DoMouse)

namespace WbDebugStuff {

class InputTest {
public:
    explicit InputTest(msgr::Messager* pMessager);

    NY_DECLARE_HANDLERS(NY_INPUT_TEST_HANDLERS)

    msgr::Messager* _Messager;
    msgr::Signal* _DebugOutputSignal;

private:
    void Output(const std::string& pText);
    // Cut when the object goes, so that a listener destroyed early receives nothing.
    msgr::ConnectionList _Connections;
};

}  // namespace WbDebugStuff
