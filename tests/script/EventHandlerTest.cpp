// Script events: input messages of the focus owner and "LuaAddEvent" become calls of Lua
// global functions, in arrival order, in the frame in which they arrive.
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "EngineFixture.h"
#include "core/NyException.h"
#include "core/messages/CoreMessages.h"
#include "core/messages/InputMessages.h"

namespace {

// Every event function logs its name and arguments.
const char* const LoggingScript =
    "local names = {'KeyPressed', 'KeyReleased', 'MouseButtonPressed', 'MouseButtonReleased', 'MouseMoved',\n"
    "  'ControllerButtonPressed', 'ControllerButtonReleased', 'ControllerAxisMoved', 'ControllerPovMoved',\n"
    "  'ControllerVec3Moved', 'Bound'}\n"
    "for _, name in ipairs(names) do\n"
    "  _G[name] = function(...)\n"
    "    local line = {name}\n"
    "    for i = 1, select('#', ...) do line[#line + 1] = tostring((select(i, ...))) end\n"
    "    sys.DebugOutput(table.concat(line, ' '))\n"
    "  end\n"
    "end\n"
    "function Init() end function ThreadInit() end\n";

}  // namespace

TEST_F(EngineTest, TakesAndGivesBackTheInputFocus) {
    Start(1, LoggingScript);
    ASSERT_EQ(_Focus.size(), 1u);
    EXPECT_EQ(_Focus[0]._Action, 0);
    EXPECT_EQ(_Focus[0]._Mask, 13);
    EXPECT_EQ(_Focus[0]._Owner, _Engine->_EventHandler);
    void* owner = _Engine->_EventHandler;
    Stop();
    ASSERT_EQ(_Focus.size(), 2u);
    EXPECT_EQ(_Focus[1]._Action, 1);
    EXPECT_EQ(_Focus[1]._Owner, owner);
}

TEST_F(EngineTest, InputMessagesOfTheFocusOwnerBecomeEvents) {
    Start(4, LoggingScript);
    void* me = _Engine->_EventHandler;
    int other = 0;
    auto key = [&](void* pOwner, bool pPressed, int pKey) {
        Send<msgr::MsgKeyboardKey>("KeyboardKey", [&](msgr::MsgKeyboardKey& p) {
            p._Owner = pOwner;
            p._Pressed = pPressed;
            p._Key = pKey;
        });
    };
    auto mouse = [&](void* pOwner, int pKind) {
        Send<msgr::MsgMouse>("Mouse", [&](msgr::MsgMouse& p) {
            p._Owner = pOwner;
            p._Kind = pKind;
            p._Button = 1;
            p._AbsX = 10;
            p._AbsY = 20;
            p._RelX = 1;
            p._RelY = -2;
            p._AbsWheel = 120;
            p._RelWheel = -120;
        });
    };
    auto pad = [&](void* pOwner, int pKind) {
        Send<msgr::MsgController>("Controller", [&](msgr::MsgController& p) {
            p._Owner = pOwner;
            p._Kind = pKind;
            p._Controller = 2;
            p._Index = 3;
            if (pKind == 4) {
                p._X = 0.5f;
                p._Y = -1.25f;
                p._Z = 2.0f;
            } else {
                p._Value = -7;
            }
        });
    };
    key(me, true, 30);
    key(&other, true, 31);  // the console holds the newer keyboard focus
    key(me, false, 30);
    mouse(me, 0);
    mouse(&other, 2);
    mouse(me, 1);
    mouse(me, 2);
    for (int kind = 0; kind <= 4; ++kind) {
        pad(me, kind);
        pad(nullptr, kind);
    }
    Send<msgr::MsgKeyboardChar>("KeyboardChar", [&](msgr::MsgKeyboardChar& p) {
        p._Owner = me;
        p._Char = L'a';
    });
    AddEvent("Bound");
    AddEvent("Bound", {4, 5});
    EXPECT_EQ(_Engine->_EventHandler->Pending(), 12u);
    Frames(1);
    EXPECT_EQ(Outputs(),
              std::vector<std::string>({"KeyPressed 30", "KeyReleased 30", "MouseButtonPressed 1 10 20 1 -2 120 -120",
                                        "MouseButtonReleased 1 10 20 1 -2 120 -120", "MouseMoved 10 20 1 -2 120 -120",
                                        "ControllerButtonPressed 2 3", "ControllerButtonReleased 2 3",
                                        "ControllerAxisMoved 2 3 -7", "ControllerPovMoved 2 3 -7",
                                        "ControllerVec3Moved 2 3 0.5 -1.25 2", "Bound", "Bound 4 5"}));
}

