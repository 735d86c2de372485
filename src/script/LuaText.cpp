#include "script/LuaText.h"

#include <cstdio>

namespace lua {

bool ReadText(lua_State* pState, int pIndex, std::string& pText) {
    switch (lua_type(pState, pIndex)) {
    case LUA_TSTRING: {
        size_t length = 0;
        const char* text = lua_tolstring(pState, pIndex, &length);  // a string is only read
        pText.assign(text, length);
        return true;
    }
    case LUA_TNUMBER: {
        // The text lua_tolstring would make, without its allocation.
        char text[LUAI_MAXNUMBER2STR + 8];
        const int length = std::snprintf(text, sizeof(text), LUA_NUMBER_FMT, lua_tonumber(pState, pIndex));
        pText.assign(text, length > 0 ? static_cast<size_t>(length) : 0);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace lua
