#pragma once
// Payloads of the input messages. Each input message names the newest holder of its
// kind's input focus (null when nobody holds it); only that owner acts on it.
#include "core/Message.h"

namespace msgr {

// Focus mask bits of "InputFocus".
enum InputFocusKind : unsigned char {
    FocusKeyboardKey = 1,
    FocusKeyboardChar = 2,
    FocusController = 4,
    FocusMouse = 8,
};

// Actions of "InputFocus".
enum InputFocusAction : int {
    FocusTake = 0,
    FocusGiveBack = 1,
    FocusQuery = 2,
};

// "InputFocus": take or give back the focus for the kinds in the mask, or ask (action 2)
// who holds the one kind the mask names; the answer is written into _Owner.
class MsgInputFocus : public Message {
public:
    int _Action = 0;
    unsigned char _Mask = 0;
    void* _Owner = nullptr;
};
NY_MESSAGE(MsgInputFocus, "InputFocus");

// "KeyboardKey": a key was pressed or released (OIS key code).
class MsgKeyboardKey : public Message {
public:
    void* _Owner = nullptr;
    bool _Pressed = false;
    int _Key = 0;
};
NY_MESSAGE(MsgKeyboardKey, "KeyboardKey");

// "KeyboardChar": a key press produced a character.
class MsgKeyboardChar : public Message {
public:
    void* _Owner = nullptr;
    wchar_t _Char = 0;
};
NY_MESSAGE(MsgKeyboardChar, "KeyboardChar");

// "Mouse": kind 0 button pressed, 1 button released, 2 moved. The button id (OIS mouse
// button) has a meaning for kinds 0 and 1 only.
class MsgMouse : public Message {
public:
    void* _Owner = nullptr;
    int _Kind = 0;
    int _AbsX = 0;
    int _AbsY = 0;
    int _RelX = 0;
    int _RelY = 0;
    int _AbsWheel = 0;
    int _RelWheel = 0;
    int _Button = 0;
};
NY_MESSAGE(MsgMouse, "Mouse");

// "Controller": kind 0 button pressed, 1 button released, 2 axis moved, 3 POV moved,
// 4 three-component vector moved. Kinds 2 and 3 carry an int in _Value (axis position or
// POV direction); kind 4 carries floats in _X (sharing _Value's storage), _Y and _Z.
class MsgController : public Message {
public:
    void* _Owner = nullptr;
    int _Kind = 0;
    int _Controller = 0;
    int _Index = 0;
    union {
        int _Value = 0;
        float _X;
    };
    float _Y = 0.0f;
    float _Z = 0.0f;
};
NY_MESSAGE(MsgController, "Controller");

// "GetInputInfo": out, the numbers of keyboards, mice and controllers.
class MsgGetInputInfo : public Message {
public:
    int* _Keyboards = nullptr;
    int* _Mice = nullptr;
    int* _Controllers = nullptr;
};
NY_MESSAGE(MsgGetInputInfo, "GetInputInfo");

}  // namespace msgr
