/*
 * Writes each input message as one line of debug text, and the device counts once when
 * constructed. The constructor connects the handlers first and then asks for the counts with a
 * "GetInputInfo" message. Every handler builds its text from the shared label table and the Number
 * helpers, then passes it to Output, which sends it on the "DebugOutput" signal taken once in the
 * constructor.
 */
#include "input/InputTest.h"

#include <cstdio>

#include "core/messages/CoreMessages.h"
#include "core/Text.h"

namespace WbDebugStuff {

namespace {

// Every label in one constant object, so the handlers only join pieces and numbers.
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
    // Indexed by a POV message's value; DoController adds no direction text for values outside
    // 0..8.
    const char* directions[9] = {"is centered", "is north",     "is northwest", "is northeast", "is south",
                                 "is southwest", "is southeast", "is west",      "is east"};
} const kTexts;

// Integer fields are printed in decimal, with no padding.
std::string Number(int p) { return std::to_string(p); }

// "%.9g" gives enough significant digits to tell any two floats apart: 0.1f prints as
// "0.100000001", while 2.5f prints as "2.5" with no trailing zeros.
std::string Number(float p) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(p));
    return text;
}

}  // namespace

// Defines ConnectHandlers for the four messages in NY_INPUT_TEST_HANDLERS.
NY_CONNECT_HANDLERS(InputTest, NY_INPUT_TEST_HANDLERS)

InputTest::InputTest(msgr::Messager* pMessager)
    : _Messager(pMessager), _DebugOutputSignal(msgr::GetSignal<msgr::MsgDebugOutput>(pMessager)) {
    // The handlers are connected before the query is sent. The connections are stored in
    // _Connections and are cut when this object goes.
    ConnectHandlers(pMessager, _Connections);

    // The counts start at 0, so a query that nobody answers prints zeros and not garbage.
    int keyboards = 0, mice = 0, controllers = 0;
    {
        // The message carries pointers to these locals, and Output reads them right after Send
        // returns. The answer is therefore expected while Send is running.
        boost::shared_ptr<msgr::MsgGetInputInfo> info(new msgr::MsgGetInputInfo);
        info->_Keyboards = &keyboards;
        info->_Mice = &mice;
        info->_Controllers = &controllers;
        msgr::Send(pMessager, info);
    }
    Output(std::string(kTexts.info) + kTexts.keyboards + Number(keyboards) + "\n" + kTexts.mice + Number(mice) +
           "\n" + kTexts.controllers + Number(controllers) + "\n");
}

void InputTest::Output(const std::string& pText) { msgr::SendDebugOutput(_DebugOutputSignal, pText); }

void InputTest::DoKeyboardKey(msgr::MsgKeyboardKey& pMsg) {
    // Example: pressing key code 30 prints "Key pressed: 30 ". The trailing space separates key
    // lines that follow each other.
    Output((pMsg._Pressed ? kTexts.keyPressed : kTexts.keyReleased) + Number(pMsg._Key) + " ");
}

void InputTest::DoKeyboardChar(msgr::MsgKeyboardChar& pMsg) {
    // The character whole, as UTF-8: a single byte of a longer sequence would be no text.
    Output(kTexts.keyboardChar + sys::Narrow(std::wstring(1, pMsg._Char)));
}

void InputTest::DoMouse(msgr::MsgMouse& pMsg) {
    std::string text = kTexts.mouse + Number(pMsg._RelX) + " " + Number(pMsg._RelY) + kTexts.abs + Number(pMsg._AbsX) +
                       " " + Number(pMsg._AbsY) + kTexts.wheelAbs + Number(pMsg._AbsWheel) + kTexts.wheelRel +
                       Number(pMsg._RelWheel);
    // Only kinds 0 (pressed) and 1 (released) carry a button. Any other kind prints positions and
    // wheel values only.
    if (pMsg._Kind == 0 || pMsg._Kind == 1)
        text += kTexts.button + std::string(pMsg._Kind == 0 ? kTexts.pressed : kTexts.released) + Number(pMsg._Button);
    Output(text);
}

void InputTest::DoController(msgr::MsgController& pMsg) {
    std::string text = kTexts.controller + Number(pMsg._Controller) + " ";
    // The index is used by every kind below, so it is formatted once.
    const std::string index = Number(pMsg._Index) + " ";
    switch (pMsg._Kind) {
        case 0: text += kTexts.buttonPressed + index; break;
        case 1: text += kTexts.buttonReleased + index; break;
        // Axis messages alone add the integer value after the axis number.
        case 2: text += kTexts.axis + index + kTexts.value + Number(pMsg._Value); break;
        case 3:
            text += kTexts.pov + index;
            if (pMsg._Value >= 0 && pMsg._Value <= 8)
                text += kTexts.directions[pMsg._Value];
            break;
        case 4:
            // Vector messages print the three float components with labels, each in "%.9g" form.
            text += kTexts.vector + index + "x: " + Number(pMsg._X) + " " + "y: " + Number(pMsg._Y) + " " + "z: " +
                    Number(pMsg._Z) + " ";
            break;
        // An unknown kind still prints the controller number, so the message is not lost.
        default: break;
    }
    Output(text);
}

}  // namespace WbDebugStuff
