#pragma once
// The Lua table `thread`: the worker states' access to the main state, the one store that
// every thread shares. A value is named by a key path from the main state's globals (each
// key a number or a string, used with its own type), read by copying it into the calling
// state and written by copying into the main state, under the main state's mutex.
//
//   lua::ThreadLib::SetSharedState(mainState, &mainMutex);   // once, by the Lua engine
//   lua::ThreadLib::AddLib(workerState);                     // each worker state
//   -- Lua: thread.UpdateNumber(5, "t", 1); local p = thread.GetVec4("player", "pos")
//
// Every failure is a Lua error in the calling state, a key path that cannot be walked in
// the main state (indexing nil, a failing field access) included: the walk runs inside a
// protected call of the main state. Afterwards the main state's stack is as before and
// its mutex free. The main state itself must not get the library (its mutex would be
// taken twice).
#include <mutex>

#include <lua.hpp>

namespace lua {

class ThreadLib {
public:
    static void SetSharedState(lua_State* pState, std::mutex* pMutex);
    // Registers `thread`; the value types must be registered in pState. Leaves the stack as
    // it found it.
    static void AddLib(lua_State* pState);

    static int GetNumber(lua_State* pState);
    static int GetString(lua_State* pState);
    static int GetBoolean(lua_State* pState);
    static int GetVec2(lua_State* pState);
    static int GetVec3(lua_State* pState);
    static int GetVec4(lua_State* pState);
    static int GetMat3(lua_State* pState);
    static int GetMat4(lua_State* pState);
    static int UpdateNumber(lua_State* pState);
    static int UpdateString(lua_State* pState);
    static int UpdateBoolean(lua_State* pState);
    static int UpdateVec2(lua_State* pState);
    static int UpdateVec3(lua_State* pState);
    static int UpdateVec4(lua_State* pState);
    static int UpdateMat3(lua_State* pState);
    static int UpdateMat4(lua_State* pState);
    static int Collect(lua_State* pState);

    static lua_State* _SharedState;
    static std::mutex* _SharedMutex;
};

}  // namespace lua
