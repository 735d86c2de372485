#include "script/GarbageTask.h"

#include <string>

#include "script/LuaCall.h"
#include "script/LuaError.h"
#include "script/ScriptTexts.h"

namespace lua {

namespace {

// Finalizer errors logged for one state in one frame at most; the finalizers still pending
// after that run in the next frame's collection.
constexpr int FinalizerErrorsPerFrame = 100;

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
        Collect(state);
        // A full collection sets the collector's threshold again: stop it anew, so that
        // these states are collected here only.
        lua_gc(state, LUA_GCSTOP, 0);
    }
}

void GarbageTask::Collect(lua_State* pState) {
    int status = RunProtected(pState, [&] { lua_gc(pState, LUA_GCCOLLECT, 0); });
    for (int errors = 0; status != 0;) {
        const std::string text = ScriptTexts::GarbageErrorBegin + ErrorText(pState, -1) + ScriptTexts::GarbageErrorEnd;
        lua_pop(pState, 1);
        SendDebugOutput(text);
        if (++errors == FinalizerErrorsPerFrame)
            return;
        // The collection stopped at the failing finalizer: its cycle goes on from there in
        // steps, with the finalizers still pending, up to its end. Objects that they make
        // are left to the next cycle, so this ends.
        status = RunProtected(pState, [&] {
            while (lua_gc(pState, LUA_GCSTEP, 0) == 0) {
            }
        });
    }
}

}  // namespace lua
