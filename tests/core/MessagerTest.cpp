/*
 * Tests the string-keyed messenger. RegisterMessages fills a Messager with one signal per name,
 * and looking up an unknown name throws NyException. Emitting a signal runs its handlers in
 * connection order, each given a pointer to the sender's MessagePtr. Handlers cast that payload to
 * the sender's class and answer through out-pointers stored in it. Further cases cover startup
 * handlers, throwing handlers, nested emission, the MsgSender guard and emission from several
 * threads.
 */
#include <gtest/gtest.h>

#include <boost/weak_ptr.hpp>

#include <atomic>
#include <sstream>
#include <thread>
#include <vector>

#include "core/Messager.h"
#include "core/NyException.h"

namespace {

// Handlers append to seen in the order they run; out points at a sender variable that a handler
// writes a result into.
struct MsgProbe : msgr::Message {
    std::vector<int> seen;
    int* out = nullptr;
};

// Unchecked downcast: use it only where the sender put a MsgProbe in the pointer.
MsgProbe* Probe(msgr::MessagePtr* p) { return static_cast<MsgProbe*>(p->get()); }

class MessagerTest : public ::testing::Test {
protected:
    msgr::Messager m;
    void SetUp() override { msgr::RegisterMessages(&m, nullptr, nullptr); }
};

// Global because FreeHandler is a plain function pointer with nowhere to keep state; tests reset
// it before use.
int gFreeCalls = 0;
void FreeHandler(msgr::MessagePtr* p) {
    EXPECT_EQ(p, nullptr);  // names without payload are emitted with a null argument
    ++gFreeCalls;
}

}  // namespace

TEST_F(MessagerTest, RegistersAllNamesInOrder) {
    // The fixed indices pin the registration order, so inserting a name before one of them shifts
    // it and fails here.
    EXPECT_EQ(msgr::MessageNameCount, 187);
    EXPECT_EQ(m._Signals.size(), 187u);
    EXPECT_STREQ(msgr::MessageNames[0], "Warning");
    EXPECT_STREQ(msgr::MessageNames[3], "Exception");
    EXPECT_STREQ(msgr::MessageNames[68], "RenderSliceSetNum");
    EXPECT_STREQ(msgr::MessageNames[186], "SetDrawFps");
    for (const char* unused : {"LuaNewInput", "LuaDeleteInput", "LuaGetInput"}) {
        EXPECT_TRUE(m.GetSignal(unused)->empty());
        (*m.GetSignal(unused))(nullptr);  // emitting a name without handlers does nothing
    }
}

TEST_F(MessagerTest, UnknownNamesRaiseTheirTexts) {
    try {
        m.GetSignal("NewTextur2D");
        FAIL();
    } catch (const NyException& e) {
        EXPECT_EQ(e._Message, "Unbekannte Message 'NewTextur2D'");
        EXPECT_EQ(e._Where, "Messager");
    }
    try {
        m.Connect("quitapplication", &FreeHandler);  // names are case-sensitive
        FAIL();
    } catch (const NyException& e) {
        EXPECT_EQ(e._Message, "Unbekannte Message");
        EXPECT_EQ(e._Where, "Messager");
    }
    // Failed lookups add no signal, so the count stays 187.
    EXPECT_EQ(m._Signals.size(), 187u);
}

TEST_F(MessagerTest, StartupHandlersRunFirstAndNullPayloadIsPassed) {
    msgr::Messager fresh;
    gFreeCalls = 0;
    msgr::RegisterMessages(&fresh, &FreeHandler, &FreeHandler);
    bool later = false;
    // Connected after registration; gFreeCalls of 1 inside it proves exactly one FreeHandler call
    // ran first.
    fresh.GetSignal("QuitApplication")->connect([&](msgr::MessagePtr*) {
        EXPECT_EQ(gFreeCalls, 1);
        later = true;
    });
    (*fresh.GetSignal("QuitApplication"))(nullptr);
    EXPECT_TRUE(later);
}

