/*
 * Runs Lua global functions as engine tasks and keeps the shared task list, whose element 0 is the
 * garbage task. Work, CalculateWorkingRegion and DoReset take the state and mutex of their thread,
 * skip tasks that are off, and go through Call. Call runs the function protected and, on failure,
 * reports the error and switches the task off. The static set-up calls record the manager, states
 * and list, and TryEnlist adds the garbage task once both a request and a manager exist. A deleted
 * task moves from _Deleted to _Doomed before it is freed.
 */
#include "script/LuaTask.h"

#include <algorithm>

#include <boost/make_shared.hpp>

#include "core/NyException.h"
#include "core/messages/CoreMessages.h"
#include "core/tasks/TaskManager.h"
#include "script/GarbageTask.h"
#include "script/LuaCall.h"
#include "script/LuaError.h"
#include "script/ScriptTexts.h"
#include "script/TaskLib.h"

namespace lua {

tsk::TaskManager* Task::_TaskManager = nullptr;
std::vector<LuaState*>* Task::_LuaStates = nullptr;
std::vector<std::mutex*>* Task::_LuaMutexes = nullptr;
std::vector<Task*>* Task::_TaskList = nullptr;
std::mutex Task::_ListMutex;
std::vector<Task*> Task::_Deleted;
std::vector<Task*> Task::_Doomed;

namespace {

// Set by EnlistGarbageTask; until then TryEnlist adds nothing.
bool EnlistRequested = false;            // under Task::_ListMutex
// The manager the garbage task was last added to; TryEnlist adds it only to a manager that
// differs, so repeated calls don't add it twice.
tsk::TaskManager* EnlistedIn = nullptr;  // under Task::_ListMutex

}  // namespace

Task::Task(const std::string& pName, const std::string& pWorkFunction)
    : _WorkFunction(pWorkFunction), _IdReleased(false) {
    _Name = pName;
}

Task::Task(const std::string& pName, const std::string& pWorkFunction,
           const std::string& pCalculateWorkingRegionFunction, const std::string& pDoResetFunction)
    : _WorkFunction(pWorkFunction),
      _CalculateWorkingRegionFunction(pCalculateWorkingRegionFunction),
      _DoResetFunction(pDoResetFunction),
      _IdReleased(false) {
    _Name = pName;
    _Parallel = true;
}

Task::~Task() {
    // The id went back to the registry when the task was deleted and may name another
    // task by now: the base must not release it again.
    if (_IdReleased)
        _Id = -1;
}

void Task::SendDebugOutput(const std::string& pText) {
    if (!TaskLib::_DebugOutput)
        return;
    msgr::SendDebugOutput(TaskLib::_DebugOutput, pText);
}

// The error text is read before the pop, since ErrorText needs the value on the stack; a parallel
// task also has _MoreWork cleared.
void Task::ReportError(lua_State* pState, int pStatus) {
    if (pStatus == 0)
        return;
    const std::string text =
        std::string(ScriptTexts::TaskErrorBegin) + ErrorText(pState, -1) + ScriptTexts::TaskErrorName + _Name + ScriptTexts::TaskErrorEnd;
    lua_pop(pState, 1);
    _Active = false;
    if (_Parallel)
        _MoreWork = false;
    SendDebugOutput(text);
}

// pResult sets the result count: one for CalculateWorkingRegion, none otherwise; the boolean is
// read inside the protected body while the result is on top.
int Task::Call(lua_State* pState, const std::string& pFunction, bool* pResult, const char* pFailedText) {
    const int status = RunProtected(pState, [&] {
        CallGlobal(pState, pFunction, 0, pResult ? 1 : 0);
        if (pResult)
            *pResult = lua_toboolean(pState, -1) != 0;
    });
    if (status != 0) {
        ReportError(pState, status);
        SendDebugOutput(pFailedText + _Name);
    }
    return status;
}

namespace {

// State and mutex of task thread pThread; std::out_of_range for a thread without one.
lua_State* StateOf(uint32_t pThread, std::mutex** pMutex) {
    // Checked first; a thread index past the end throws std::out_of_range from at().
    if (!Task::_LuaStates || !Task::_LuaMutexes)
        throw NyException("Lua tasks without Lua states", "lua::Task");
    *pMutex = Task::_LuaMutexes->at(pThread);
    return Task::_LuaStates->at(pThread)->_State;
}

}  // namespace

void Task::Work(uint32_t pThread) {
    std::mutex* mutex = nullptr;
    lua_State* state = StateOf(pThread, &mutex);
    // Held across the whole Lua call, since the state is shared by every task that runs on thread
    // pThread.
    std::lock_guard<std::mutex> lock(*mutex);
    if (!_Active)
        return;
    Call(state, _WorkFunction, nullptr, ScriptTexts::WorkFailed);
}

bool Task::CalculateWorkingRegion(uint32_t pThread) {
    std::mutex* mutex = nullptr;
    lua_State* state = StateOf(pThread, &mutex);
    std::lock_guard<std::mutex> lock(*mutex);
    if (!_Active)
        return false;
    bool more = false;
    // True only for a successful call that returned a true value; a failing call gives false,
    // whatever more holds.
    return Call(state, _CalculateWorkingRegionFunction, &more, ScriptTexts::CalculateWorkingRegionFailed) == 0 && more;
}

// Sequential tasks have no reset function; a parallel one always runs it in state 0.
void Task::DoReset() {
    if (!_Parallel)
        return;
    std::mutex* mutex = nullptr;
    lua_State* state = StateOf(0, &mutex);
    std::lock_guard<std::mutex> lock(*mutex);
    if (!_Active)
        return;
    Call(state, _DoResetFunction, nullptr, ScriptTexts::DoResetFailed);
    _MoreWork = true;
}

// The manager is recorded under the list lock; TryEnlist then adds the garbage task if
// EnlistGarbageTask has already asked for it.
void Task::SetTaskManager(tsk::TaskManager* pManager) {
    {
        std::lock_guard<std::mutex> lock(_ListMutex);
        _TaskManager = pManager;
    }
    TryEnlist();
}

void Task::SetLuaStates(std::vector<LuaState*>* pStates, std::vector<std::mutex*>* pMutexes) {
    _LuaStates = pStates;
    _LuaMutexes = pMutexes;
}

// Resets the enlist flags along with the new list; the garbage task becomes element 0 only when
// pTaskList is empty here.
void Task::CreateGarbageTask(std::vector<Task*>* pTaskList) {
    std::lock_guard<std::mutex> lock(_ListMutex);
    _TaskList = pTaskList;
    EnlistRequested = false;
    EnlistedIn = nullptr;
    _TaskList->push_back(new GarbageTask);
}

void Task::EnlistGarbageTask() {
    {
        std::lock_guard<std::mutex> lock(_ListMutex);
        EnlistRequested = true;
    }
    TryEnlist();
}

// Decides under the lock but calls AddTask outside it, because _ListMutex is never held with the
// manager's mutex; setting EnlistedIn first keeps two racing callers from both adding the task.
void Task::TryEnlist() {
    tsk::TaskManager* manager = nullptr;
    Task* garbage = nullptr;
    {
        std::lock_guard<std::mutex> lock(_ListMutex);
        if (!EnlistRequested || !_TaskManager || !_TaskList || _TaskList->empty() || EnlistedIn == _TaskManager)
            return;
        manager = EnlistedIn = _TaskManager;
        garbage = _TaskList->front();
    }
    manager->AddTask(garbage);
}

// Needs _TaskList and _TaskManager set; the manager calls run outside the lock, for the same
// reason as in TryEnlist.
void Task::AddScriptTask(Task* pTask) {
    Task* garbage = nullptr;
    tsk::TaskManager* manager = nullptr;
    {
        std::lock_guard<std::mutex> lock(_ListMutex);
        _TaskList->push_back(pTask);
        garbage = _TaskList->front();
        manager = _TaskManager;
    }
    manager->AddTask(pTask);
    manager->AddDependency(garbage, pTask);
}

void Task::DeleteScriptTask(tsk::Task* pTask) {
    Task* task = nullptr;
    tsk::TaskManager* manager = nullptr;
    {
        std::lock_guard<std::mutex> lock(_ListMutex);
        // The search starts at index 1, so the garbage task can never be deleted, and a list of
        // one element holds no script task.
        if (!_TaskList || _TaskList->size() < 2)
            return;
        std::vector<Task*>::iterator found = std::find(_TaskList->begin() + 1, _TaskList->end(), pTask);
        if (found == _TaskList->end())
            return;
        task = *found;
        manager = _TaskManager;
        // Off at once: no further call of its functions, and whoever waits for it goes on.
        task->_Active = false;
        task->_MoreWork = false;
    }
    // Out of the frame before the id is given back, so that no look-up by name finds a
    // task whose id names another one.
    if (manager)
        manager->DetachTask(task);
    // The lock was let go for DetachTask, so the task is searched for again before the erase.
    std::lock_guard<std::mutex> lock(_ListMutex);
    std::vector<Task*>::iterator found = std::find(_TaskList->begin() + 1, _TaskList->end(), task);
    if (found == _TaskList->end())
        return;  // deleted meanwhile by another thread
    _TaskList->erase(found);
    tsk::TaskRegistry.Remove(task->_Id);
    task->_IdReleased = true;
    // Queued, not freed: a thread may still be inside its functions.
    _Deleted.push_back(task);
}

// Two-stage queue: the tasks doomed at the previous call are freed, and those deleted since become
// doomed. A task deleted during frame 5 is moved at reset 6 and freed at reset 7.
void Task::DestroyDeletedTasks() {
    std::vector<Task*> doomed;
    {
        std::lock_guard<std::mutex> lock(_ListMutex);
        doomed.swap(_Doomed);
        _Doomed.swap(_Deleted);
    }
    for (Task* task : doomed)
        delete task;
}

// The list is swapped out under the lock, so no later call finds its tasks; detaching and deleting
// run outside it, the garbage task included.
void Task::DestroyAll() {
    std::vector<Task*> all;
    tsk::TaskManager* manager = nullptr;
    {
        std::lock_guard<std::mutex> lock(_ListMutex);
        if (_TaskList) {
            all.swap(*_TaskList);
        }
        all.insert(all.end(), _Doomed.begin(), _Doomed.end());
        all.insert(all.end(), _Deleted.begin(), _Deleted.end());
        _Doomed.clear();
        _Deleted.clear();
        manager = _TaskManager;
        _TaskList = nullptr;
        EnlistRequested = false;
        EnlistedIn = nullptr;
    }
    if (manager)
        for (Task* task : all)
            manager->DetachTask(task);
    for (Task* task : all)
        delete task;
}

// Counts both stages, so a deleted task is counted until DestroyDeletedTasks has run twice after
// its deletion.
size_t Task::DeletedTaskCount() {
    std::lock_guard<std::mutex> lock(_ListMutex);
    return _Deleted.size() + _Doomed.size();
}

}  // namespace lua
