/*
 * Implements the Lua table `tsk`. Each function checks its argument count and types, resolves task
 * ids through tsk::TaskRegistry, and only then calls the task manager or Task's script-task
 * helpers; calls that can throw are wrapped in Protect. New and NewMulti build a Task from two or
 * four strings, add it, and return its id. Functions that call Manager need both
 * Task::_TaskManager and Task::_TaskList to be set. Init only keeps the messenger and the
 * debug-output signal.
 */
#include "script/TaskLib.h"

#include <algorithm>
#include <climits>
#include <mutex>
#include <string>

#include "core/messages/CoreMessages.h"
#include "core/tasks/Task.h"
#include "core/tasks/TaskManager.h"
#include "script/LuaError.h"
#include "script/LuaText.h"
#include "script/LuaTask.h"
#include "script/ScriptTexts.h"

namespace lua {

msgr::Messager* TaskLib::_Messager = nullptr;
msgr::Signal* TaskLib::_DebugOutput = nullptr;

namespace {

// luaL_error raises and does not return normally. The "%s" format keeps a '%' in the fixed text
// literal.
int Fail(lua_State* pState, const char* pText) { return luaL_error(pState, "%s", pText); }

// The text of the string or number at pIndex (checked before), read without running Lua.
std::string StringArgument(lua_State* pState, int pIndex) {
    std::string text;
    ReadText(pState, pIndex, text);
    return text;
}

// The id at pIndex as the renderer library reads ids: numbers beyond the range of int are
// held at its ends and NaN gives INT_MIN, so that no number (an infinity, 2^53, 2^32 + id)
// wraps round to the id of a live task.
int TaskId(lua_State* pState, int pIndex) {
    // NaN is the only value not equal to itself. For 2^32 + 5 (4294967301), n >= INT_MAX returns
    // INT_MAX rather than 5. Only values strictly inside the int range reach lua_tointeger, whose
    // conversion of an out-of-range double would otherwise be undefined.
    const lua_Number n = lua_tonumber(pState, pIndex);
    if (n != n)
        return INT_MIN;
    if (n >= static_cast<lua_Number>(INT_MAX))
        return INT_MAX;
    if (n <= static_cast<lua_Number>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(lua_tointeger(pState, pIndex));
}

// The task with the id at pIndex, or null.
tsk::Task* TaskArgument(lua_State* pState, int pIndex) { return tsk::TaskRegistry.Get(TaskId(pState, pIndex)); }

tsk::TaskManager* Manager(lua_State* pState) {
    // Fail raises, so this returns only when both are set. Callers that ignore the result use it
    // purely as the check.
    if (!Task::_TaskManager || !Task::_TaskList)
        Fail(pState, ScriptTexts::NoTaskManager);
    return Task::_TaskManager;
}

bool IsListed(tsk::TaskManager* pManager, tsk::Task* pTask) {
    // Holds the manager's mutex while searching _Tasks by pointer.
    std::lock_guard<std::mutex> lock(pManager->_Mutex);
    return std::find(pManager->_Tasks.begin(), pManager->_Tasks.end(), pTask) != pManager->_Tasks.end();
}

int AddNewTask(lua_State* pState, const char* pFormat, Task* (*pMake)(lua_State*)) {
    // pMake runs inside Protect, so an exception from the Task constructor or from AddScriptTask
    // becomes the formatted Lua error. The id is pushed only after the task has been added.
    return Protect(pState, pFormat, [&] {
        Task* task = pMake(pState);
        Task::AddScriptTask(task);
        lua_pushinteger(pState, task->_Id);
        return 1;
    });
}

}  // namespace

void TaskLib::Init(msgr::Messager* pMessager) {
    _DebugOutput = msgr::GetSignal<msgr::MsgDebugOutput>(pMessager);
    _Messager = pMessager;
}

void TaskLib::AddLib(lua_State* pState) {
    // luaL_register stops at the {nullptr, nullptr} entry, so that entry must stay last.
    static const luaL_Reg functions[] = {{"New", New},
                                         {"NewMulti", NewMulti},
                                         {"AddDependencie", AddDependencie},
                                         {"GetTaskId", GetTaskId},
                                         {"SetActive", SetActive},
                                         {"Delete", Delete},
                                         {nullptr, nullptr}};
    // luaL_register creates or reuses the global table tsk and leaves it on the stack; the pop
    // restores the stack height.
    luaL_register(pState, "tsk", functions);
    lua_pop(pState, 1);
}

int TaskLib::New(lua_State* pState) {
    if (lua_gettop(pState) != 2)
        return Fail(pState, ScriptTexts::NewCount);
    if (!lua_isstring(pState, 1) || !lua_isstring(pState, 2))
        return Fail(pState, ScriptTexts::NewStrings);
    // Runs before the task is made, so a missing manager raises NoTaskManager instead of a task
    // being built and then failing to be added.
    Manager(pState);
    return AddNewTask(pState, ScriptTexts::NewException,
                      [](lua_State* pState) { return new Task(StringArgument(pState, 1), StringArgument(pState, 2)); });
}

int TaskLib::NewMulti(lua_State* pState) {
    if (lua_gettop(pState) != 4)
        return Fail(pState, ScriptTexts::NewMultiCount);
    for (int i = 1; i <= 4; ++i)
        if (!lua_isstring(pState, i))
            return Fail(pState, ScriptTexts::NewMultiStrings);
    Manager(pState);
    // A lambda that captures nothing converts to the Task* (*)(lua_State*) pointer that AddNewTask
    // takes.
    return AddNewTask(pState, ScriptTexts::NewMultiException, [](lua_State* pL) {
        return new Task(StringArgument(pL, 1), StringArgument(pL, 2), StringArgument(pL, 3), StringArgument(pL, 4));
    });
}

int TaskLib::AddDependencie(lua_State* pState) {
    if (lua_gettop(pState) != 2)
        return Fail(pState, ScriptTexts::AddDependencieCount);
    if (!lua_isnumber(pState, 1) || !lua_isnumber(pState, 2))
        return Fail(pState, ScriptTexts::AddDependencieNumbers);
    // Both ids are resolved before the manager is checked, so a bad id reports its own error
    // first.
    tsk::Task* task = TaskArgument(pState, 1);
    if (!task)
        return Fail(pState, ScriptTexts::AddDependencieFirst);
    tsk::Task* dependency = TaskArgument(pState, 2);
    if (!dependency)
        return Fail(pState, ScriptTexts::AddDependencieSecond);
    tsk::TaskManager* manager = Manager(pState);
    // Only the first task is checked against the manager's list here.
    if (!IsListed(manager, task))
        return Fail(pState, ScriptTexts::AddDependencieUnlisted);
    // The manager refuses a dependency on an unlisted task and one that closes a cycle.
    return Protect(pState, ScriptTexts::AddDependencieException, [&] {
        manager->AddDependency(task, dependency);
        return 0;
    });
}

int TaskLib::GetTaskId(lua_State* pState) {
    if (lua_gettop(pState) != 1)
        return Fail(pState, ScriptTexts::GetTaskCount);
    if (!lua_isstring(pState, 1))
        return Fail(pState, ScriptTexts::GetTaskString);
    const std::string name = StringArgument(pState, 1);
    // Manager raises before FindTask when no manager is set; FindTask looks the task up by name.
    tsk::Task* task = Manager(pState)->FindTask(name);
    if (!task)
        return Fail(pState, ScriptTexts::GetTaskUnknown);
    lua_pushinteger(pState, task->_Id);
    return 1;
}

int TaskLib::SetActive(lua_State* pState) {
    if (lua_gettop(pState) != 2)
        return Fail(pState, ScriptTexts::SetActiveCount);
    if (!lua_isnumber(pState, 1))
        return Fail(pState, ScriptTexts::SetActiveNumber);
    // Uses lua_type rather than lua_toboolean, so nil or 0 is refused. Otherwise nil would read as
    // false and 0 as true.
    if (lua_type(pState, 2) != LUA_TBOOLEAN)
        return Fail(pState, ScriptTexts::SetActiveBoolean);
    tsk::Task* task = TaskArgument(pState, 1);
    if (!task)
        return Fail(pState, ScriptTexts::SetActiveInvalid);
    // Only the flag changes; the task stays in the registry.
    task->_Active = lua_toboolean(pState, 2) != 0;
    return 0;
}

int TaskLib::Delete(lua_State* pState) {
    if (lua_gettop(pState) != 1)
        return Fail(pState, ScriptTexts::DeleteCount);
    if (!lua_isnumber(pState, 1))
        return Fail(pState, ScriptTexts::DeleteNumber);
    tsk::Task* task = TaskArgument(pState, 1);
    if (!task)
        return Fail(pState, ScriptTexts::DeleteInvalid);
    // The id has already been checked against the registry, so a stale id gets DeleteInvalid
    // before DeleteScriptTask runs inside Protect.
    return Protect(pState, ScriptTexts::DeleteException, [&] {
        Task::DeleteScriptTask(task);
        return 0;
    });
}

}  // namespace lua
