#pragma once
// Error handling at the border between the engine and Lua.
//
// Lua is built as C++ and raises its errors as C++ exceptions, so a Lua error unwinds
// through engine frames and runs their destructors. The other way round, no engine
// exception may leave a function that Lua called: Lua would swallow it without a message.
//
//   int Foo(lua_State* pState) {
//       if (lua_gettop(pState) != 1) return luaL_error(pState, "Wrong number of arguments calling Foo");
//       return lua::Protect(pState, "Exception: '%s' in '%s' calling Foo", [&] { ...send...; return 0; });
//   }
#include <exception>
#include <string>

#include <cxxabi.h>
#include <lua.hpp>

#include "core/NyException.h"

namespace lua {

// The standard exception form of the libraries: "Exception: '%s' in '%s' calling <function>".
std::string ExceptionFormat(const char* pFunction);

// Raises the Lua error filled from pFormat (two %s: the exception's message, then its
// where-text). Never returns.
[[noreturn]] void RaiseException(lua_State* pState, const char* pFormat, const NyException& pException);

// Text of the Lua error value at pIndex: a string or number as text, anything else
// "(error object is a <type> value)". Reading it runs no Lua (see LuaText.h), so it is
// safe outside any protected call.
std::string ErrorText(lua_State* pState, int pIndex);

// Runs pBody() and returns its result. An NyException becomes the Lua error filled from
// pFormat (see RaiseException), any other std::exception a Lua error with its what(), any
// other C++ exception the Lua error "unknown C++ exception". Lua's own errors pass through.
template <typename Body>
int Protect(lua_State* pState, const char* pFormat, Body&& pBody) {
    try {
        return pBody();
    } catch (const NyException& e) {
        RaiseException(pState, pFormat, e);
    } catch (const std::exception& e) {
        lua_pushstring(pState, e.what());
    } catch (void*) {
        throw;  // Lua's own error (thrown as a pointer): let it unwind to its protected call
    } catch (abi::__forced_unwind&) {
        throw;  // thread cancellation must go on
    } catch (...) {
        lua_pushstring(pState, "unknown C++ exception");
    }
    return lua_error(pState);
}

}  // namespace lua
