/*
 * Runs one thread's task loop: operator() takes the task the manager placed in _CurrentTask, runs
 * it, then asks the manager for the next one until nothing is handed out. The waiting task is run
 * directly; any other task goes through RunTask, which times it and marks it done, or leaves it
 * for a parallel task. Anything thrown by a task or by the manager is turned into an NyException
 * by CurrentExceptionAsNy and reported by SendException, which sends "Exception" and makes the
 * manager quit.
 */
#include "core/tasks/Thread.h"

#include <cstdio>
#include <exception>
#include <string>

#include "core/messages/CoreMessages.h"
#include "core/Timer.h"
#include "core/tasks/Task.h"
#include "core/tasks/TaskManager.h"
#include "core/tasks/TaskTexts.h"

namespace tsk {

// The bare throw rethrows the exception being handled, so this must run inside a catch block; with
// none active the language calls std::terminate.
NyException CurrentExceptionAsNy(const char* pTaskName, const char* pWhere) {
    try {
        throw;
    } catch (const NyException& e) {
        return e;
    } catch (const std::exception& e) {
        // Flushed at once so the line shows even if the process ends soon after.
        std::fputs(TaskTexts::ForeignExceptionLine, stdout);
        std::fflush(stdout);
        return NyException(std::string(TaskTexts::ForeignException) + "'" + pTaskName + "': " + e.what(), pWhere);
    } catch (...) {
        std::fputs(TaskTexts::ForeignExceptionLine, stdout);
        std::fflush(stdout);
        return NyException(std::string(TaskTexts::ForeignException) + "'" + pTaskName + "'", pWhere);
    }
}

void Thread::SendException(const NyException& pException) {
    try {
        boost::shared_ptr<msgr::MsgException> payload(new msgr::MsgException);
        payload->_Exception._Where = pException._Where;
        payload->_Exception._Message = pException._Message;
        // Building or sending the message can throw; the catch keeps that from skipping the Quit
        // below.
        msgr::Send(_Messager, payload);
    } catch (...) {
        std::fputs(TaskTexts::ExceptionHandlerFailed, stdout);
        std::fflush(stdout);
    }
    // The manager's own handler of "Exception" does the same; this covers a handler
    // before it that threw and so kept it from running.
    _Manager->Quit();
}

void Thread::operator()() {
    if (!_CurrentTask && !NextTask())
        return;
    while (_CurrentTask) {
        Task* task = _CurrentTask;
        if (_Manager->IsWaitingTask(task)) {
            // Never timed nor marked done: every worker runs the one waiting task at once.
            try {
                task->Work(static_cast<uint32_t>(_Index));
            } catch (...) {
                SendException(CurrentExceptionAsNy(task->_Name.c_str(), TaskTexts::ThreadWhere));
            }
        } else {
            RunTask(task);
        }
        if (!NextTask())
            return;
    }
}

bool Thread::NextTask() {
    try {
        // GetNextTask stores the next task in _CurrentTask instead of returning it, so the result
        // is read from the field afterwards.
        _Manager->GetNextTask(_Index);
    } catch (...) {
        NyException error = CurrentExceptionAsNy(TaskTexts::ManagerWhere, TaskTexts::ThreadWhere);
        // This thread runs no more tasks after returning false, so it leaves the manager's loop
        // before reporting the error.
        _Manager->LeaveLoop(_Index);
        SendException(error);
        return false;
    }
    return _CurrentTask != nullptr;
}

void Thread::RunTask(Task* pTask) {
    const uint32_t index = static_cast<uint32_t>(_Index);
    const sys::TimePoint start(sys::MainTimer);
    bool entered = false;
    bool failed = false;
    NyException error("", "");
    try {
        if (pTask->_Parallel) {
            pTask->AddWorkingThread();
            // Set only once AddWorkingThread has returned, so a throw from AddWorkingThread itself
            // never leads to RemoveWorkingThread.
            entered = true;
            // Work runs once for each region this thread takes and stops when TakeWorkingRegion
            // returns false.
            while (pTask->TakeWorkingRegion(index))
                pTask->Work(index);
        } else {
            pTask->Work(index);
        }
    } catch (...) {
        error = CurrentExceptionAsNy(pTask->_Name.c_str(), TaskTexts::ThreadWhere);
        failed = true;
    }
    // Quit before the task counts as done, so that nothing waiting for it starts.
    if (failed)
        SendException(error);

    const double elapsed = sys::TimePoint(sys::MainTimer) - start;
    if (pTask->_Parallel) {
        pTask->AddTime(elapsed);
        // SetFinished is called only when RemoveWorkingThread reports true, not by every thread
        // that worked on the task.
        if (entered && pTask->RemoveWorkingThread())
            pTask->SetFinished();
    } else {
        pTask->SetTime(elapsed);  // stored before the task is marked done
        pTask->_State = Task::Done;
    }
}

}  // namespace tsk
