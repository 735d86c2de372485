#include "script/GarbageTask.h"

#include <string>

#include "script/LuaError.h"
#include "script/ScriptTexts.h"

namespace lua {

namespace {

// One full collection, run protected: a script's __gc finalizer may raise an error.
int FullCollection(lua_State* pState) {
    lua_gc(pState, LUA_GCCOLLECT, 0);
    return 0;
}

}  // namespace

GarbageTask::GarbageTask() : Task("", "") {
    _Name = ScriptTexts::GarbageTaskName;
    if (_LuaStates)
        for (LuaState* state : *_LuaStates)
            lua_gc(state->_State, LUA_GCSTOP, 0);
}

void GarbageTask::DoReset() { DestroyDeletedTasks(); }

void GarbageTask::Work(uint32_t) {
    if (!_LuaStates || !_LuaMutexes)
        return;
    for (size_t i = 0; i < _LuaStates->size(); ++i) {
        std::lock_guard<std::mutex> lock(*_LuaMutexes->at(i));
        lua_State* state = (*_LuaStates)[i]->_State;
        // A finalizer's error ends the collection at that finalizer; it is logged, and the
        // finalizers still pending run in the next frame's collection.
        if (lua_cpcall(state, FullCollection, nullptr) != 0) {
            const std::string text =
                ScriptTexts::GarbageErrorBegin + ErrorText(state, -1) + ScriptTexts::GarbageErrorEnd;
            lua_pop(state, 1);
            SendDebugOutput(text);
        }
        // A full collection sets the collector's threshold again: stop it anew, so that
        // these states are collected here only.
        lua_gc(state, LUA_GCSTOP, 0);
    }
}

}  // namespace lua
