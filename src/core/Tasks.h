#pragma once
// The task system: tasks, the task manager that runs them frame by frame on the main
// thread and optional workers, the waiting tasks that idle threads sleep in, the
// profiler task and the reference parallel task.
//
//   tsk::TaskManager manager(threadCount, messager);
//   manager.AddTask(&someTask);
//   manager.StartThreads();
//   manager.RunFrame();
#include "core/tasks/MainWaitingTask.h"
#include "core/tasks/MultiTaskTest.h"
#include "core/tasks/Profiler.h"
#include "core/tasks/Task.h"
#include "core/tasks/TaskManager.h"
#include "core/tasks/Thread.h"
#include "core/tasks/WaitingTask.h"
