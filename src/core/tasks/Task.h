#pragma once
// Base of every task: one piece of per-frame work that the task manager hands to a thread
// once every task it depends on is done or inactive.
//
//   class Physics : public tsk::Task {
//   public:
//       Physics() { _Name = "Physics"; }
//       void Work(uint32_t pThread) override { ... }   // once per frame
//   };
//
// A parallel task (_Parallel) is shared by every thread that asks for work while it has
// shares left: CalculateWorkingRegion records the caller's next share (under _Mutex),
// Work processes it (without _Mutex, so shares must not overlap), and DoReset rewinds the
// shares and sets _MoreWork again for the next frame.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "core/ObjectRegistry.h"

namespace tsk {

// A task's _Active flag: an atomic bool that counts every switch from off to on. The task
// manager passes over tasks that are off, and over dependencies that are off, for the rest of
// a frame; a change of the count tells it that one of them may have been switched on since.
class ActiveFlag {
public:
    ActiveFlag(bool pActive) : _Value(pActive) {}
    ActiveFlag(const ActiveFlag&) = delete;
    ActiveFlag& operator=(bool pActive) {
        if (!pActive)
            _Value = false;
        else if (!_Value.exchange(true))
            ++_SwitchedOn;
        return *this;
    }
    ActiveFlag& operator=(const ActiveFlag& pOther) { return *this = static_cast<bool>(pOther); }
    operator bool() const { return _Value; }

    // How often any task was switched on so far.
    static uint64_t SwitchedOn() { return _SwitchedOn; }

private:
    std::atomic<bool> _Value;
    static std::atomic<uint64_t> _SwitchedOn;
};

class Task {
public:
    // Takes the next id of the task registry.
    Task();
    // Gives the id back. Does not remove the task from the manager's list or from other
    // tasks' dependencies: the owner does that before deleting it.
    virtual ~Task();
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    // Records the calling thread's next share; false when none is left. Always runs
    // under _Mutex (through TakeWorkingRegion). The base has no shares.
    virtual bool CalculateWorkingRegion(uint32_t pThread);
    // Called for every task at the start of every frame, before any task starts.
    virtual void DoReset();
    // The frame's work, or the share last recorded for pThread (0 is the main thread).
    virtual void Work(uint32_t pThread) = 0;

    // Locked operations: each holds _Mutex for its whole run.
    void AddTime(double pMilliseconds);
    void SetTime(double pMilliseconds);
    double GetTime();
    // False at once when _MoreWork is false; else asks CalculateWorkingRegion and clears
    // _MoreWork when it has no share left.
    bool TakeWorkingRegion(uint32_t pThread);
    void SetFinished();
    void AddWorkingThread();
    // True when the caller was the last thread working on the task.
    bool RemoveWorkingThread();

    enum State { Waiting = 0, Running = 1, Done = 2 };

    std::vector<Task*> _Dependencies;  // not owned; change under the manager's mutex once frames run
    std::string _Name;
    bool _Parallel;
    bool _MainThreadOnly;
    std::atomic<int32_t> _State;
    std::atomic<bool> _MoreWork;
    ActiveFlag _Active;
    std::mutex _Mutex;
    double _Time;  // milliseconds; under _Mutex
    std::atomic<int32_t> _WorkingThreads;
    int32_t _Id;
};

// The registry of tasks; the script library names tasks by these ids.
extern ObjectRegistry<Task> TaskRegistry;

}  // namespace tsk
