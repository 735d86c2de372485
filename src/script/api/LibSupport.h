#pragma once
// The steps that every function of the script API libraries shares: argument checks that
// raise a fixed text, reading arguments, and sending one message inside lua::Protect.
//
//   int Foo(lua_State* L) {
//       api::CheckCount(L, 2, "Wrong number of arguments calling Foo");
//       api::CheckArg(L, 1, api::Number, "Argument 1 has to be a number calling Foo");
//       api::CheckArg(L, 2, api::Boolean, "Argument 2 has to be a boolean calling Foo");
//       int id = -1;                                             // preset out-value
//       api::Send<msgr::MsgFoo>(L, signal, "Exception: '%s' in '%s' calling Foo",
//                               [&](msgr::MsgFoo& m) { m._Object = api::ToInt(L, 1); m._Id = &id; });
//       lua_pushnumber(L, id);
//       return 1;
//   }
//
// Every failed check raises a Lua error at once (luaL_error), so nothing after it runs.
#include <climits>
#include <cstdlib>
#include <string>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <lua.hpp>

#include "core/Messager.h"
#include "script/CustomType.h"
#include "script/LuaError.h"

namespace lua {
namespace api {

// What an argument must be.
enum ArgKind {
    Number,   // lua_isnumber: a numeric string passes
    String,   // lua_isstring: a number passes and is read as its text
    Boolean,  // true or false only
    Vec2Arg,
    Vec3Arg,
    Vec4Arg,
    Mat3Arg,
    Mat4Arg
};

inline bool IsKind(lua_State* pState, int pIndex, ArgKind pKind) {
    switch (pKind) {
    case Number:
        return lua_isnumber(pState, pIndex) != 0;
    case String:
        return lua_isstring(pState, pIndex) != 0;
    case Boolean:
        return lua_type(pState, pIndex) == LUA_TBOOLEAN;
    case Vec2Arg:
        return IsVec2(pState, pIndex);
    case Vec3Arg:
        return IsVec3(pState, pIndex);
    case Vec4Arg:
        return IsVec4(pState, pIndex);
    case Mat3Arg:
        return IsMat3(pState, pIndex);
    case Mat4Arg:
        return IsMat4(pState, pIndex);
    }
    return false;
}

// Raises pText as it stands (it is never used as a format).
[[noreturn]] inline void Fail(lua_State* pState, const char* pText) {
    luaL_error(pState, "%s", pText);
    std::abort();  // not reached: luaL_error does not return
}

// Exactly pCount arguments, else pText.
inline void CheckCount(lua_State* pState, int pCount, const char* pText) {
    if (lua_gettop(pState) != pCount)
        Fail(pState, pText);
}

// pMin to pMax arguments (pMax < 0: no upper bound), else pText.
inline void CheckCountRange(lua_State* pState, int pMin, int pMax, const char* pText) {
    const int count = lua_gettop(pState);
    if (count < pMin || (pMax >= 0 && count > pMax))
        Fail(pState, pText);
}

// Argument pIndex of kind pKind, else pText.
inline void CheckArg(lua_State* pState, int pIndex, ArgKind pKind, const char* pText) {
    if (!IsKind(pState, pIndex, pKind))
        Fail(pState, pText);
}

// Arguments pFirst to pLast of kind pKind, else pFormat with the first failing argument's
// number in its %d.
inline void CheckArgsNumbered(lua_State* pState, int pFirst, int pLast, ArgKind pKind, const char* pFormat) {
    for (int i = pFirst; i <= pLast; ++i)
        if (!IsKind(pState, i, pKind))
            luaL_error(pState, pFormat, i);
}

// An integer argument as lua_tointeger reads it; numbers beyond the range of int are held
// at its ends (and NaN gives INT_MIN), so that no large number wraps round to a valid id.
inline int ToInt(lua_State* pState, int pIndex) {
    const lua_Number n = lua_tonumber(pState, pIndex);
    if (n != n)
        return INT_MIN;
    if (n >= static_cast<lua_Number>(INT_MAX))
        return INT_MAX;
    if (n <= static_cast<lua_Number>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(lua_tointeger(pState, pIndex));
}

inline float ToFloat(lua_State* pState, int pIndex) { return static_cast<float>(lua_tonumber(pState, pIndex)); }

inline bool ToBool(lua_State* pState, int pIndex) { return lua_toboolean(pState, pIndex) != 0; }

// The text of a string or number argument (checked before), zero bytes included. Anything
// else raises pText: no string is ever built from a null pointer.
inline std::string ToText(lua_State* pState, int pIndex, const char* pText = "string expected") {
    size_t length = 0;
    const char* text = lua_tolstring(pState, pIndex, &length);
    if (!text)
        Fail(pState, pText);
    return std::string(text, length);
}

// One spare payload of each class per thread, so that a library call costs no heap
// allocation. A payload is handed out with every field at its default; it comes back only
// when no handler kept a reference to it (otherwise the handler keeps it, and the next call
// makes a new one). A call made from inside a handler finds the spare taken and makes its own.
template <typename Payload>
class SparePayload {
public:
    static boost::shared_ptr<Payload> Take() {
        boost::shared_ptr<Payload> payload;
        payload.swap(Spare());
        if (!payload)
            return boost::make_shared<Payload>();
        *payload = Payload();
        return payload;
    }

    static void GiveBack(boost::shared_ptr<Payload>& pPayload) {
        if (pPayload.unique())
            Spare().swap(pPayload);
    }

private:
    static boost::shared_ptr<Payload>& Spare() {
        static thread_local boost::shared_ptr<Payload> spare;
        return spare;
    }
};

// Sends one message of class Payload on pSignal: pFill fills its inputs and points its
// outputs at the caller's presets. A handler's exception becomes the Lua error of pFormat
// (see lua::Protect). The message is released (or kept as the spare) before the function
// returns or raises.
template <typename Payload, typename Fill>
void Send(lua_State* pState, msgr::Signal* pSignal, const char* pFormat, Fill&& pFill) {
    Protect(pState, pFormat, [&] {
        boost::shared_ptr<Payload> payload = SparePayload<Payload>::Take();
        pFill(*payload);
        msgr::Send(pSignal, payload);  // a class other than the name's registered one throws
        SparePayload<Payload>::GiveBack(payload);
        return 0;
    });
}

// Sends a message that has no payload class, with a null argument.
inline void SendEmpty(lua_State* pState, msgr::Signal* pSignal, const char* pFormat) {
    Protect(pState, pFormat, [&] {
        msgr::SendNull(pSignal);
        return 0;
    });
}

}  // namespace api
}  // namespace lua
