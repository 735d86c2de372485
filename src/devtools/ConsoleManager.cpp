/*
 * Turns the console's keyboard, character and mouse messages into edits of a ConsoleInputBuffer
 * and into messages for the console display and for Lua. A key press acts at once, then sets a
 * held flag and a start time. Work runs each frame and compares those flags and times with the
 * timer to blink the cursor and to repeat backspace, scrolling and cursor moves. Every change of
 * the line goes to the display through SendInputLine. Return sends the narrow line to Lua, then
 * echoes and clears it. Until SetEnabled(true) sets _Active, only the toggle key acts.
 */
#include "devtools/ConsoleManager.h"

#include "core/messages/ConsoleMessages.h"
#include "core/messages/LuaMessages.h"
#include "input/ConsoleKey.h"

namespace lua {

namespace {
// The focus the console takes on opening and gives back on closing: keyboard keys, keyboard
// characters and the mouse.
const unsigned char kFocusMask = msgr::FocusKeyboardKey | msgr::FocusKeyboardChar | msgr::FocusMouse;
// Wheel units per scroll step.
const int kWheelStep = 120;
}  // namespace

NY_CONNECT_HANDLERS(ConsoleManager, NY_CONSOLE_MANAGER_HANDLERS)

ConsoleManager::ConsoleManager(msgr::Messager* pMessager)
    : _Messager(pMessager),
      _SetConsoleInputLineSignal(msgr::GetSignal<msgr::MsgSetConsoleInputLine>(pMessager)),
      _ConsoleScrollDownSignal(msgr::GetSignal<msgr::tag::ConsoleScrollDown>(pMessager)),
      _ConsoleScrollUpSignal(msgr::GetSignal<msgr::tag::ConsoleScrollUp>(pMessager)),
      _AddConsoleLineSignal(msgr::GetSignal<msgr::MsgAddConsoleLine>(pMessager)),
      _ConsoleSetEnabledSignal(msgr::GetSignal<msgr::MsgConsoleSetEnabled>(pMessager)),
      _InputFocusSignal(msgr::GetSignal<msgr::MsgInputFocus>(pMessager)),
      _LuaDoConsoleStringSignal(msgr::GetSignal<msgr::MsgLuaDoString>(pMessager)),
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
    // Starts closed: until the toggle key opens it, DoKeyboardKey acts on no other press.
    _Active = false;
    ConnectHandlers(pMessager, _Connections);
}

ConsoleManager::~ConsoleManager() = default;

double ConsoleManager::Now() { return _Timer.GetMilliseconds(); }