// The engine's and the event handler's messages sent by name with no payload or a payload of
// another class are refused with the messenger's error, not read; the engine goes on.
TEST_F(EngineTest, MessagesWithoutTheirPayloadAreRefusedNotRead) {
    Start(1, LoggingScript);
    const char* const names[] = {"KeyboardKey",        "Mouse",         "Controller",       "LuaAddEvent",
                                 "LuaDoConsoleString", "NewLuaState",   "LuaStateDoString", "DeleteLuaState"};
    for (const char* name : names) {
        msgr::Signal* signal = _Messager.GetSignal(name);
        EXPECT_THROW((*signal)(nullptr), NyException) << name;
        msgr::MessagePtr other(new msgr::MsgDebugOutput);
        EXPECT_THROW((*signal)(&other), NyException) << name;
    }
    EXPECT_EQ(_Engine->_EventHandler->Pending(), 0u);
    AddEvent("Bound", {1});
    Frames(1);
    EXPECT_EQ(Outputs(), std::vector<std::string>({"Bound 1"}));
}

// One event per call, in queue order; a missing function and a global that is no
// function; an empty queue takes no lock.
TEST_F(EngineTest, ProcessEventRunsOneEventPerCall) {
    Start(1,
          "function Init() end\n"
          "function A(x) sys.DebugOutput('A ' .. x) end\n"
          "function B() sys.DebugOutput('B') end\n"
          "NotAFunction = 5\n"
          "gui_cb = {press = function() sys.DebugOutput('never') end}\n");
    lua::EventHandler* events = _Engine->_EventHandler;
    lua_State* main = _Engine->MainState();
    std::mutex* mutex = _Engine->MainMutex();

    int status = 42;
    {
        std::lock_guard<std::mutex> held(*mutex);
        std::future<bool> result =
            std::async(std::launch::async, [&] { return events->ProcessEvent(main, &status, mutex); });
        ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "locked an empty queue";
        EXPECT_FALSE(result.get());
    }
    EXPECT_EQ(status, 42);

    AddEvent("A", {1});
    AddEvent("Missing");
    AddEvent("NotAFunction");
    AddEvent("gui_cb.press");
    AddEvent("B");
    EXPECT_TRUE(events->ProcessEvent(main, &status, mutex));
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(events->ProcessEvent(main, &status, mutex));
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(events->ProcessEvent(main, &status, mutex));
    EXPECT_NE(status, 0);
    EXPECT_EQ(lua::ErrorText(main, -1), "attempt to call a number value");
    lua_pop(main, 1);
    EXPECT_TRUE(events->ProcessEvent(main, &status, mutex));
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(events->ProcessEvent(main, &status, mutex));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(lua_gettop(main), 0);
    EXPECT_EQ(Outputs(),
              std::vector<std::string>({"A 1", "Die Funktion Missing gibt es nicht in Lua (Falsches Event)",
                                        "Die Funktion gui_cb.press gibt es nicht in Lua (Falsches Event)", "B"}));
}

// A script whose globals table refuses unknown names ("strict" scripts): the look-up of
// a missing event function fails inside the protected call and is only logged.
TEST_F(EngineTest, AStrictGlobalsTableDoesNotEscape) {
    Start(1,
          "function Init() end\n"
          "setmetatable(_G, {__index = function(_, name) error('undeclared ' .. name, 2) end})\n");
    AddEvent("Nope");
    Frames(1);
    std::vector<std::string> outputs = Outputs();
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_NE(outputs[0].find("undeclared Nope"), std::string::npos) << outputs[0];
    EXPECT_TRUE(Exceptions().empty());
}

