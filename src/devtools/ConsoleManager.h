#pragma once
// The in-engine Lua console (task "LuaConsole"): its toggle key (OIS key 41, the key left
// of 1) opens and closes it whoever holds the keyboard focus. While open it holds the key,
// character and mouse focus (mask 11), edits its input line (cursor keys, backspace,
// history with Up and Down), scrolls the display (Page Up/Down, mouse wheel), blinks the
// cursor and repeats held keys in Work, and runs a line on Return through
// "LuaDoConsoleString", echoing whether it failed. It draws nothing itself: the console
// display (renderer::Console) shows what it sends.
#include <cstdint>
#include <string>
#include <vector>


#include "core/HandlerList.h"
#include "core/Timer.h"
#include "core/messages/InputMessages.h"
#include "core/tasks/Task.h"
#include "devtools/ConsoleInputBuffer.h"

// The Lua console's messages, in connection order.
#define NY_CONSOLE_MANAGER_HANDLERS(CLASS, NONE) \
    CLASS(MsgKeyboardChar, DoKeyboardChar) \
    CLASS(MsgKeyboardKey, DoKeyboardKey) \
    CLASS(MsgMouse, DoMouse)

namespace lua {

class ConsoleManager : public tsk::Task {
public:
    explicit ConsoleManager(msgr::Messager* pMessager);
    ~ConsoleManager() override;

    // One frame: cursor blink, the input line to the display, repeats of held keys.
    void Work(uint32_t pThread) override;

    NY_DECLARE_HANDLERS(NY_CONSOLE_MANAGER_HANDLERS)

    void SetEnabled(bool pEnabled);
    void SendInputLine();
    void SendLine();
    // Runs the input line (Return) and echoes the result to the display.
    void Execute();

    // Key codes (OIS) the open console acts on.
    enum Key {
        KeyBackspace = 14,
        KeyReturn = 28,
        KeyUp = 200,
        KeyPageUp = 201,
        KeyLeft = 203,
        KeyRight = 205,
        KeyDown = 208,
        KeyPageDown = 209,
    };
    // Key repeat: the first repeat after this many milliseconds, then every kRepeatMs; the
    // cursor mark toggles every kBlinkMs.
    static constexpr double kFirstRepeatMs = 800.0;
    static constexpr double kRepeatMs = 80.0;
    static constexpr double kBlinkMs = 800.0;

    msgr::Messager* _Messager;
    msgr::Signal* _SetConsoleInputLineSignal;
    msgr::Signal* _ConsoleScrollDownSignal;
    msgr::Signal* _ConsoleScrollUpSignal;
    msgr::Signal* _AddConsoleLineSignal;
    msgr::Signal* _ConsoleSetEnabledSignal;
    msgr::Signal* _InputFocusSignal;
    msgr::Signal* _LuaDoConsoleStringSignal;
    bool _ScrollUpHeld;
    bool _ScrollDownHeld;
    bool _BackspaceHeld;
    bool _LeftHeld;
    bool _RightHeld;
    bool _ScrollFirstRepeat;
    bool _BackspaceFirstRepeat;
    bool _CursorFirstRepeat;
    bool _CursorVisible;
    sys::Timer _Timer;
    double _ScrollTime;
    double _BackspaceTime;
    double _CursorTime;
    ConsoleInputBuffer _InputBuffer;

protected:
    // Milliseconds of the console's clock (tests replace it).
    virtual double Now();

private:
    // The keys of DoKeyboardKey: a released key ends its repeat; a key pressed while the
    // console is open edits, runs, scrolls or closes. HoldScroll and HoldCursor act once
    // and start the key's repeat.
    void ReleaseKey(int pKey);
    void PressKey(int pKey);
    void HoldScroll(bool pUp);
    void HoldCursor(bool pLeft);
    void SendScroll(bool pUp);
    // Cut when the object goes, so that no message reaches it afterwards.
    msgr::ConnectionList _Connections;
};

}  // namespace lua
