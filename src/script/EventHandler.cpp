/*
 * Turns keyboard, mouse and controller messages addressed to this handler, and events posted by
 * scripts, into calls of named Lua globals with number arguments. Any sending thread appends to
 * the queue under _EventsMutex, and ProcessEvent drains one event per call. The constructor
 * connects the handlers and then takes the input focus; the destructor disconnects first and then
 * gives the focus back. ProcessEvent checks the queue and takes the caller's state mutex. It then
 * copies the front event, runs it protected, and pops it only afterwards.
 */
#include "script/EventHandler.h"

#include <boost/make_shared.hpp>

#include "core/RegularFile.h"
#include "core/messages/CoreMessages.h"
#include "core/messages/InputMessages.h"
#include "core/messages/LuaMessages.h"
#include "script/LuaCall.h"
#include "script/ScriptTexts.h"

namespace lua {

namespace {

// Taking and giving back the focus use this same mask, so the give-back releases exactly the kinds
// that were taken.
const unsigned char FocusMask = msgr::FocusKeyboardKey | msgr::FocusController | msgr::FocusMouse;

void SendFocus(msgr::Messager* pMessager, int pAction, void* pOwner) {
    boost::shared_ptr<msgr::MsgInputFocus> focus = boost::make_shared<msgr::MsgInputFocus>();
    focus->_Action = pAction;
    focus->_Mask = FocusMask;
    focus->_Owner = pOwner;
    msgr::Send(pMessager, focus);
}

}  // namespace

NY_CONNECT_HANDLERS(EventHandler, NY_EVENT_HANDLERS)

EventHandler::EventHandler(msgr::Messager* pMessager)
    : _DebugOutput(msgr::GetSignal<msgr::MsgDebugOutput>(pMessager)), _Messager(pMessager) {
    ConnectHandlers(pMessager, _Connections);
    SendFocus(_Messager, msgr::FocusTake, this);
}

EventHandler::~EventHandler() {
    // Disconnecting first stops further messages from appending to a queue that is being
    // destroyed.
    _Connections.clear();
    // The input task compares owners by address: a later object at this address must not
    // inherit the focus.
    try {
        SendFocus(_Messager, msgr::FocusGiveBack, this);
    } catch (const NyException&) {
    } catch (const std::exception&) {
    }
}

void EventHandler::Append(Event&& pEvent) {
    std::lock_guard<std::mutex> lock(_EventsMutex);
    _Events.push_back(std::move(pEvent));
}

size_t EventHandler::Pending() {
    std::lock_guard<std::mutex> lock(_EventsMutex);
    return _Events.size();
}

void EventHandler::DoKeyboardKey(msgr::MsgKeyboardKey& pMsg) {
    // Input goes to the focus owner, so messages routed to another holder are ignored here.
    if (pMsg._Owner != this)
        return;
    Append(Event{pMsg._Pressed ? "KeyPressed" : "KeyReleased", {static_cast<double>(pMsg._Key)}});
}

void EventHandler::DoMouse(msgr::MsgMouse& pMsg) {
    if (pMsg._Owner != this)
        return;
    // The six values are shared by all mouse kinds. For a button, the button number goes in front:
    // button 1 at (100, 50) gives {1, 100, 50, relX, relY, wheel, relWheel}.
    std::vector<double> position = {double(pMsg._AbsX), double(pMsg._AbsY),     double(pMsg._RelX),
                                    double(pMsg._RelY), double(pMsg._AbsWheel), double(pMsg._RelWheel)};
    switch (pMsg._Kind) {
    case 0:
    case 1:
        position.insert(position.begin(), double(pMsg._Button));
        Append(Event{pMsg._Kind == 0 ? "MouseButtonPressed" : "MouseButtonReleased", std::move(position)});
        break;
    case 2:
        Append(Event{"MouseMoved", std::move(position)});
        break;
    // Unknown kinds queue nothing.
    default:
        break;
    }
}

void EventHandler::DoController(msgr::MsgController& pMsg) {
    if (pMsg._Owner != this)
        return;
    const double controller = pMsg._Controller, index = pMsg._Index;
    switch (pMsg._Kind) {
    case 0:
        Append(Event{"ControllerButtonPressed", {controller, index}});
        break;
    case 1:
        Append(Event{"ControllerButtonReleased", {controller, index}});
        break;
    case 2:
        Append(Event{"ControllerAxisMoved", {controller, index, double(pMsg._Value)}});
        break;
    case 3:
        Append(Event{"ControllerPovMoved", {controller, index, double(pMsg._Value)}});
        break;
    case 4:
        Append(Event{"ControllerVec3Moved", {controller, index, double(pMsg._X), double(pMsg._Y), double(pMsg._Z)}});
        break;
    default:
        break;
    }
}

// There is no owner check, so an event from any sender is queued.
void EventHandler::DoLuaAddEvent(msgr::MsgLuaAddEvent& pMsg) {
    Append(Event{pMsg._Function, pMsg._Args});
}

bool EventHandler::ProcessEvent(lua_State* pState, int* pStatus, std::mutex* pMutex) {
    Event event;
    {
        // This first look uses only the queue lock, so an empty queue returns without ever waiting
        // on the state mutex.
        std::lock_guard<std::mutex> queue(_EventsMutex);
        if (_Events.empty())
            return false;
    }
    // The state mutex is taken before the queue lock. The queue is checked again because it may
    // have been drained while this call waited.
    std::lock_guard<std::mutex> state(*pMutex);
    {
        std::lock_guard<std::mutex> queue(_EventsMutex);
        if (_Events.empty())
            return false;
        // The event is copied, not popped, so Pending still counts it while it runs.
        event = _Events.front();
    }
    bool missing = false;
    // GetGlobal and the pushes run inside the protected call, so a finalizer or metamethod error
    // becomes the status.
    const int status = RunProtected(pState, [&] {
        GetGlobal(pState, event._Name);
        if (lua_isnil(pState, -1)) {
            missing = true;
            return;
        }
        // A binder may hold any number of numbers: room for all of them first. Where the
        // stack cannot hold them, the event fails as a call that raised the error would.
        const size_t count = event._Args.size();
        if (count > static_cast<size_t>(LUAI_MAXCSTACK) || !lua_checkstack(pState, static_cast<int>(count))) {
            const std::string text = ScriptTexts::EventStackBegin + std::to_string(count) +
                                     ScriptTexts::EventStackMiddle + event._Name + ScriptTexts::EventStackEnd;
            lua_pushlstring(pState, text.data(), text.size());
            lua_error(pState);
        }
        for (double argument : event._Args)
            lua_pushnumber(pState, argument);
        lua_call(pState, static_cast<int>(count), 0);
    });
    if (missing) {
        // The name as it was given, a zero byte inside shown as "\0" (PrintablePath).
        msgr::SendDebugOutput(_DebugOutput, ScriptTexts::MissingEventBegin + sys::PrintablePath(event._Name) +
                                                ScriptTexts::MissingEventEnd);
    }
    *pStatus = status;
    // The pop comes after the call. The return value says whether events remain after this one.
    std::lock_guard<std::mutex> queue(_EventsMutex);
    if (!_Events.empty())
        _Events.pop_front();
    return !_Events.empty();
}

}  // namespace lua