// A __gc finalizer that fails while the engine pushes an event's function: the collector
// may run a step at any push. The event fails with that error, which is only logged.
TEST_F(EngineTest, AFinalizerFailingInTheEventsPushIsOnlyLogged) {
    Start(1, "function Init() end function Tick() sys.DebugOutput('tick') end\n");
    InState(-1, "tsk.SetActive(tsk.GetTaskId('LuaGarbageTask'), false)\n"
                "collectgarbage('collect') collectgarbage('stop') collectgarbage('setstepmul', 0)\n"
                "getmetatable(newproxy(true)).__gc = function() error('finalizer failed', 0) end\n");
    {
        // A whole cycle at the state's next allocation, which is the engine's.
        std::lock_guard<std::mutex> lock(*_Engine->MainMutex());
        lua_gc(_Engine->MainState(), LUA_GCRESTART, 0);
    }
    AddEvent("Tick");
    AddEvent("Tick");
    Frames(1);
    EXPECT_EQ(Outputs(), std::vector<std::string>({"-- finalizer failed-- in LuaEngineError", "tick"}));
    EXPECT_TRUE(Exceptions().empty());
}

// Several threads queue events while frames run on four threads: every event runs once,
// each sender's events in the order sent.
TEST_F(EngineTest, EventsFromManyThreadsArriveInOrder) {
    Start(4,
          "function Init() total = 0 last = {} end function ThreadInit() end\n"
          "function Count(sender, n)\n"
          "  if (last[sender] or 0) + 1 ~= n then sys.DebugOutput('out of order') end\n"
          "  last[sender] = n total = total + 1\n"
          "end\n");
    const int senders = 4, events = 200;
    std::atomic<int> finished(0);
    std::vector<std::thread> threads;
    for (int s = 0; s < senders; ++s)
        threads.emplace_back([&, s] {
            for (int n = 1; n <= events; ++n)
                AddEvent("Count", {double(s), double(n)});
            ++finished;
        });
    tasktest::Watchdog watchdog("events from threads");
    while (finished < senders)
        _Manager->RunFrame();
    for (std::thread& thread : threads)
        thread.join();
    _Manager->RunFrame();
    EXPECT_EQ(InState(-1, "return total"), std::to_string(senders * events));
    EXPECT_TRUE(Outputs().empty());
    EXPECT_EQ(_Engine->_EventHandler->Pending(), 0u);
}

// An event hands its function every number it carries, in order, however many a binder
// holds: the handler makes room on the Lua stack first. An event with more numbers than a
// Lua stack can ever hold is not called; its failure is reported like any failing event,
// and the events after it still run.
TEST_F(EngineTest, EventsCarryEveryNumberInOrder) {
    Start(1,
          "function Init() end\n"
          "function Many(...)\n"
          "  local args, ok = {...}, true\n"
          "  for i = 1, select('#', ...) do if args[i] ~= i * 0.5 then ok = false end end\n"
          "  sys.DebugOutput('Many ' .. select('#', ...) .. ' ' .. tostring(ok))\n"
          "end\n");
    const int counts[] = {0, 1, 19, 20, 21, 45, 300, 5000, 7990};
    std::vector<std::string> expected;
    for (int count : counts) {
        std::vector<double> numbers;
        for (int i = 1; i <= count; ++i)
            numbers.push_back(i * 0.5);
        AddEvent("Many", numbers);
        expected.push_back("Many " + std::to_string(count) + " true");
    }
    Frames(1);
    EXPECT_EQ(Outputs(), expected);
    EXPECT_TRUE(Exceptions().empty());
    EXPECT_EQ(InState(-1, "collectgarbage() return 'alive'"), "alive");

    TakeOutputs();
    AddEvent("Many", std::vector<double>(20000, 1.0));
    AddEvent("Many", {0.5, 1.0});
    Frames(1);
    EXPECT_EQ(Outputs(), std::vector<std::string>({"-- stack overflow (20000 arguments for the event Many)-- in LuaEngineError",
                                                   "Many 2 true"}));
    EXPECT_EQ(InState(-1, "return select('#', 1)"), "1");
    std::lock_guard<std::mutex> lock(*_Engine->MainMutex());
    EXPECT_EQ(lua_gettop(_Engine->MainState()), 0);
}
