#pragma once
// The queue of script events. Input messages (for the kinds whose focus the handler holds)
// and "LuaAddEvent" become calls of Lua global functions, appended in arrival order by
// whichever thread sends them; the Lua engine runs them in its main state.
//
//   lua::EventHandler events(messager);            // takes the focus for mask 13
//   int status = 0;
//   while (events.ProcessEvent(L, &status, &mainMutex)) ...   // one event per call
//
// Events: "KeyPressed"/"KeyReleased" (key), "MouseButtonPressed"/"MouseButtonReleased"
// (button, x, y, relative x, y, wheel, relative wheel), "MouseMoved" (the six without the
// button), "ControllerButtonPressed"/"ControllerButtonReleased" (controller, button),
// "ControllerAxisMoved", "ControllerPovMoved" (controller, index, value),
// "ControllerVec3Moved" (controller, index, x, y, z).
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include <lua.hpp>

#include "core/HandlerList.h"
#include "core/Messager.h"
#include "core/messages/InputMessages.h"
#include "core/messages/LuaMessages.h"

namespace lua {

struct Event {
    std::string _Name;
    std::vector<double> _Args;
};

#define NY_EVENT_HANDLERS(CLASS, NONE) \
    CLASS(MsgKeyboardKey, DoKeyboardKey) \
    CLASS(MsgController, DoController) \
    CLASS(MsgMouse, DoMouse) \
    CLASS(MsgLuaAddEvent, DoLuaAddEvent)

class EventHandler {
public:
    // Connects its handler list ("KeyboardKey", "Controller", "Mouse", "LuaAddEvent"), then sends
    // "InputFocus" (take, mask 13: keys, controllers, mouse; not characters).
    explicit EventHandler(msgr::Messager* pMessager);
    // Disconnects and gives the focus back; queued events are dropped.
    ~EventHandler();
    EventHandler(const EventHandler&) = delete;
    EventHandler& operator=(const EventHandler&) = delete;

    NY_DECLARE_HANDLERS(NY_EVENT_HANDLERS)

    // Runs the first queued event in pState, holding pMutex meanwhile; writes its status
    // (0 also for a missing function, which is reported as "DebugOutput"). A failed call
    // leaves its error value on the stack; an event with more numbers than the stack can
    // take is not called and fails with "stack overflow (<count> arguments for the event
    // <name>)". Returns true when more events are waiting.
    // An empty queue: false at once, nothing written, nothing locked.
    bool ProcessEvent(lua_State* pState, int* pStatus, std::mutex* pMutex);

    // Number of queued events.
    size_t Pending();

    std::deque<Event> _Events;  // under _EventsMutex
    msgr::Signal* _DebugOutput;
    std::mutex _EventsMutex;

private:
    void Append(Event&& pEvent);

    msgr::Messager* _Messager;
    msgr::ConnectionList _Connections;
};

}  // namespace lua
