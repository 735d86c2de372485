#include "script/LuaError.h"

#include <cstdlib>

#include "core/RegularFile.h"
#include "script/LuaText.h"

namespace lua {

std::string ExceptionFormat(const char* pFunction) {
    return std::string("Exception: '%s' in '%s' calling ") + pFunction;
}

void RaiseException(lua_State* pState, const char* pFormat, const NyException& pException) {
    // A message may quote a name or path that a script gave whole, zero bytes included:
    // they are shown as "\0", so that the text is not cut where %s would stop.
    luaL_error(pState, pFormat, sys::PrintablePath(pException._Message).c_str(),
               sys::PrintablePath(pException._Where).c_str());
    std::abort();  // not reached: luaL_error does not return
}

std::string ErrorText(lua_State* pState, int pIndex) {
    std::string text;
    if (ReadText(pState, pIndex, text))
        return text;
    return std::string("(error object is a ") + lua_typename(pState, lua_type(pState, pIndex)) + " value)";
}

}  // namespace lua
