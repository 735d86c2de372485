// The renderer library's set-up: keyword maps, cached signals, registration, and the keys
// of the render-target creation lists, which die with their Lua threads.
#include "script/api/RendererLib.h"

#include <atomic>
#include <string>

#include "core/NyException.h"
#include "script/CustomType.h"
#include "script/LuaStackGuard.h"
#include "script/api/LibSupport.h"
#include "script/api/RendererLibTexts.h"

namespace lua {

NY_API_LIBRARY_DEFINITIONS(RendererLib, NY_RENDERER_LIB)

RendererLib::KeywordMap RendererLib::_TextureFlags;
RendererLib::KeywordMap RendererLib::_BlendFactors;
RendererLib::KeywordMap RendererLib::_BufferKinds;
RendererLib::KeywordMap RendererLib::_Formats;
RendererLib::KeywordMap RendererLib::_CompareFuncs;
RendererLib::KeywordMap RendererLib::_StencilOps;
RendererLib::KeywordMap RendererLib::_Faces;
std::map<RendererLib::ListKey, RendererLib::CreationList> RendererLib::_CreationLists;
std::mutex RendererLib::_CreationListsMutex;

namespace {

// The closures, each with the metatable of the type it returns as its upvalue.
struct Closure {
    const char* name;
    lua_CFunction function;
    int tag;
};
const Closure Closures[] = {{"CameraGetCameraMatrix", RendererLib::CameraGetCameraMatrix, TypeMat4},
                            {"CameraGetFrom", RendererLib::CameraGetFrom, TypeVec4},
                            {"CameraGetTo", RendererLib::CameraGetTo, TypeVec4}};

// Creation-list keys. Every Lua thread that opens a list gets a handle, a userdata holding
// its key, filed in a registry table with weak keys under the thread. Once the collector
// has taken the thread, nothing refers to the handle any more, and the next collection
// runs its __gc, which drops the list; closing a state runs every handle's __gc. Keys are
// counted up and never given out twice, so a thread that Lua builds where a collected one
// was starts without a list.
//
// A script reaches all of it through debug.getregistry(): it may call the __gc by hand
// with any value and replace the registry's entries. Nothing is read from a value before
// it has been recognised as a handle: a userdata of a handle's size whose metatable's
// __gc is this library's.
char HandlesKey;          // registry: thread -> handle, weak keys
char HandleMetatableKey;  // registry: the handles' metatable

struct ListHandle {
    RendererLib::ListKey _Key;
};

std::atomic<RendererLib::ListKey> LastListKey(0);

int HandleGc(lua_State* pState);

// The handle at the absolute index pIndex, or null when the value is anything else.
const ListHandle* ToHandle(lua_State* pState, int pIndex) {
    if (lua_type(pState, pIndex) != LUA_TUSERDATA || lua_objlen(pState, pIndex) != sizeof(ListHandle))
        return nullptr;
    if (!lua_checkstack(pState, 2) || !lua_getmetatable(pState, pIndex))
        return nullptr;
    lua_pushliteral(pState, "__gc");
    lua_rawget(pState, -2);
    const bool handle = lua_tocfunction(pState, -1) == HandleGc;
    lua_pop(pState, 2);
    return handle ? static_cast<const ListHandle*>(lua_touserdata(pState, pIndex)) : nullptr;
}

int HandleGc(lua_State* pState) {
    if (const ListHandle* handle = ToHandle(pState, 1)) {
        std::lock_guard<std::mutex> lock(RendererLib::_CreationListsMutex);
        RendererLib::_CreationLists.erase(handle->_Key);
    }
    return 0;
}

// Pushes the registry's table of handles, made anew when the entry is no table.
void PushHandles(lua_State* pState) {
    lua_pushlightuserdata(pState, &HandlesKey);
    lua_rawget(pState, LUA_REGISTRYINDEX);
    if (lua_istable(pState, -1))
        return;
    lua_pop(pState, 1);
    lua_newtable(pState);
    lua_createtable(pState, 0, 1);
    lua_pushliteral(pState, "k");
    lua_setfield(pState, -2, "__mode");
    lua_setmetatable(pState, -2);
    lua_pushlightuserdata(pState, &HandlesKey);
    lua_pushvalue(pState, -2);
    lua_rawset(pState, LUA_REGISTRYINDEX);
}

// Pushes the handles' metatable, made anew when the registry's entry is none: a handle
// always gets a metatable whose __gc drops its list.
void PushHandleMetatable(lua_State* pState) {
    lua_pushlightuserdata(pState, &HandleMetatableKey);
    lua_rawget(pState, LUA_REGISTRYINDEX);
    if (lua_istable(pState, -1)) {
        lua_pushliteral(pState, "__gc");
        lua_rawget(pState, -2);
        const bool handles = lua_tocfunction(pState, -1) == HandleGc;
        lua_pop(pState, 1);
        if (handles)
            return;
    }
    lua_pop(pState, 1);
    lua_createtable(pState, 0, 1);
    lua_pushcfunction(pState, HandleGc);
    lua_setfield(pState, -2, "__gc");
    lua_pushlightuserdata(pState, &HandleMetatableKey);
    lua_pushvalue(pState, -2);
    lua_rawset(pState, LUA_REGISTRYINDEX);
}

// Pushes the metatable of the prototype global of type pTag, or raises NyException.
void PushPrototypeMetatable(lua_State* pState, int pTag, int pTop) {
    const char* name = CustomTypeNames[pTag];
    lua_getglobal(pState, name);
    if (!lua_getmetatable(pState, -1) || !IsMetatable(pState, -1, pTag)) {
        lua_settop(pState, pTop);
        throw NyException(std::string(RendererLibTexts::MissingType) + name + "'", RendererLibTexts::WhereAddLib);
    }
    lua_remove(pState, -2);
}

}  // namespace

void RendererLib::Init(msgr::Messager* pMessager) {
    _TextureFlags = {{"LINEAR", 1}, {"NEAREST", 2}, {"CLAMP_S", 4}, {"CLAMP_T", 8}, {"MIPMAPS", 16}, {"NO_LOCAL_DATA", 32}};
    _BlendFactors = {{"ONE", 1},
                     {"SRC_ALPHA", 0x0302},
                     {"ONE_MINUS_SRC_ALPHA", 0x0303},
                     {"DST_ALPHA", 0x0304},
                     {"ONE_MINUS_DST_ALPHA", 0x0305}};
    _BufferKinds = {{"DEPTH_BUFFER", 0}, {"STENCIL_BUFFER", 1}, {"COLOR_BUFFER", 2}, {"DEPTH_BUFFER_TEXTURE", 3}};
    _Formats = {{"LUMINANCE", 0x1909},
                {"LUMINANCE_ALPHA", 0x190A},
                {"R16F", 0x822D},
                {"R32F", 0x822E},
                {"RGB8", 0x8051},
                {"RGBA8", 0x8058},
                {"RGB16", 0x8054},
                {"RGBA16", 0x805B},
                {"RGB16F", 0x881B},
                {"RGBA16F", 0x881A},
                {"RGB32F", 0x8815},
                {"RGBA32F", 0x8814},
                {"DEPTH", 0x1902},
                {"DEPTH16", 0x81A5},
                {"DEPTH24", 0x81A6},
                {"DEPTH32", 0x81A7},
                {"R", 0x8229},  // GL_R8: one 8-bit red channel
                {"RGB", 0x8051},   // GL_RGB8: the unsized GL_RGB has no row in the image format table
                {"RGBA", 0x8058}};  // GL_RGBA8
    _CompareFuncs = {{"NEVER", 0x0200},  {"LESS", 0x0201},     {"EQUAL", 0x0202},  {"LEQUAL", 0x0203},
                     {"GREATER", 0x0204}, {"NOTEQUAL", 0x0205}, {"GEQUAL", 0x0206}, {"ALWAYS", 0x0207}};
    _StencilOps = {{"KEEP", 0x1E00}, {"ZERO", 0},         {"REPLACE", 0x1E01},   {"INCR", 0x1E02},
                   {"DECR", 0x1E03}, {"INVERT", 0x150A}, {"INCR_WRAP", 0x8507}, {"DECR_WRAP", 0x8508}};
    _Faces = {{"FRONT", 0x0404}, {"BACK", 0x0405}};

    api::KeepSignals<RendererLib>(pMessager);
}

void RendererLib::AddLib(lua_State* pState) {
    LuaStackGuard guard(pState);
    luaL_register(pState, "renderer", Registry);
    for (const Closure& closure : Closures) {
        PushPrototypeMetatable(pState, closure.tag, guard._Top);
        lua_pushcclosure(pState, closure.function, 1);
        lua_setfield(pState, -2, closure.name);
    }
}

RendererLib::ListKey RendererLib::CreationListKey(lua_State* pState, bool pMake) {
    luaL_checkstack(pState, 8, "render-target creation list");
    LuaStackGuard guard(pState);
    PushHandles(pState);
    const int handles = lua_gettop(pState);
    lua_pushthread(pState);
    lua_rawget(pState, handles);
    if (const ListHandle* handle = ToHandle(pState, lua_gettop(pState)))
        return handle->_Key;
    if (!pMake)
        return 0;
    ListHandle* handle = static_cast<ListHandle*>(lua_newuserdata(pState, sizeof(ListHandle)));
    handle->_Key = ++LastListKey;
    PushHandleMetatable(pState);
    lua_setmetatable(pState, -2);
    lua_pushthread(pState);
    lua_pushvalue(pState, -2);
    lua_rawset(pState, handles);
    return handle->_Key;
}

}  // namespace lua
