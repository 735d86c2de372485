#pragma once
// Joins a GUI element's callback to a Lua global function: Fire queues a Lua event with the
// function's name and the binder's numbers ("LuaAddEvent"). The gui library owns every
// binder; the element's callback holds only its address.
//
//   GuiEventBinder* b = new GuiEventBinder(messager, "OnOk");
//   b->_Args.push_back(3);
//   boost::function<void()> cb = boost::bind(&GuiEventBinder::Fire, b);
#include <string>
#include <vector>

#include "core/Messager.h"

namespace lua {

class GuiEventBinder {
public:
    GuiEventBinder(msgr::Messager* pMessager, const char* pFunction);
    // The name taken whole: a zero byte inside is part of it (and so names no Lua function).
    GuiEventBinder(msgr::Messager* pMessager, const std::string& pFunction);

    void Fire();

    msgr::Messager* _Messager;
    std::string _Function;
    std::vector<double> _Args;

    // Looked up once per binder, from the binder's own messenger (a program may build more
    // than one messenger in its life, as the tests do), never per firing.
    msgr::Signal* _LuaAddEvent;
};

}  // namespace lua
