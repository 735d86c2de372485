#pragma once
// Payloads of the Lua messages. "LuaDoConsoleString" carries msgr::MsgLuaDoString;
// "LuaNewInput", "LuaDeleteInput" and "LuaGetInput" are registered only and have no class.
#include <string>
#include <vector>

#include "core/Message.h"

namespace msgr {

// "LuaDoConsoleString": runs a console line; out, true when loading or running failed.
class MsgLuaDoString : public Message {
public:
    const char* _Code = nullptr;  // zero-terminated, owned by the sender
    bool* _Failed = nullptr;
};
NY_MESSAGE(MsgLuaDoString, "LuaDoConsoleString");

// "LuaAddEvent": queues a call of a global Lua function with numeric arguments.
class MsgLuaAddEvent : public Message {
public:
    std::string _Function;
    std::vector<double> _Args;
};
NY_MESSAGE(MsgLuaAddEvent, "LuaAddEvent");

// "NewLuaState": out, the id of a new Lua state; a non-zero flag opens the libraries.
class MsgNewLuaState : public Message {
public:
    int _Libraries = 0;
    int* _Id = nullptr;
};
NY_MESSAGE(MsgNewLuaState, "NewLuaState");

// "DeleteLuaState": deletes a Lua state made by "NewLuaState".
class MsgDeleteLuaState : public Message {
public:
    int _Id = -1;
};
NY_MESSAGE(MsgDeleteLuaState, "DeleteLuaState");

// "LuaStateDoString": runs code in a Lua state.
class MsgLuaStateDoString : public Message {
public:
    std::string _Code;
    int _Id = -1;
};
NY_MESSAGE(MsgLuaStateDoString, "LuaStateDoString");

// Registered only.
NY_EMPTY_MESSAGE(LuaNewInput);
NY_EMPTY_MESSAGE(LuaDeleteInput);
NY_EMPTY_MESSAGE(LuaGetInput);

}  // namespace msgr
