#pragma once
// Tasks written in Lua. A lua::Task calls Lua global functions by name: Work calls the
// work function; a parallel task also asks its calculate-working-region function for
// shares (true: one more share) and calls its do-reset function at the start of a frame.
// Every call runs in the Lua engine's state of the task thread (state t for thread t,
// DoReset in state 0) under that state's mutex. A failing function switches its task off
// and reports "-- <error> :: <name> is now deactivatet -- LuaTask Error" followed by
// "Error in <Operation> Function of <name>", both as "DebugOutput".
//
// Set-up (the Lua engine and start-up do this):
//   lua::Task::SetLuaStates(&states, &mutexes);       // engine constructor
//   lua::Task::CreateGarbageTask(&tasks);             // element 0: the garbage task
//   lua::Task::SetTaskManager(manager);               // start-up, then AddTask(engine)
//   engine->Init();                                   // enlists the garbage task
//
// Deleting a script task (tsk.Delete, also from its own functions) switches it off, takes
// it out of the task manager, every dependency list and the task list and releases its id
// at once; the object itself is destroyed two frame resets later, when no thread can be
// inside it and no frame can reach it any more.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <lua.hpp>

#include "core/tasks/Task.h"
#include "script/LuaState.h"

namespace tsk {
class TaskManager;
}

namespace lua {

class Task : public tsk::Task {
public:
    // A sequential task.
    Task(const std::string& pName, const std::string& pWorkFunction);
    // A parallel task.
    Task(const std::string& pName, const std::string& pWorkFunction, const std::string& pCalculateWorkingRegionFunction,
         const std::string& pDoResetFunction);
    ~Task() override;

    bool CalculateWorkingRegion(uint32_t pThread) override;
    void DoReset() override;
    void Work(uint32_t pThread) override;

    // Reports a failed call (status != 0) whose error value is on top of pState's stack,
    // pops it and switches the task off.
    void ReportError(lua_State* pState, int pStatus);

    static void SetTaskManager(tsk::TaskManager* pManager);
    static void SetLuaStates(std::vector<LuaState*>* pStates, std::vector<std::mutex*>* pMutexes);
    static void CreateGarbageTask(std::vector<Task*>* pTaskList);
    // Appends the garbage task to the task manager's list (the Lua engine's Init, before
    // any script runs); when the manager is not known yet, SetTaskManager does it.
    static void EnlistGarbageTask();

    // tsk.New / tsk.NewMulti: appends the task to the task list, the manager's list and
    // the garbage task's dependencies. Needs the manager.
    static void AddScriptTask(Task* pTask);
    // tsk.Delete: when pTask is a script task, switches it off, takes it out of every list,
    // releases its id and queues it for destruction; otherwise does nothing.
    static void DeleteScriptTask(tsk::Task* pTask);
    // Destroys the tasks deleted before the previous call (run at every frame reset by the
    // garbage task).
    static void DestroyDeletedTasks();
    // Takes every Lua task out of the manager and destroys them all, the deleted ones
    // included, in list order (the Lua engine's destructor).
    static void DestroyAll();
    // Deleted tasks not yet destroyed.
    static size_t DeletedTaskCount();

    std::string _WorkFunction;
    std::string _CalculateWorkingRegionFunction;
    std::string _DoResetFunction;

    static tsk::TaskManager* _TaskManager;
    static std::vector<LuaState*>* _LuaStates;
    static std::vector<std::mutex*>* _LuaMutexes;
    static std::vector<Task*>* _TaskList;
    // Guards _TaskList and the deleted lists; taken after a state mutex, never together
    // with the task manager's mutex.
    static std::mutex _ListMutex;
    static std::vector<Task*> _Deleted;  // deleted since the last frame reset
    static std::vector<Task*> _Doomed;   // deleted before the last frame reset

protected:
    // A line of the log ("DebugOutput"), when the tsk library has its signal.
    void SendDebugOutput(const std::string& pText);

private:
    static void TryEnlist();
    // Calls the global pFunction in state t with no arguments, protected as a whole; on
    // failure reports it and sends pFailedText + the task name. Returns the status; with
    // pResult, its one result is read there as a Lua boolean.
    int Call(lua_State* pState, const std::string& pFunction, bool* pResult, const char* pFailedText);

    bool _IdReleased;
};

}  // namespace lua
