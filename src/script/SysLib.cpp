/*
 * Implements the Lua table `sys`. Init caches the messenger and its signals in static fields.
 * AddLib builds the table and makes GetGlobal a closure over the five vector and matrix
 * metatables. Each Lua function checks its arguments and then sends one message through a cached
 * signal, inside Protect with its own exception format. GetGlobal first asks for the global's type
 * code, then sends the look-up of that type and pushes a copy of the value at the address a
 * handler wrote back. Init must run before the functions that use signals, which CheckInit
 * enforces with a Lua error.
 */
#include "script/SysLib.h"

#include <string>

#include <boost/make_shared.hpp>

#include "core/Math.h"
#include "core/NyException.h"
#include "core/RegularFile.h"
#include "core/Text.h"
#include "core/messages/CoreMessages.h"
#include "core/messages/GlobalsMessages.h"
#include "script/CustomType.h"
#include "script/ErrorMessage.h"
#include "script/LuaError.h"
#include "script/LuaStackGuard.h"
#include "script/LuaText.h"

namespace lua {

// Null until Init. CheckInit treats a null messenger as not initialised, and Init stores it after
// every signal, so a non-null messenger means the signals are set.
msgr::Messager* SysLib::_Messager = nullptr;
msgr::Signal* SysLib::_GetGlobalType = nullptr;
msgr::Signal* SysLib::_GetGlobalInt = nullptr;
msgr::Signal* SysLib::_GetGlobalFloat = nullptr;
msgr::Signal* SysLib::_GetGlobalVec2 = nullptr;
msgr::Signal* SysLib::_GetGlobalVec3 = nullptr;
msgr::Signal* SysLib::_GetGlobalVec4 = nullptr;
msgr::Signal* SysLib::_GetGlobalMat3 = nullptr;
msgr::Signal* SysLib::_GetGlobalMat4 = nullptr;
msgr::Signal* SysLib::_QuitApplication = nullptr;
msgr::Signal* SysLib::_DebugOutput = nullptr;
msgr::Signal* SysLib::_Warning = nullptr;

namespace {

// Fixed texts of the library.
namespace SysLibTexts {
const char* const GetGlobalCount = "Wrong number of arguments calling GetGlobal. Expecting 1";
const char* const GetGlobalString = "Argument 1 has to be a string calling GetGlobal";
const char* const GetGlobalException = "Exception: '%s' in '%s' calling GetGlobal";
const char* const GetGlobalNoAnswer = "Couldn't read global var '%s' calling GetGlobal";
const char* const QuitException = "Exception: '%s' in '%s' calling Quit";
const char* const SetErrorMessageCount = "Wrong number of arguments calling SetErrorMessage. Expecting 1";
const char* const SetErrorMessageText = "Argument 1 has to be a string or a number calling SetErrorMessage";
const char* const SetErrorMessageException = "Exception: '%s' in '%s' calling SetErrorMessage";
const char* const DebugOutputCount = "Wrong number of arguments calling DebugOutput. Expecting 1";
const char* const DebugOutputNil = "Argument 1 is nil calling DebugOutput";
const char* const DebugOutputFunction = "Argument 1 is a function calling DebugOutput";
const char* const DebugOutputText = "Argument 1 has to be a string or a number calling DebugOutput";
const char* const DebugOutputException = "Exception: '%s' in '%s' calling DebugOutput";
const char* const WarningCount = "Wrong number of arguments calling Warning. Expecting 1";
const char* const WarningText = "Argument 1 has to be a string or a number calling Warning";
const char* const WarningException = "Exception: '%s' in '%s' calling Warning";
const char* const NotInitialised = "the sys library has not been initialised";
const char* const MissingType = "Couldn't find custom type '";
const char* const AddLibWhere = "lua::SysLib::AddLib";
}  // namespace SysLibTexts

// luaL_error raises a Lua error and does not return normally, so `return Fail(...)` only satisfies
// the int return type. Passing pText through "%s" keeps any '%' in the text from being read as a
// format.
int Fail(lua_State* pState, const char* pText) { return luaL_error(pState, "%s", pText); }

// Raises a Lua error when Init has not run, because the signal pointers are only valid after it.
void CheckInit(lua_State* pState) {
    if (!SysLib::_Messager)
        Fail(pState, SysLibTexts::NotInitialised);
}

// A string or a number at index 1, taken up to its first zero byte. Texts and names are read
// without running Lua (lua::ReadText).
bool HasText(lua_State* pState) {
    int type = lua_type(pState, 1);
    return type == LUA_TSTRING || type == LUA_TNUMBER;
}
std::string Text(lua_State* pState) {
    std::string text;
    ReadText(pState, 1, text);
    // Cuts at the first zero byte, so "ab\0cd" gives "ab". Without a zero byte, find returns npos
    // and substr keeps the whole text.
    return text.substr(0, text.find('\0'));
}

// A name at index 1, taken whole: a zero byte inside is part of it, so "NumberOfCores\0x"
// names no global rather than NumberOfCores.
std::string Name(lua_State* pState) {
    std::string name;
    ReadText(pState, 1, name);
    return name;
}

template <typename Payload>
void Emit(msgr::Signal* pSignal, const boost::shared_ptr<Payload>& pPayload) {
    // LookUp and GlobalType read the answer that a handler writes through the pointer carried in
    // the payload.
    msgr::MessagePtr message(pPayload);
    (*pSignal)(&message);
}

// Sends the typed look-up of global pName and returns the address of its storage (null
// when no handler answered).
template <typename Payload, typename Value>
Value* LookUp(msgr::Signal* pSignal, const std::string& pName) {
    // Stays null unless a handler writes through _Value. For the vector and matrix kinds the
    // address is that of the first float.
    Value* address = nullptr;
    auto payload = boost::make_shared<Payload>();
    payload->_Name = pName;
    payload->_Value = &address;
    Emit(pSignal, payload);
    return address;
}

}  // namespace

// Every signal is looked up before the messenger is stored. If a GetSignal throws during a first
// Init, _Messager stays null and CheckInit keeps refusing calls.
void SysLib::Init(msgr::Messager* pMessager) {
    _GetGlobalType = msgr::GetSignal<msgr::MsgGetGlobalType>(pMessager);
    _GetGlobalInt = msgr::GetSignal<msgr::MsgGetGlobalInt>(pMessager);
    _GetGlobalFloat = msgr::GetSignal<msgr::MsgGetGlobalFloat>(pMessager);
    _GetGlobalVec2 = msgr::GetSignal<msgr::MsgGetGlobalVec2>(pMessager);
    _GetGlobalVec3 = msgr::GetSignal<msgr::MsgGetGlobalVec3>(pMessager);
    _GetGlobalVec4 = msgr::GetSignal<msgr::MsgGetGlobalVec4>(pMessager);
    _GetGlobalMat3 = msgr::GetSignal<msgr::MsgGetGlobalMat3>(pMessager);
    _GetGlobalMat4 = msgr::GetSignal<msgr::MsgGetGlobalMat4>(pMessager);
    _QuitApplication = msgr::GetSignal<msgr::tag::QuitApplication>(pMessager);
    _DebugOutput = msgr::GetSignal<msgr::MsgDebugOutput>(pMessager);
    _Warning = msgr::GetSignal<msgr::MsgWarning>(pMessager);
    _Messager = pMessager;
}

void SysLib::AddLib(lua_State* pState) {
    // guard._Top is the stack height on entry, and the error path below resets the stack to it
    // before throwing.
    LuaStackGuard guard(pState);
    lua_newtable(pState);
    // One copy of the new table becomes the global sys. The other stays on the stack as the target
    // of the setfield calls, below the five metatables pushed next.
    lua_pushvalue(pState, -1);
    lua_setglobal(pState, "sys");
    // The metatables are pushed in this order and become GetGlobal's upvalues 1 to 5, which
    // PushGlobal's lua_upvalueindex numbers rely on.
    static const int tags[] = {TypeVec2, TypeVec3, TypeVec4, TypeMat3, TypeMat4};
    for (int tag : tags) {
        const char* name = CustomTypeNames[tag];
        lua_getglobal(pState, name);
        // lua_getmetatable pushes nothing when the value has none, so found is false with only the
        // global on top. Otherwise IsMetatable checks the metatable against this tag.
        bool found = lua_getmetatable(pState, -1) && IsMetatable(pState, -1, tag);
        if (!found) {
            // Drops everything this function pushed, including the metatables already kept from
            // earlier iterations, before the C++ exception leaves.
            lua_settop(pState, guard._Top);
            throw NyException(std::string(SysLibTexts::MissingType) + name + "'", SysLibTexts::AddLibWhere);
        }
        // Removes the global below its metatable, so after the loop the five metatables sit
        // directly above the sys table.
        lua_remove(pState, -2);  // keep the metatable only
    }
    // Pops the five metatables into the closure's upvalues, which leaves the sys table on top
    // again.
    lua_pushcclosure(pState, GetGlobal, 5);
    lua_setfield(pState, -2, "GetGlobal");
    static const luaL_Reg functions[] = {
        {"Quit", Quit}, {"SetErrorMessage", SetErrorMessage}, {"DebugOutput", DebugOutput}, {"Warning", Warning}};
    // The range-for walks the fixed array, so this table needs no {nullptr, nullptr} end entry.
    for (const luaL_Reg& entry : functions) {
        lua_pushcfunction(pState, entry.func);
        lua_setfield(pState, -2, entry.name);
    }
}

namespace {

// The type code of global pName, -1 when no handler answered.
int GlobalType(const std::string& pName) {
    // A type of -1 matches no case in PushGlobal, so an unanswered type query ends in the
    // GetGlobalNoAnswer error.
    int type = -1;
    auto query = boost::make_shared<msgr::MsgGetGlobalType>();
    query->_Type = &type;
    query->_Name = pName;
    Emit(SysLib::_GetGlobalType, query);
    return type;
}

template <typename Value>
bool PushNumber(lua_State* pState, const Value* pValue) {
    // Null storage means no handler answered the typed look-up.
    if (!pValue)
        return false;
    lua_pushnumber(pState, *pValue);
    return true;
}

// Pushes a copy of global pName of type pType; false when its storage was not found. The
// vector and matrix prototypes are the closure's upvalues 1 to 5 (vec2 .. mat4).
bool PushGlobal(lua_State* pState, int pType, const std::string& pName) {
    // pType comes from the type query and picks which typed look-up is sent. A type code that no
    // case handles returns false, the same as an unanswered look-up.
    switch (pType) {
    case msgr::GlobalTypeInt:
        return PushNumber(pState, LookUp<msgr::MsgGetGlobalInt, int>(SysLib::_GetGlobalInt, pName));
    case msgr::GlobalTypeFloat:
        return PushNumber(pState, LookUp<msgr::MsgGetGlobalFloat, float>(SysLib::_GetGlobalFloat, pName));
    case msgr::GlobalTypeVec2:
        if (const float* f = LookUp<msgr::MsgGetGlobalVec2, float>(SysLib::_GetGlobalVec2, pName)) {
            PushVec2(pState, Vec2{f[0], f[1]}, lua_upvalueindex(1));
            return true;
        }
        return false;
    case msgr::GlobalTypeVec3:
        if (const float* f = LookUp<msgr::MsgGetGlobalVec3, float>(SysLib::_GetGlobalVec3, pName)) {
            PushVec3(pState, Vec3{f[0], f[1], f[2]}, lua_upvalueindex(2));
            return true;
        }
        return false;
    case msgr::GlobalTypeVec4:
        if (const float* f = LookUp<msgr::MsgGetGlobalVec4, float>(SysLib::_GetGlobalVec4, pName)) {
            PushVec4(pState, Vec4(f[0], f[1], f[2], f[3]), lua_upvalueindex(3));
            return true;
        }
        return false;
    case msgr::GlobalTypeMat3:
        if (const float* f = LookUp<msgr::MsgGetGlobalMat3, float>(SysLib::_GetGlobalMat3, pName)) {
            Mat3 m;
            // The nine floats go into m.m in the storage's order, without any reordering.
            for (int i = 0; i < 9; ++i)
                m.m[i] = f[i];
            PushMat3(pState, m, lua_upvalueindex(4));
            return true;
        }
        return false;
    case msgr::GlobalTypeMat4:
        if (const float* f = LookUp<msgr::MsgGetGlobalMat4, float>(SysLib::_GetGlobalMat4, pName)) {
            Mat4 m;
            for (int i = 0; i < 16; ++i)
                m.m[i] = f[i];
            PushMat4(pState, m, lua_upvalueindex(5));
            return true;
        }
        return false;
    default:
        return false;
    }
}

}  // namespace

int SysLib::GetGlobal(lua_State* pState) {
    // The argument checks come before CheckInit, so a wrong call reports its argument error even
    // when sys is not initialised.
    if (lua_gettop(pState) != 1)
        return Fail(pState, SysLibTexts::GetGlobalCount);
    // lua_isstring also accepts numbers, so GetGlobal(5) looks up the global named "5".
    if (!lua_isstring(pState, 1))
        return Fail(pState, SysLibTexts::GetGlobalString);
    CheckInit(pState);
    return Protect(pState, SysLibTexts::GetGlobalException, [&] {
        const std::string name = Name(pState);
        if (PushGlobal(pState, GlobalType(name), name))
            return 1;
        // luaL_error raises from inside the Protect callback; the int it would return only gives
        // the lambda its type.
        return luaL_error(pState, SysLibTexts::GetGlobalNoAnswer, sys::PrintablePath(name).c_str());
    });
}

int SysLib::Quit(lua_State* pState) {
    CheckInit(pState);
    return Protect(pState, SysLibTexts::QuitException, [&] {
        (*_QuitApplication)(nullptr);
        return 0;
    });
}

int SysLib::SetErrorMessage(lua_State* pState) {
    if (lua_gettop(pState) != 1)
        return Fail(pState, SysLibTexts::SetErrorMessageCount);
    if (!HasText(pState))
        return Fail(pState, SysLibTexts::SetErrorMessageText);
    // No CheckInit here: this function uses no signal, only ErrorMessage.
    return Protect(pState, SysLibTexts::SetErrorMessageException, [&] {
        // The text is cut at its first zero byte and widened before it is stored.
        ErrorMessage.Set(sys::Widen(Text(pState)));
        return 0;
    });
}

int SysLib::DebugOutput(lua_State* pState) {
    if (lua_gettop(pState) != 1)
        return Fail(pState, SysLibTexts::DebugOutputCount);
    // nil and functions get their own messages before the general string-or-number check. Tables
    // and booleans fall through to DebugOutputText.
    if (lua_isnil(pState, 1))
        return Fail(pState, SysLibTexts::DebugOutputNil);
    if (lua_isfunction(pState, 1))
        return Fail(pState, SysLibTexts::DebugOutputFunction);
    if (!HasText(pState))
        return Fail(pState, SysLibTexts::DebugOutputText);
    CheckInit(pState);
    return Protect(pState, SysLibTexts::DebugOutputException, [&] {
        // The text, cut at its first zero byte, goes out through the cached signal. An exception
        // thrown there becomes the DebugOutputException error.
        msgr::SendDebugOutput(_DebugOutput, Text(pState));
        return 0;
    });
}

int SysLib::Warning(lua_State* pState) {
    if (lua_gettop(pState) != 1)
        return Fail(pState, SysLibTexts::WarningCount);
    if (!HasText(pState))
        return Fail(pState, SysLibTexts::WarningText);
    CheckInit(pState);
    return Protect(pState, SysLibTexts::WarningException, [&] {
        // Same path as DebugOutput, on the warning signal.
        msgr::SendWarning(_Warning, Text(pState));
        return 0;
    });
}

}  // namespace lua
