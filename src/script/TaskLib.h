#pragma once
// The Lua table `tsk`: scripts add tasks of their own to the frame.
//
//   local id = tsk.New("Physics", "PhysicsWork")            -- calls PhysicsWork() each frame
//   local p = tsk.NewMulti("Particles", "Work", "NextShare", "Rewind")
//   tsk.AddDependencie(p, id)                               -- p runs after Physics
//   tsk.SetActive(tsk.GetTaskId("Physics"), false)
//   tsk.Delete(id)
//
// Every function checks its arguments and raises its fixed Lua error before it changes
// anything. tsk.AddDependencie refuses, with a Lua error, a dependency that could never be
// satisfied: one that closes a cycle, one on a task the task manager does not run (the
// waiting tasks, deleted tasks) and one for such a task.
#include <lua.hpp>

#include "core/Messager.h"

namespace lua {

class TaskLib {
public:
    // Keeps the messenger and the "DebugOutput" signal of every Lua task report.
    static void Init(msgr::Messager* pMessager);
    // Registers `tsk`; leaves the stack as it found it, like the other libraries.
    static void AddLib(lua_State* pState);

    static int New(lua_State* pState);
    static int NewMulti(lua_State* pState);
    static int AddDependencie(lua_State* pState);
    static int GetTaskId(lua_State* pState);
    static int SetActive(lua_State* pState);
    static int Delete(lua_State* pState);

    static msgr::Messager* _Messager;
    static msgr::Signal* _DebugOutput;
};

}  // namespace lua
