/*
 * Fire turns a GUI callback into a message on the binder's LuaAddEvent signal. The message carries
 * the function name and the numbers the binder holds at the moment of firing.
 */
#include "script/api/GuiEventBinder.h"

#include <boost/make_shared.hpp>

#include "core/messages/LuaMessages.h"

namespace lua {

// A null name is stored as the empty string.
GuiEventBinder::GuiEventBinder(msgr::Messager* pMessager, const char* pFunction)
    : _Messager(pMessager),
      _Function(pFunction ? pFunction : ""),
      _LuaAddEvent(msgr::GetSignal<msgr::MsgLuaAddEvent>(pMessager)) {}

GuiEventBinder::GuiEventBinder(msgr::Messager* pMessager, const std::string& pFunction)
    : _Messager(pMessager), _Function(pFunction), _LuaAddEvent(msgr::GetSignal<msgr::MsgLuaAddEvent>(pMessager)) {}

void GuiEventBinder::Fire() {
    // Each firing builds its own payload and copies _Args into it, so numbers added later reach
    // only later firings.
    boost::shared_ptr<msgr::MsgLuaAddEvent> event = boost::make_shared<msgr::MsgLuaAddEvent>();
    event->_Function = _Function;
    event->_Args = _Args;
    msgr::Send(_LuaAddEvent, event);
}

}  // namespace lua