TEST_F(MessagerTest, HandlersRunInConnectionOrderAndSeeEarlierWrites) {
    msgr::Signal* sig = m.GetSignal("Mouse");
    sig->connect([](msgr::MessagePtr* p) { Probe(p)->seen.push_back(1); });
    // Reads seen.size() after both appends and gets 2, which shows the first handler's write is
    // visible through the shared payload.
    sig->connect([](msgr::MessagePtr* p) {
        Probe(p)->seen.push_back(2);
        *Probe(p)->out = static_cast<int>(Probe(p)->seen.size());
    });
    int result = -1;
    msgr::MessagePtr msg(new MsgProbe);
    Probe(&msg)->out = &result;
    (*sig)(&msg);
    EXPECT_EQ(Probe(&msg)->seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(result, 2);
}

TEST_F(MessagerTest, AddingANameTwiceKeepsItsConnections) {
    int calls = 0;
    m.GetSignal("Warning")->connect([&](msgr::MessagePtr*) { ++calls; });
    msgr::Signal* before = m.GetSignal("Warning");
    // Re-adding an existing name keeps the same Signal and its handler, so one emission counts one
    // call.
    m.AddMessage("Warning");
    EXPECT_EQ(m.GetSignal("Warning"), before);
    (*m.GetSignal("Warning"))(nullptr);
    EXPECT_EQ(calls, 1);
}

TEST_F(MessagerTest, ThrowingHandlerStopsEmissionAndReachesSender) {
    msgr::Signal* sig = m.GetSignal("DebugOutput");
    bool afterRan = false;
    // Thrown by the first handler, so the second never runs and the exception leaves the emission
    // call unchanged.
    sig->connect([](msgr::MessagePtr*) { throw NyException("kaputt", "Test::Handler"); });
    sig->connect([&](msgr::MessagePtr*) { afterRan = true; });
    msgr::MessagePtr msg(new MsgProbe);
    boost::weak_ptr<msgr::Message> watch(msg);
    try {
        (*sig)(&msg);
        FAIL();
    } catch (const NyException& e) {
        EXPECT_EQ(e._Message, "kaputt");
        EXPECT_EQ(e._Where, "Test::Handler");
    }
    EXPECT_FALSE(afterRan);
    msg.reset();
    EXPECT_TRUE(watch.expired());  // the payload is still freed
}

TEST_F(MessagerTest, NestedSendsRunToTheirEndFirst) {
    std::vector<std::string> order;
    m.GetSignal("Warning")->connect([&](msgr::MessagePtr*) {
        order.push_back("warning begin");
        (*m.GetSignal("AddConsoleLine"))(nullptr);
        order.push_back("warning end");
    });
    m.GetSignal("AddConsoleLine")->connect([&](msgr::MessagePtr*) { order.push_back("console"); });
    (*m.GetSignal("Warning"))(nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"warning begin", "console", "warning end"}));
}

TEST_F(MessagerTest, MsgSenderSendsOnScopeExitAndSwallowsHandlerExceptions) {
    int calls = 0;
    m.GetSignal("DeleteLuaState")->connect([&](msgr::MessagePtr* p) {
        ++calls;
        ASSERT_NE(p, nullptr);
        EXPECT_NE(p->get(), nullptr);
    });
    { msgr::MsgSender send(m.GetSignal("DeleteLuaState"), msgr::MessagePtr(new MsgProbe)); }
    EXPECT_EQ(calls, 1);

    // This second handler throws during the unwinding below; ~MsgSender catches it, prints one
    // line and lets the runtime_error continue.
    m.GetSignal("DeleteLuaState")->connect([](msgr::MessagePtr*) { throw NyException("x", "y"); });
    testing::internal::CaptureStdout();
    bool continued = false;
    try {
        msgr::MsgSender send(m.GetSignal("DeleteLuaState"), msgr::MessagePtr(new MsgProbe));
        throw std::runtime_error("unwinding");
    } catch (const std::runtime_error&) {
        continued = true;  // the sender's own exception goes on unwinding normally
    }
    EXPECT_TRUE(continued);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Exception in ~MsgSender()\n");
    EXPECT_EQ(calls, 2);
}

TEST_F(MessagerTest, ConcurrentSendsFromManyThreads) {
    std::atomic<int> total{0};
    msgr::Signal* sig = m.GetSignal("Controller");
    // Each thread sends 2000 payloads whose out points at its own value t+1, so total is 2000*10 =
    // 20000 when every send reaches the handler once.
    sig->connect([&](msgr::MessagePtr* p) { total += *Probe(p)->out; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                int value = t + 1;
                msgr::MessagePtr msg(new MsgProbe);
                Probe(&msg)->out = &value;
                (*m.GetSignal("Controller"))(&msg);
            }
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(total.load(), 2000 * (1 + 2 + 3 + 4));
}
