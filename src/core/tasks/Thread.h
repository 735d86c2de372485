#pragma once
// One thread's record and loop: run the task the manager handed out, time it, mark it
// done, ask for the next one; stop when handed nothing. The main thread runs the loop
// on the manager's _MainThread record inside RunFrame, each worker once on its own record.
#include <cstdint>

#include "core/Messager.h"
#include "core/NyException.h"

namespace tsk {

class Task;
class TaskManager;

class Thread {
public:
    Thread() : _Index(0), _Manager(nullptr), _CurrentTask(nullptr), _Messager(nullptr) {}
    Thread(int32_t pIndex, TaskManager* pManager, Task* pCurrentTask, msgr::Messager* pMessager)
        : _Index(pIndex), _Manager(pManager), _CurrentTask(pCurrentTask), _Messager(pMessager) {}

    // The thread loop. Whatever escapes a task is reported through SendException; the
    // task is still marked done (or left by this thread, when parallel), so no frame
    // waits for it.
    void operator()();

    // Sends "Exception" carrying pException's texts and puts the manager into its quitting
    // state, also when a handler of "Exception" throws.
    void SendException(const NyException& pException);

    int32_t _Index;
    TaskManager* _Manager;
    Task* _CurrentTask;  // written by the manager under its mutex
    msgr::Messager* _Messager;

private:
    void RunTask(Task* pTask);
    bool NextTask();
};

// Turns whatever was thrown into the engine exception reported for pTaskName:
// an NyException as it is, anything else with a clear text. Call inside a catch block.
NyException CurrentExceptionAsNy(const char* pTaskName, const char* pWhere);

}  // namespace tsk
