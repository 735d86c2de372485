#pragma once
// The fixed texts of the Lua engine, the event handler, the Lua tasks with the tsk library
// and the thread library.

namespace lua {
namespace ScriptTexts {

// Lua engine (where-text of every start-up failure: InitWhere).
constexpr const char* EngineName = "LuaEngine";
constexpr const char* MainFile = "lua/main.lua";
constexpr const char* InitWhere = "lua::LuaEngine::Init ()";
constexpr const char* MainFilesFailed = "Loading Lua Main Files failed (lua/main.lua)";
constexpr const char* ThreadFilesFailed = "Loading Lua Thread Files failed (lua/threads.lua)";
constexpr const char* InitFailed = "Init Function failed";
constexpr const char* ThreadInitFailed = "ThreadInit Function failed";
constexpr const char* EngineErrorBegin = "-- ";
constexpr const char* EngineErrorEnd = "-- in LuaEngineError";
constexpr const char* InvalidLuaStateId = "No Valid LuaStateId";
constexpr const char* DoStringWhere = "lua::LuaEngine::DoLuaStateDoString";
constexpr const char* DeleteStateWhere = "lua::LuaEngine::DoDeleteLuaState";
constexpr const char* NoNumberOfCores = "Couldn't read global var 'NumberOfCores'";
constexpr const char* ConstructorWhere = "lua::LuaEngine::LuaEngine";
constexpr const char* SetConsoleThreadCount = "Wrong number of Arguments calling SetConsoleThread. Expecting 1";
constexpr const char* SetConsoleThreadNumber = "Argument #1 to SetConsoleThread has to be a Number";
constexpr const char* SetConsoleThreadRange = "Wrong ThreadNumber Argument#1 to SetConsoleThread";
// The engine's own function that runs its calls into a state (LuaCall.h), called by anything
// but the engine.
constexpr const char* EngineInternal = "this function runs only inside a call of the engine";

// Event handler: "Die Funktion <name> gibt es nicht in Lua (Falsches Event)".
constexpr const char* MissingEventBegin = "Die Funktion ";
constexpr const char* MissingEventEnd = " gibt es nicht in Lua (Falsches Event)";
// An event with more numbers than a Lua stack holds:
// "stack overflow (<count> arguments for the event <name>)".
constexpr const char* EventStackBegin = "stack overflow (";
constexpr const char* EventStackMiddle = " arguments for the event ";
constexpr const char* EventStackEnd = ")";

// Lua tasks: "-- <error> :: <task> is now deactivatet -- LuaTask Error".
constexpr const char* GarbageTaskName = "LuaGarbageTask";
// An error raised by a __gc finalizer during the garbage task's collection:
// "-- <error>-- in LuaGarbageTask".
constexpr const char* GarbageErrorBegin = "-- ";
constexpr const char* GarbageErrorEnd = "-- in LuaGarbageTask";
constexpr const char* TaskErrorBegin = "-- ";
constexpr const char* TaskErrorName = " :: ";
constexpr const char* TaskErrorEnd = " is now deactivatet -- LuaTask Error";
constexpr const char* WorkFailed = "Error in Work Function of ";
constexpr const char* CalculateWorkingRegionFailed = "Error in CalculateWorkingRegion Function of ";
constexpr const char* DoResetFailed = "Error in DoReset Function of ";

// The tsk library.
constexpr const char* NewCount = "2 Arguments to NewTask are excpected";
constexpr const char* NewStrings = "Arguments to NewTask have to be Strings";
constexpr const char* NewException = "Exception: '%s' in '%s' calling NewTask";
constexpr const char* NewMultiCount = "4 Arguments to NewMulti are excpected";
constexpr const char* NewMultiStrings = "Arguments to NewMulti have to be Strings";
constexpr const char* NewMultiException = "Exception: '%s' in '%s' calling NewMulti";
constexpr const char* AddDependencieCount = "Two Argument to AddDependencie are expected";
constexpr const char* AddDependencieNumbers = "Both Arguments of AddDependencie have to be a number";
constexpr const char* AddDependencieFirst = "Argument #1 of AddDependencie is a invalid Task Id";
constexpr const char* AddDependencieSecond = "Argument #2 of AddDependencie is a invalid Task Id";
constexpr const char* AddDependencieUnlisted =
    "Argument #1 of AddDependencie is a Task that the TaskManager does not run";
constexpr const char* AddDependencieException = "Exception: '%s' in '%s' calling AddDependencie";
constexpr const char* GetTaskCount = "1 Argument to GetTask is expected";
constexpr const char* GetTaskString = "Argument of GetTask has to be a String";
constexpr const char* GetTaskUnknown = "Argument of GetTask is a invalid TaskName2";
constexpr const char* SetActiveCount = "2 Argument to SetActive are expected";
constexpr const char* SetActiveNumber = "Argument #1 of SetActive have to be a number";
constexpr const char* SetActiveBoolean = "Argument #2 of SetActive has to be a boolean";
constexpr const char* SetActiveInvalid = "Argument #1 of SetActive is a invalid Task Id";
constexpr const char* DeleteCount = "Wrong Number of Arguments to tsk.Delete, 1 expected";
constexpr const char* DeleteNumber = "Argument #1 to tsk.Delete has to be a Number";
constexpr const char* DeleteInvalid = "Argument #1 to tsk.Delete has to be a valid TaskId";
constexpr const char* DeleteException = "Exception: '%s' in '%s' calling tsk.Delete";
constexpr const char* NoTaskManager = "the tsk library has no task manager";

// The thread library, formats filled with a kind's name ("Number" ... "Mat4") and, for the
// value types, its Lua type name ("vec2" ... "mat4").
constexpr const char* GetCount = "Wrong number of Arguments calling Get%s. Expecting 1 or more";
constexpr const char* GetKeyType = "Wrong Type in Get%s";
constexpr const char* GetNoValue = "Variable to Get%s is no %s";  // name twice
constexpr const char* UpdateCount = "Wrong Number of Arguments calling Update%s. 2 or more expected";
constexpr const char* UpdateArgument = "Argument #1 has to be a %s calling Update%s";  // name twice
constexpr const char* UpdateKeyType = "Wrong Type in Update%s";
constexpr const char* UpdateNoValue = "Value to update ist not a %s";  // Lua type name
constexpr const char* ThreadException = "Exception: '%s' in '%s' calling thread function";
// "Thread -1 uses <mb> mb StackSize: <n>".
constexpr const char* CollectBegin = "Thread -1 uses ";
constexpr const char* CollectMiddle = " mb StackSize: ";
constexpr const char* ThreadNotSetUp = "the thread library has no shared state";
// A key path that fails inside the shared state: "<Lua error> calling <Get|Update><name>".
constexpr const char* PathFailed = "%s calling %s%s";

}  // namespace ScriptTexts

// The earlier short name, for code written against it.
namespace texts = ScriptTexts;
}  // namespace lua
