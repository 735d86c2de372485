// Lua states used from several threads at once, one state per thread, as the engine's
// worker threads do: ids, the shared notice text and messages (also run under TSan).
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ScriptFixture.h"

namespace {

// Four threads create a state, run it and destroy it, 20 times each. Each thread writes only its
// own slot of results and ids; only the output counter, the notice text and the state registry are
// shared.
TEST_F(ScriptTest, StatesWorkInParallelThreads) {
    std::atomic<int> outputs{0};
    // The signal can fire on any worker thread, so the counter is atomic.
    _Messager.GetSignal("DebugOutput")->connect([&](msgr::MessagePtr*) { ++outputs; });
    const int threads = 4, rounds = 20;
    std::vector<std::string> results(threads);
    std::vector<std::set<int>> ids(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int round = 0; round < rounds; ++round) {
                lua::LuaState state(1);
                ids[t].insert(state._Id);
                results[t] = Run(state._State,
                                 "local t0 = Zeitpunkt() local v = vec4(1, 2, 3, 4) local m = math3d.TranslationMatrix(1, 1, 1) "
                                 "for i = 1, 50 do v = (m * v):normalize() * 2 end "
                                 "sys.DebugOutput('thread " + std::to_string(t) + "') "
                                 "sys.SetErrorMessage('von " + std::to_string(t) + "') "
                                 "return types.type(v), Zeitpunkt() - t0 >= 0");
            }
        });
    for (std::thread& worker : workers)
        worker.join();
    for (const std::string& result : results)
        EXPECT_EQ(result, "vec4 true");
    EXPECT_EQ(outputs.load(), threads * rounds);
    // ErrorMessage is one text for the whole process, and the last thread to set it wins; since
    // the thread index is a single digit, "von " plus one character gives size 5.
    std::wstring notice = lua::ErrorMessage.Get();
    EXPECT_EQ(notice.substr(0, 4), L"von ");
    EXPECT_EQ(notice.size(), 5u);
    // The fixture's own state can still be found by its id after 80 states came and went.
    EXPECT_NE(lua::LuaState::Find(_State->_Id), nullptr);
}

}  // namespace
