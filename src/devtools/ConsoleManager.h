#pragma once
// The in-engine Lua console: its toggle key (OIS key 41, the key left of 1) enables and
// disables it whoever holds the keyboard focus; while enabled it holds the key, character
// and mouse focus, edits its input line and runs a line on Enter through
// "LuaDoConsoleString", echoing whether it failed.
#include <string>

#include <vector>


#include "core/Messager.h"
#include "core/Timer.h"
#include "core/tasks/Task.h"

namespace lua {

class ConsoleManager : public tsk::Task {
public:
    explicit ConsoleManager(msgr::Messager* pMessager);
    ~ConsoleManager() override;

    void Work(uint32_t pThread) override;

    void DoKeyboardKey(msgr::MessagePtr* pMsg);
    void DoKeyboardChar(msgr::MessagePtr* pMsg);
    void DoMouse(msgr::MessagePtr* pMsg);

    void SetEnabled(bool pEnabled);
    // Runs the input line (when not empty) and echoes the result to the console.
    void Execute();

    static const int kToggleKey = 41;

    msgr::Messager* _Messager;
    sys::Timer _Timer;
    bool _Enabled;
    bool _SkipToggleChar;  // the character that the toggle key itself produces
    std::string _InputLine;
    msgr::Signal* _SetConsoleInputLine;
    msgr::Signal* _ConsoleScrollDown;
    msgr::Signal* _ConsoleScrollUp;
    msgr::Signal* _AddConsoleLine;
    msgr::Signal* _ConsoleSetEnabled;
    msgr::Signal* _InputFocus;
    msgr::Signal* _LuaDoConsoleString;

private:
    void SendInputLine();
    void AddLine(const std::string& pText);
    // Cut when the object goes, so that no message reaches it afterwards.
    std::vector<msgr::ScopedConnection> _Connections;
};

}  // namespace lua
