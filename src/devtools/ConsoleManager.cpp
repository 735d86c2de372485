#include "devtools/ConsoleManager.h"

#include "core/Messages.h"
#include "input/ConsoleKey.h"

namespace lua {

namespace {
const unsigned char kFocusMask = msgr::FocusKeyboardKey | msgr::FocusKeyboardChar | msgr::FocusMouse;
const int kWheelStep = 120;
}  // namespace

ConsoleManager::ConsoleManager(msgr::Messager* pMessager)
    : _Messager(pMessager),
      _SetConsoleInputLineSignal(pMessager->GetSignal("SetConsoleInputLine")),
      _ConsoleScrollDownSignal(pMessager->GetSignal("ConsoleScrollDown")),
      _ConsoleScrollUpSignal(pMessager->GetSignal("ConsoleScrollUp")),
      _AddConsoleLineSignal(pMessager->GetSignal("AddConsoleLine")),
      _ConsoleSetEnabledSignal(pMessager->GetSignal("ConsoleSetEnabled")),
      _InputFocusSignal(pMessager->GetSignal("InputFocus")),
      _LuaDoConsoleStringSignal(pMessager->GetSignal("LuaDoConsoleString")),
      _ScrollUpHeld(false),
      _ScrollDownHeld(false),
      _BackspaceHeld(false),
      _LeftHeld(false),
      _RightHeld(false),
      _ScrollFirstRepeat(true),
      _BackspaceFirstRepeat(true),
      _CursorFirstRepeat(true),
      _CursorVisible(true),
      _ScrollTime(0),
      _BackspaceTime(0),
      _CursorTime(0) {
    _Name = "LuaConsole";
    _Active = false;
    _Connections.emplace_back(msgr::ConnectMember(pMessager, this, &ConsoleManager::DoKeyboardChar));
    _Connections.emplace_back(msgr::ConnectMember(pMessager, this, &ConsoleManager::DoKeyboardKey));
    _Connections.emplace_back(msgr::ConnectMember(pMessager, this, &ConsoleManager::DoMouse));
}

ConsoleManager::~ConsoleManager() = default;

double ConsoleManager::Now() { return _Timer.GetMilliseconds(); }

void ConsoleManager::Work(uint32_t) {
    double now = Now();
    // The blink and the cursor keys share one time: while a cursor key is held the mark
    // stays, or the blink would take every first repeat of the key.
    if (!_LeftHeld && !_RightHeld && now - _CursorTime > kBlinkMs) {
        _CursorVisible = !_CursorVisible;
        _CursorTime = Now();
    }
    SendInputLine();

    double limit = _BackspaceFirstRepeat ? kFirstRepeatMs : kRepeatMs;
    if (_BackspaceHeld && now - _BackspaceTime > limit) {
        _InputBuffer.Backspace();
        _BackspaceTime = Now();
        _BackspaceFirstRepeat = false;
    }

    now = Now();
    limit = _ScrollFirstRepeat ? kFirstRepeatMs : kRepeatMs;
    if (_ScrollDownHeld && now - _ScrollTime > limit) {
        SendScroll(false);
        _ScrollTime = Now();
        _ScrollFirstRepeat = false;
    }
    if (_ScrollUpHeld && now - _ScrollTime > limit) {
        SendScroll(true);
        _ScrollTime = Now();
        _ScrollFirstRepeat = false;
    }

    now = Now();
    limit = _CursorFirstRepeat ? kFirstRepeatMs : kRepeatMs;
    if (_LeftHeld && now - _CursorTime > limit) {
        _InputBuffer.CursorLeft();
        _CursorTime = Now();
        _CursorFirstRepeat = false;
    }
    if (_RightHeld && now - _CursorTime > limit) {
        _InputBuffer.CursorRight();
        _CursorTime = Now();
        _CursorFirstRepeat = false;
    }
}

void ConsoleManager::SetEnabled(bool pEnabled) {
    {
        msgr::MessagePtr msg(new msgr::MsgInputFocus);
        auto* f = static_cast<msgr::MsgInputFocus*>(msg.get());
        f->_Action = pEnabled ? msgr::FocusTake : msgr::FocusGiveBack;
        f->_Mask = kFocusMask;
        f->_Owner = this;
        (*_InputFocusSignal)(&msg);
    }
    {
        msgr::MessagePtr msg(new msgr::MsgConsoleSetEnabled);
        static_cast<msgr::MsgConsoleSetEnabled*>(msg.get())->_Enabled = pEnabled;
        (*_ConsoleSetEnabledSignal)(&msg);
    }
    _Active = pEnabled;
}

void ConsoleManager::DoKeyboardKey(msgr::MsgKeyboardKey& pMsg) {
    // The owner is not looked at: the toggle key must reach a closed console, which holds
    // no focus.
    msgr::MsgKeyboardKey* m = &pMsg;
    if (!m->_Pressed) {
        switch (m->_Key) {
            case KeyBackspace: _BackspaceHeld = false; break;
            case KeyPageUp: _ScrollUpHeld = false; break;
            case KeyPageDown: _ScrollDownHeld = false; break;
            case KeyLeft: _LeftHeld = false; break;
            case KeyRight: _RightHeld = false; break;
            default: break;
        }
        return;
    }
    if (!_Active) {
        if (m->_Key == input::ConsoleKey)
            SetEnabled(true);
        return;
    }
    switch (m->_Key) {
        case KeyBackspace:
            _InputBuffer.Backspace();
            _BackspaceHeld = true;
            _BackspaceFirstRepeat = true;
            _BackspaceTime = Now();
            break;
        case KeyReturn:
            Execute();
            break;
        case input::ConsoleKey:
            SetEnabled(false);
            break;
        case KeyUp:
            _InputBuffer.HistoryPrevious();
            SendInputLine();
            break;
        case KeyPageUp:
            SendScroll(true);
            _ScrollUpHeld = true;
            _ScrollDownHeld = false;
            _ScrollTime = Now();
            _ScrollFirstRepeat = true;
            break;
        case KeyLeft:
            _InputBuffer.CursorLeft();
            _RightHeld = false;
            _LeftHeld = true;
            _CursorFirstRepeat = true;
            _CursorTime = Now();
            break;
        case KeyRight:
            _InputBuffer.CursorRight();
            _RightHeld = true;
            _LeftHeld = false;
            _CursorFirstRepeat = true;
            _CursorTime = Now();
            break;
        case KeyDown:
            _InputBuffer.HistoryNext();
            SendInputLine();
            break;
        case KeyPageDown:
            SendScroll(false);
            _ScrollDownHeld = true;
            _ScrollUpHeld = false;
            _ScrollTime = Now();
            _ScrollFirstRepeat = true;
            break;
        default:
            break;
    }
}

void ConsoleManager::DoKeyboardChar(msgr::MsgKeyboardChar& pMsg) {
    msgr::MsgKeyboardChar* m = &pMsg;
    if (m->_Owner != this)
        return;
    // Control characters (backspace, tab, line feed, return, escape) are keys here.
    if (static_cast<unsigned>(m->_Char) <= 30)
        return;
    _InputBuffer.InsertChar(m->_Char);
    SendInputLine();
}

void ConsoleManager::DoMouse(msgr::MsgMouse& pMsg) {
    msgr::MsgMouse* m = &pMsg;
    if (m->_Owner != this || m->_RelWheel == 0)
        return;
    const int steps = m->_RelWheel / kWheelStep;  // truncated toward zero
    for (int i = 0; i < steps; ++i)
        SendScroll(true);
    for (int i = 0; i < -steps; ++i)
        SendScroll(false);
}

void ConsoleManager::SendScroll(bool pUp) { (*(pUp ? _ConsoleScrollUpSignal : _ConsoleScrollDownSignal))(nullptr); }

void ConsoleManager::SendInputLine() {
    const std::wstring text = _InputBuffer.GetDisplayLine(_CursorVisible);
    msgr::MessagePtr msg(new msgr::MsgSetConsoleInputLine);
    static_cast<msgr::MsgSetConsoleInputLine*>(msg.get())->_Line = &text;
    (*_SetConsoleInputLineSignal)(&msg);
}

void ConsoleManager::SendLine() {
    const std::wstring text = _InputBuffer.GetLine();
    msgr::MessagePtr msg(new msgr::MsgAddConsoleLine);
    static_cast<msgr::MsgAddConsoleLine*>(msg.get())->_Line = &text;
    (*_AddConsoleLineSignal)(&msg);
}

void ConsoleManager::Execute() {
    bool error = false;
    const std::string text = _InputBuffer.GetNarrowLine();
    if (text.empty()) {
        SendLine();
        _InputBuffer.Clear();
        return;
    }
    {
        msgr::MessagePtr msg(new msgr::MsgLuaDoString);
        auto* d = static_cast<msgr::MsgLuaDoString*>(msg.get());
        d->_Code = text.c_str();
        d->_Failed = &error;
        (*_LuaDoConsoleStringSignal)(&msg);
    }
    _InputBuffer.CommitLine(error);
    SendLine();
    _InputBuffer.Clear();
}

}  // namespace lua
