#pragma once
// Runs the engine's frames. A frame resets every task in list order and then hands tasks
// to threads, each time the first task in list order that is active, not done, allowed on
// the asking thread and whose dependencies are all done or inactive; a running parallel
// task is shared with every thread that asks while it has shares left. In the manager's
// first frame the tasks without dependencies are taken first. The frame ends when every
// task is done or inactive and every worker is idle.
//
// A frame costs time in step with its tasks and their dependencies: its picks pass a task
// that is done, running alone or off only once, and a met dependency only once (switching a
// task on makes them look again). A pick looks again only at the waiting tasks in front of
// the one it hands out, so a task that stands behind the tasks it waits for (as one made
// after them does) costs least.
//
//   tsk::TaskManager manager(1, messager);   // 1: the main thread only
//   manager.AddTask(window);                 // position 0
//   manager.AddDependency(renderer, window); // refused for a cycle or an unlisted task
//   manager.StartThreads();
//   while (running) manager.RunFrame();
//
// "QuitApplication" and "Exception" put the manager into its quitting state: no further
// task starts, the frame ends when the running ones are finished, and the workers leave.
// Whatever escapes a task, of any type, is sent as "Exception" (see Thread).
//
// Locks: a task's _Mutex may be held when the manager's _Mutex is taken, never the other
// way round; the waiting tasks' sleep mutexes are taken last and hold nothing else.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>


#include "core/HandlerList.h"
#include "core/messages/CoreMessages.h"
#include "core/tasks/OpenPositions.h"
#include "core/tasks/Thread.h"

// The task manager's messages, in connection order: either ends the frame loop.
#define NY_TASK_MANAGER_HANDLERS(CLASS, NONE) \
    CLASS(MsgException, DoException) \
    NONE(QuitApplication, DoQuitApplication)

namespace tsk {

class Task;
class WaitingTask;
class MainWaitingTask;

class TaskManager {
public:
    // pThreadCount counts the main thread; 0 is taken as 1. Connects "Exception" and
    // "QuitApplication" (the messenger must have both registered).
    TaskManager(uint32_t pThreadCount, msgr::Messager* pMessager);
    // Quits, joins every worker, then deletes the waiting tasks. Does not delete the
    // listed tasks.
    ~TaskManager();
    TaskManager(const TaskManager&) = delete;
    TaskManager& operator=(const TaskManager&) = delete;

    // Appends a task and returns its position. Null: NyException "Übergabe von pTask=NULL".
    int AddTask(Task* pTask);
    // Erases the task at a position. Out of range: NyException "Ungültige TaskID".
    void RemoveTask(uint32_t pPosition);
    // Takes a task out of the list and out of every listed task's dependencies. The
    // task must not be running; unknown tasks are ignored.
    void DetachTask(Task* pTask);
    // The first task in list order with that exact name, or null.
    Task* FindTask(const std::string& pName);
    // Appends pDependency to pTask's dependencies under the manager's mutex, refusing with
    // NyException one that could never be satisfied: a dependency that is not in the
    // list, or one that closes a cycle (pTask waiting for itself included).
    void AddDependency(Task* pTask, Task* pDependency);
    // A copy of pTask's dependencies, taken under the manager's mutex: for a task that walks
    // its own list while script tasks on other threads may change it.
    std::vector<Task*> DependenciesOf(const Task* pTask);

    // Starts the workers (once; nothing with one thread).
    void StartThreads();
    // Quits and joins every worker. After it, frames run nothing.
    void StopThreads();
    // Runs one frame on the calling thread, which must be the main thread. After a quit
    // it returns only when every worker has left its loop.
    void RunFrame();

    // Every worker holds the waiting task (true when there is none). Call under _Mutex.
    bool AllWorkersIdle();
    // Sets the thread's record's _CurrentTask to what it runs next. Raises NyException for
    // the main thread when no unfinished task can ever start.
    void GetNextTask(int32_t pThread);
    // The pick rule; under _Mutex.
    Task* PickReadyTask(int32_t pThread);

    NY_DECLARE_HANDLERS(NY_TASK_MANAGER_HANDLERS)
    // Sets _Quitting and wakes the sleeping threads. Any thread, any number of times.
    void Quit();

    bool IsWaitingTask(const Task* pTask) const;
    // Marks a thread's loop as ended (record emptied) when it stops outside GetNextTask.
    void LeaveLoop(int32_t pThread);

    msgr::Messager* _Messager;
    std::vector<Task*> _Tasks;  // under _Mutex
    WaitingTask* _WaitingTask;
    MainWaitingTask* _MainWaitingTask;
    int32_t _NumThreads;
    std::mutex _Mutex;
    Thread _MainThread;
    std::vector<std::thread> _Threads;  // one per worker, joinable once started
    std::vector<Thread> _Workers;       // worker k is element k - 1; never resized
    bool _FirstPassDone;                // under _Mutex
    std::atomic<bool> _Quitting;

    // The thread count of the newest manager; parallel tasks size per-thread tables by it.
    static int32_t _ThreadCount;

private:
    Thread& Record(int32_t pThread);
    // Picks and marks the next task for a thread; null when none or when quitting.
    Task* StartReadyTask(int32_t pThread);
    // Brings _Open and _MetDependencies up to date with the list; under _Mutex.
    void PreparePick();
    bool DependenciesDone(size_t pPosition);
    bool DependsOn(const Task* pFrom, const Task* pTarget) const;
    void ResetTasks();

    bool _ThreadsStarted;
    bool _FrameOpen;  // under _Mutex: from the end of the reset until the main thread is handed null
    std::condition_variable _WorkerLeft;  // with _Mutex: a worker's record was emptied
    // What the picks of a frame have learnt, so that a frame costs time in step with its tasks
    // and their dependencies (all under _Mutex): the positions of the tasks that may still be
    // handed out, and per position how many of the task's dependencies, from the front, are
    // met. Built anew when a frame starts, when a task leaves the list and when any task is
    // switched on; grown when tasks are added.
    OpenPositions _Open;
    std::vector<size_t> _MetDependencies;
    bool _PickStale;
    uint64_t _PickSwitchedOn;  // ActiveFlag::SwitchedOn when they were built
    msgr::ConnectionList _Connections;
};

}  // namespace tsk
