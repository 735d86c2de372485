#include "devtools/ConsoleManager.h"

#include "core/Messages.h"
#include "core/Text.h"

namespace lua {

namespace {
const char* const kFailed = " : executed with Error";
const char* const kSucceeded = " : executed successfull";
const unsigned char kFocusMask = 11;  // keys, characters, mouse
}  // namespace

ConsoleManager::ConsoleManager(msgr::Messager* pMessager)
    : _Messager(pMessager), _Enabled(false), _SkipToggleChar(false) {
    _Name = "LuaConsole";
    _Connections.emplace_back(msgr::ConnectMember(pMessager, "KeyboardChar", this, &ConsoleManager::DoKeyboardChar));
    _Connections.emplace_back(msgr::ConnectMember(pMessager, "KeyboardKey", this, &ConsoleManager::DoKeyboardKey));
    _Connections.emplace_back(msgr::ConnectMember(pMessager, "Mouse", this, &ConsoleManager::DoMouse));
    _SetConsoleInputLine = pMessager->GetSignal("SetConsoleInputLine");
    _ConsoleScrollDown = pMessager->GetSignal("ConsoleScrollDown");
    _ConsoleScrollUp = pMessager->GetSignal("ConsoleScrollUp");
    _AddConsoleLine = pMessager->GetSignal("AddConsoleLine");
    _ConsoleSetEnabled = pMessager->GetSignal("ConsoleSetEnabled");
    _InputFocus = pMessager->GetSignal("InputFocus");
    _LuaDoConsoleString = pMessager->GetSignal("LuaDoConsoleString");
}

ConsoleManager::~ConsoleManager() = default;

void ConsoleManager::Work(uint32_t) {}

void ConsoleManager::SetEnabled(bool pEnabled) {
    if (pEnabled == _Enabled)
        return;
    _Enabled = pEnabled;
    {
        msgr::MessagePtr msg(new msgr::MsgInputFocus);
        auto* f = static_cast<msgr::MsgInputFocus*>(msg.get());
        f->_Action = pEnabled ? 0 : 1;
        f->_Mask = kFocusMask;
        f->_Owner = this;
        (*_InputFocus)(&msg);
    }
    msgr::MessagePtr msg(new msgr::MsgConsoleSetEnabled);
    static_cast<msgr::MsgConsoleSetEnabled*>(msg.get())->_Enabled = pEnabled;
    (*_ConsoleSetEnabled)(&msg);
}

void ConsoleManager::DoKeyboardKey(msgr::MessagePtr* pMsg) {
    auto* m = static_cast<msgr::MsgKeyboardKey*>(pMsg->get());
    // The toggle key acts whoever holds the keyboard focus.
    if (m->_Key == kToggleKey) {
        if (m->_Pressed) {
            SetEnabled(!_Enabled);
            _SkipToggleChar = true;
        }
        return;
    }
    if (m->_Owner != this || !m->_Pressed)
        return;
    if (m->_Key == 201)  // page up
        (*_ConsoleScrollUp)(nullptr);
    else if (m->_Key == 209)  // page down
        (*_ConsoleScrollDown)(nullptr);
}

void ConsoleManager::DoKeyboardChar(msgr::MessagePtr* pMsg) {
    auto* m = static_cast<msgr::MsgKeyboardChar*>(pMsg->get());
    if (_SkipToggleChar) {
        _SkipToggleChar = false;
        return;
    }
    if (m->_Owner != this || !_Enabled)
        return;
    wchar_t c = m->_Char;
    if (c == 13) {
        Execute();
    } else if (c == 8) {
        std::wstring line = sys::Widen(_InputLine);
        if (!line.empty())
            line.pop_back();
        _InputLine = sys::Narrow(line);
    } else if (c >= 32 && c != 127) {
        _InputLine += sys::Narrow(std::wstring(1, c));
    }
    SendInputLine();
}

void ConsoleManager::DoMouse(msgr::MessagePtr*) {}

void ConsoleManager::Execute() {
    if (_InputLine.empty())
        return;
    std::string line = _InputLine;
    _InputLine.clear();
    SendInputLine();
    bool failed = false;
    {
        msgr::MessagePtr msg(new msgr::MsgLuaDoString);
        auto* d = static_cast<msgr::MsgLuaDoString*>(msg.get());
        d->_Code = line.c_str();
        d->_Failed = &failed;
        (*_LuaDoConsoleString)(&msg);
    }
    AddLine(line + (failed ? kFailed : kSucceeded));
}

void ConsoleManager::SendInputLine() {
    std::wstring wide = sys::Widen(_InputLine);
    msgr::MessagePtr msg(new msgr::MsgSetConsoleInputLine);
    static_cast<msgr::MsgSetConsoleInputLine*>(msg.get())->_Line = &wide;
    (*_SetConsoleInputLine)(&msg);
}

void ConsoleManager::AddLine(const std::string& pText) {
    std::wstring wide = sys::Widen(pText);
    msgr::MessagePtr msg(new msgr::MsgAddConsoleLine);
    static_cast<msgr::MsgAddConsoleLine*>(msg.get())->_Line = &wide;
    (*_AddConsoleLine)(&msg);
}

}  // namespace lua
