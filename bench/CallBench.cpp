// Google Benchmark program for the message path and the Lua call path.
//
//   Signals2Emit      a bare Boost.Signals2 emit of a slot that runs one handler
//   MessengerSend     msgr::Send of a payload to the same handler, connected with ConnectMember,
//                     on a messenger frozen as after the engine's start-up
//   LuaNoopCall       a plain Lua-to-C call of a function that does nothing, a million calls
//                     a round timed inside Lua (os.clock); the time reported is per round
//
// The renderer-library calls from Lua are timed inside the engine itself
// (bench/lua/luacalls.lua), the same way; bench/run.py sets them side by side.
#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>
#include <boost/signals2/signal.hpp>
#include <lua.hpp>

#include "core/Messager.h"
#include "core/messages/RenderGraphMessages.h"

namespace {

struct Handler {
    int calls = 0;
    void DoSetShader(msgr::MsgRenderCallSetShader& pMsg) { calls += pMsg._Shader; }
};

void Signals2Emit(benchmark::State& pState) {
    Handler handler;
    boost::signals2::signal<void(msgr::MessagePtr*)> signal;
    signal.connect([&handler](msgr::MessagePtr* pMsg) {
        handler.DoSetShader(*static_cast<msgr::MsgRenderCallSetShader*>(pMsg->get()));
    });
    boost::shared_ptr<msgr::MsgRenderCallSetShader> payload = boost::make_shared<msgr::MsgRenderCallSetShader>();
    payload->_Shader = 1;
    msgr::MessagePtr message(payload);
    for (auto _ : pState)
        signal(&message);
    benchmark::DoNotOptimize(handler.calls);
}
BENCHMARK(Signals2Emit);

void MessengerSend(benchmark::State& pState) {
    msgr::Messager messager;
    msgr::RegisterMessages(&messager, nullptr, nullptr);
    Handler handler;
    msgr::Connection connection = msgr::ConnectMember(&messager, &handler, &Handler::DoSetShader);
    msgr::Signal* signal = msgr::GetSignal<msgr::MsgRenderCallSetShader>(&messager);
    messager.Freeze();  // as after the engine's start-up
    boost::shared_ptr<msgr::MsgRenderCallSetShader> payload = boost::make_shared<msgr::MsgRenderCallSetShader>();
    payload->_Shader = 1;
    for (auto _ : pState)
        msgr::Send(signal, payload);
    benchmark::DoNotOptimize(handler.calls);
    connection.Disconnect();
}
BENCHMARK(MessengerSend);

int Noop(lua_State*) { return 0; }

const char* const NoopRound =
    "local noop, clock = noop, os.clock\n"
    "local t = clock()\n"
    "for _ = 1, 1000000 do noop() end\n"
    "return clock() - t\n";

void LuaNoopCall(benchmark::State& pState) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_register(L, "noop", Noop);
    for (auto _ : pState) {
        if (luaL_dostring(L, NoopRound) != 0) {
            pState.SkipWithError(lua_tostring(L, -1));
            break;
        }
        pState.SetIterationTime(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    lua_close(L);
}
BENCHMARK(LuaNoopCall)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