void ConsoleManager::Work(uint32_t) {
    double now = Now();
    // The blink and the cursor keys share one time: while a cursor key is held the mark
    // stays, or the blink would take every first repeat of the key.
    if (!_LeftHeld && !_RightHeld && now - _CursorTime > kBlinkMs) {
        // The blink restarts from this time, so the mark is on for kBlinkMs and then off for
        // kBlinkMs.
        _CursorVisible = !_CursorVisible;
        _CursorTime = Now();
    }
    // The line goes to the display every frame, so a blink toggle shows even when nothing was
    // edited.
    SendInputLine();

    // The first repeat waits kFirstRepeatMs and later ones wait kRepeatMs. Backspace held from t=0
    // deletes at the press, again after 800 ms, then about every 80 ms, as frame timing allows.
    double limit = _BackspaceFirstRepeat ? kFirstRepeatMs : kRepeatMs;
    if (_BackspaceHeld && now - _BackspaceTime > limit) {
        _InputBuffer.Backspace();
        _BackspaceTime = Now();
        _BackspaceFirstRepeat = false;
    }

    // Each group compares against a fresh reading taken after the previous group's calls.
    now = Now();
    limit = _ScrollFirstRepeat ? kFirstRepeatMs : kRepeatMs;
    // Up and down share _ScrollTime and _ScrollFirstRepeat, and HoldScroll leaves only one of the
    // two held flags set, so at most one of these blocks fires.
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
    // The cursor repeat shares _CursorTime with the blink, and HoldCursor leaves only one of left
    // and right held.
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

// The focus message names this object as owner. DoKeyboardChar and DoMouse accept only messages
// owned by this object, so the focus message goes before the display is switched and _Active
// changes.
void ConsoleManager::SetEnabled(bool pEnabled) {
    {
        boost::shared_ptr<msgr::MsgInputFocus> focus(new msgr::MsgInputFocus);
        focus->_Action = pEnabled ? msgr::FocusTake : msgr::FocusGiveBack;
        focus->_Mask = kFocusMask;
        focus->_Owner = this;
        msgr::Send(_InputFocusSignal, focus);
    }
    {
        boost::shared_ptr<msgr::MsgConsoleSetEnabled> enabled(new msgr::MsgConsoleSetEnabled);
        enabled->_Enabled = pEnabled;
        msgr::Send(_ConsoleSetEnabledSignal, enabled);
    }
    _Active = pEnabled;
}

// Releases are handled even while the console is closed, so a key still held when it closes stops
// repeating.
void ConsoleManager::DoKeyboardKey(msgr::MsgKeyboardKey& pMsg) {
    // The owner is not looked at: the toggle key must reach a closed console, which holds
    // no focus.
    if (!pMsg._Pressed)
        ReleaseKey(pMsg._Key);
    else if (_Active)
        PressKey(pMsg._Key);
    else if (pMsg._Key == input::ConsoleKey)
        SetEnabled(true);
}

// A release only ends the key's repeat; keys that have no repeat are ignored.
void ConsoleManager::ReleaseKey(int pKey) {
    switch (pKey) {
        case KeyBackspace: _BackspaceHeld = false; break;
        case KeyPageUp: _ScrollUpHeld = false; break;
        case KeyPageDown: _ScrollDownHeld = false; break;
        case KeyLeft: _LeftHeld = false; break;
        case KeyRight: _RightHeld = false; break;
        default: break;
    }
}

// Runs only while the console is open. Up and Down send the browsed line at once rather than
// waiting for the next Work.
void ConsoleManager::PressKey(int pKey) {
    switch (pKey) {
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
            HoldScroll(true);
            break;
        case KeyLeft:
            HoldCursor(true);
            break;
        case KeyRight:
            HoldCursor(false);
            break;
        case KeyDown:
            _InputBuffer.HistoryNext();
            SendInputLine();
            break;
        case KeyPageDown:
            HoldScroll(false);
            break;
        default:
            break;
    }
}

// Pressing one scroll key ends the other's repeat, because both flags are set from pUp.
void ConsoleManager::HoldScroll(bool pUp) {
    SendScroll(pUp);
    _ScrollUpHeld = pUp;
    _ScrollDownHeld = !pUp;
    _ScrollTime = Now();
    _ScrollFirstRepeat = true;
}

// Resetting _CursorTime starts the repeat clock and also holds off the next blink toggle.
void ConsoleManager::HoldCursor(bool pLeft) {
    if (pLeft)
        _InputBuffer.CursorLeft();
    else
        _InputBuffer.CursorRight();
    _LeftHeld = pLeft;
    _RightHeld = !pLeft;
    _CursorFirstRepeat = true;
    _CursorTime = Now();
}

void ConsoleManager::DoKeyboardChar(msgr::MsgKeyboardChar& pMsg) {
    if (pMsg._Owner != this)
        return;
    // Control characters (backspace, tab, line feed, return, escape) are keys here.
    if (static_cast<unsigned>(pMsg._Char) <= 30)
        return;
    // The character goes in at the cursor and the new line is sent at once.
    _InputBuffer.InsertChar(pMsg._Char);
    SendInputLine();
}

void ConsoleManager::DoMouse(msgr::MsgMouse& pMsg) {
    // Acts only while this console owns the mouse focus, and only on wheel motion.
    if (pMsg._Owner != this || pMsg._RelWheel == 0)
        return;
    const int steps = pMsg._RelWheel / kWheelStep;  // truncated toward zero
    // E.g. _RelWheel 240 gives two scrolls up, -120 gives one down, and 60 gives none.
    for (int i = 0; i < steps; ++i)
        SendScroll(true);
    for (int i = 0; i < -steps; ++i)
        SendScroll(false);
}

void ConsoleManager::SendScroll(bool pUp) { msgr::SendNull(pUp ? _ConsoleScrollUpSignal : _ConsoleScrollDownSignal); }

void ConsoleManager::SendInputLine() {
    // The display form, with the cursor mark or a space in its place.
    const std::wstring text = _InputBuffer.GetDisplayLine(_CursorVisible);
    boost::shared_ptr<msgr::MsgSetConsoleInputLine> line(new msgr::MsgSetConsoleInputLine);
    // The message holds a pointer to this local string, which is valid only until this function
    // returns.
    line->_Line = &text;
    msgr::Send(_SetConsoleInputLineSignal, line);
}

void ConsoleManager::SendLine() {
    // The plain line without the cursor mark.
    const std::wstring text = _InputBuffer.GetLine();
    boost::shared_ptr<msgr::MsgAddConsoleLine> line(new msgr::MsgAddConsoleLine);
    line->_Line = &text;
    msgr::Send(_AddConsoleLineSignal, line);
}

void ConsoleManager::Execute() {
    bool error = false;
    const std::string text = _InputBuffer.GetNarrowLine();
    // An empty line is echoed as an empty row and cleared. It does not run Lua or enter the
    // history.
    if (text.empty()) {
        SendLine();
        _InputBuffer.Clear();
        return;
    }
    {
        boost::shared_ptr<msgr::MsgLuaDoString> run(new msgr::MsgLuaDoString);
        // Both pointers refer to this function's locals. A receiver can set error while Send runs;
        // if none does, it stays false.
        run->_Code = text.c_str();
        run->_Failed = &error;
        msgr::Send(_LuaDoConsoleStringSignal, run);
    }
    // CommitLine stores the line in the history and appends the echo for error. SendLine then adds
    // that text as a display row, and Clear comes last so the history and browse position stay.
    _InputBuffer.CommitLine(error);
    SendLine();
    _InputBuffer.Clear();
}

}  // namespace lua
