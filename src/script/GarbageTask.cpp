#include "script/GarbageTask.h"

#include "script/ScriptTexts.h"

namespace lua {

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
        lua_gc(state, LUA_GCCOLLECT, 0);
        // A full collection sets the collector's threshold again: stop it anew, so that
        // these states are collected here only.
        lua_gc(state, LUA_GCSTOP, 0);
    }
}

}  // namespace lua
