#pragma once
// Every call of the engine into a Lua state of its own accord. Not only a call of a script
// function can raise a script's error: a push may run a step of the garbage collector and
// with it a __gc finalizer of the script, and reading or setting a global may run a
// metamethod. So the whole sequence (pushing the function and its arguments, the call,
// reading the results, setting a global) runs inside one protected call, and a script's
// error comes back as a status, never to the state's panic function.
//
//   const int status = lua::RunProtected(L, [&] {
//       lua_pushnumber(L, 3);
//       lua::CallGlobal(L, "ThreadInit", 1, 0);
//   });
//   if (status != 0) { report(lua::ErrorText(L, -1)); lua_pop(L, 1); }
//
// The body runs in a C function of its own on an empty stack of its own; what it leaves
// there is dropped. On failure the error value is on top of the caller's stack, which is as
// before otherwise. A C++ exception out of the body ends the protected call as a Lua error
// would and is then raised again, unchanged, to the caller of RunProtected.
//
// A name is one key of the globals table, taken whole: a name with a zero byte inside
// ("Hello\0World") is its own key, not "Hello", and so normally names no global at all.
#include <exception>
#include <memory>
#include <string>
#include <type_traits>

#include <lua.hpp>

namespace lua {

namespace detail {

struct ProtectedBody {
    void (*_Run)(void* pBody);
    void* _Body;
    std::exception_ptr _Failure;
};

int RunProtected(lua_State* pState, ProtectedBody& pBody);

}  // namespace detail

// Runs pBody() inside one protected call on pState. Returns lua_pcall's status.
template <typename Body>
int RunProtected(lua_State* pState, Body&& pBody) {
    using Callable = std::remove_reference_t<Body>;
    detail::ProtectedBody body{[](void* pCallable) { (*static_cast<Callable*>(pCallable))(); },
                               const_cast<void*>(static_cast<const void*>(std::addressof(pBody))), nullptr};
    return detail::RunProtected(pState, body);
}

// For protected bodies only (both raise the script's errors):
// Pushes the global pName (nil when there is none).
void GetGlobal(lua_State* pState, const std::string& pName);
// Calls the global pName with the pArgs values on top of the stack and adjusts the results
// to pResults.
void CallGlobal(lua_State* pState, const std::string& pName, int pArgs, int pResults);

}  // namespace lua
