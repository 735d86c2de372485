#include "input/InputTest.h"

#include <cstdio>

#include "core/Messages.h"
#include "core/Text.h"

namespace WbDebugStuff {

namespace {

struct Texts {
    const char* info = "Input Info:\n";
    const char* keyboards = "Total Keyboards:\t";
    const char* mice = "Total Mice:\t";
    const char* controllers = "Total Controller:\t";
    const char* keyPressed = "Key pressed: ";
    const char* keyReleased = "Key released: ";
    const char* keyboardChar = "Keyboard Char: ";
    const char* mouse = "Mouse Message: PosRel ";
    const char* abs = " Abs ";
    const char* wheelAbs = "\n\tMausrad abs ";
    const char* wheelRel = " Mausrad rel ";
    const char* button = "\n\tButton ";
    const char* pressed = "pressed ";
    const char* released = "released ";
    const char* controller = "Controller No: ";
    const char* buttonPressed = "ButtonMessage\nButton Pressed: ";
    const char* buttonReleased = "ButtonMessage\nButton Released: ";
    const char* axis = "AxisMessage\nAxis No: ";
    const char* value = "Value: ";
    const char* pov = "POV Message\nPOV No: ";
    const char* vector = "Vec3 Message\nVec3 No: ";
    const char* directions[9] = {"is centered", "is north",     "is northwest", "is northeast", "is south",
                                 "is southwest", "is southeast", "is west",      "is east"};
} const kTexts;

std::string Number(int p) { return std::to_string(p); }

std::string Number(float p) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(p));
    return text;
}

}  // namespace

InputTest::InputTest(msgr::Messager* pMessager)
    : _Messager(pMessager), _DebugOutputSignal(pMessager->GetSignal("DebugOutput")) {
    _Connections.emplace_back(msgr::ConnectMember(pMessager, this, &InputTest::DoKeyboardChar));
    _Connections.emplace_back(msgr::ConnectMember(pMessager, this, &InputTest::DoKeyboardKey));
    _Connections.emplace_back(msgr::ConnectMember(pMessager, this, &InputTest::DoController));
    _Connections.emplace_back(msgr::ConnectMember(pMessager, this, &InputTest::DoMouse));

    int keyboards = 0, mice = 0, controllers = 0;
    {
        msgr::MessagePtr msg(new msgr::MsgGetInputInfo);
        auto* m = static_cast<msgr::MsgGetInputInfo*>(msg.get());
        m->_Keyboards = &keyboards;
        m->_Mice = &mice;
        m->_Controllers = &controllers;
        (*pMessager->GetSignal("GetInputInfo"))(&msg);
    }
    Output(std::string(kTexts.info) + kTexts.keyboards + Number(keyboards) + "\n" + kTexts.mice + Number(mice) +
           "\n" + kTexts.controllers + Number(controllers) + "\n");
}

void InputTest::Output(const std::string& pText) {
    msgr::MessagePtr msg(new msgr::MsgDebugOutput);
    static_cast<msgr::MsgDebugOutput*>(msg.get())->_Text = pText;
    (*_DebugOutputSignal)(&msg);
}

void InputTest::DoKeyboardKey(msgr::MsgKeyboardKey& pMsg) {
    const msgr::MsgKeyboardKey* m = &pMsg;
    Output((m->_Pressed ? kTexts.keyPressed : kTexts.keyReleased) + Number(m->_Key) + " ");
}

void InputTest::DoKeyboardChar(msgr::MsgKeyboardChar& pMsg) {
    const msgr::MsgKeyboardChar* m = &pMsg;
    // The character whole, as UTF-8: a single byte of a longer sequence would be no text.
    Output(kTexts.keyboardChar + sys::Narrow(std::wstring(1, m->_Char)));
}

void InputTest::DoMouse(msgr::MsgMouse& pMsg) {
    const msgr::MsgMouse* m = &pMsg;
    std::string text = kTexts.mouse + Number(m->_RelX) + " " + Number(m->_RelY) + kTexts.abs + Number(m->_AbsX) +
                       " " + Number(m->_AbsY) + kTexts.wheelAbs + Number(m->_AbsWheel) + kTexts.wheelRel +
                       Number(m->_RelWheel);
    if (m->_Kind == 0 || m->_Kind == 1)
        text += kTexts.button + std::string(m->_Kind == 0 ? kTexts.pressed : kTexts.released) + Number(m->_Button);
    Output(text);
}

void InputTest::DoController(msgr::MsgController& pMsg) {
    const msgr::MsgController* m = &pMsg;
    std::string text = kTexts.controller + Number(m->_Controller) + " ";
    const std::string index = Number(m->_Index) + " ";
    switch (m->_Kind) {
        case 0: text += kTexts.buttonPressed + index; break;
        case 1: text += kTexts.buttonReleased + index; break;
        case 2: text += kTexts.axis + index + kTexts.value + Number(m->_Value); break;
        case 3:
            text += kTexts.pov + index;
            if (m->_Value >= 0 && m->_Value <= 8)
                text += kTexts.directions[m->_Value];
            break;
        case 4:
            text += kTexts.vector + index + "x: " + Number(m->_X) + " " + "y: " + Number(m->_Y) + " " + "z: " +
                    Number(m->_Z) + " ";
            break;
        default: break;
    }
    Output(text);
}

}  // namespace WbDebugStuff
