#pragma once
// The "LuaGarbageTask": stops the collectors of the Lua engine's states when it is built
// and runs one full collection of each state per frame, after every script task (each is
// one of its dependencies). An error raised by a script's __gc finalizer goes to the log
// ("-- <error>-- in LuaGarbageTask") and the collection goes on with the finalizers after
// it, up to 100 errors of a state in a frame; the program goes on. Its frame reset also
// destroys the script tasks that tsk.Delete took out of the frame (see LuaTask.h).
#include "script/LuaTask.h"

namespace lua {

class GarbageTask : public Task {
public:
    GarbageTask();

    void DoReset() override;
    void Work(uint32_t pThread) override;

private:
    void Collect(lua_State* pState);
};

}  // namespace lua
