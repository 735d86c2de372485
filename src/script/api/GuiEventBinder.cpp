#include "script/api/GuiEventBinder.h"

#include <boost/make_shared.hpp>

#include "core/Messages.h"

namespace lua {

GuiEventBinder::GuiEventBinder(msgr::Messager* pMessager, const char* pFunction)
    : _Messager(pMessager), _Function(pFunction ? pFunction : ""), _LuaAddEvent(pMessager->GetSignal("LuaAddEvent")) {}

void GuiEventBinder::Fire() {
    boost::shared_ptr<msgr::MsgLuaAddEvent> event = boost::make_shared<msgr::MsgLuaAddEvent>();
    event->_Function = _Function;
    event->_Args = _Args;
    msgr::MessagePtr message(event);
    (*_LuaAddEvent)(&message);
}

}  // namespace lua
