#pragma once
// The fixed texts of the task system.

namespace tsk {
namespace TaskTexts {

// Errors of the task manager (where-text "TaskManager").
constexpr const char* NullTask = "Übergabe von pTask=NULL";
constexpr const char* NullDependency = "Übergabe von pDependency=NULL";
constexpr const char* InvalidTaskId = "Ungültige TaskID";
constexpr const char* ManagerWhere = "TaskManager";
// Refused dependencies: "<text>'<task>' -> '<dependency>'".
constexpr const char* DependencyCycle = "Abhängigkeit würde einen Zyklus bilden: ";
constexpr const char* DependencyNotListed = "Abhängigkeit von einem Task, der nicht im TaskManager ist: ";
// A frame in which an unfinished task can never start: "<text>'<task>'".
constexpr const char* FrameStuck = "Task kann nie starten, seine Abhängigkeiten werden nie erfüllt: ";
constexpr const char* FrameStuckWhere = "tsk::TaskManager::GetNextTask";

// An exception of a foreign type escaping a task: "<text>'<task>'" and ": <what()>" when
// it is a std::exception. The short form also goes to standard output.
constexpr const char* ForeignException = "Unkown exception in thread, Task ";
constexpr const char* ForeignExceptionLine = "Unkown exception in thread\n";
constexpr const char* ThreadWhere = "tsk::Thread";
constexpr const char* ResetWhere = "tsk::TaskManager::RunFrame";
// A handler of "Exception" that throws itself.
constexpr const char* ExceptionHandlerFailed = "Exception in handler of 'Exception'\n";

// Task names.
constexpr const char* WaitingTaskName = "Waiting-Task";
constexpr const char* MainWaitingTaskName = "MainWaitingTask";
constexpr const char* ProfilerName = "Profiler";
constexpr const char* MultiTaskTestName = "MultiTaskTest";
constexpr const char* MultiTaskTestBadThread = "Thread-Index ohne Bereich";
constexpr const char* MultiTaskTestWhere = "NyDebugStuff::MultiTaskTest";

}  // namespace TaskTexts

// The earlier short name, for code written against it.
namespace texts = TaskTexts;
}  // namespace tsk
