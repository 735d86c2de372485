// A frozen handler list (Messager::Freeze, called after start-up) is emitted without locks.
// What handlers and senders see must not change: order, disconnection (also during an emit
// and through a Boost connection), connection after the freeze, exceptions, threads.
#include <gtest/gtest.h>

#include <boost/signals2/connection.hpp>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/Messager.h"

namespace {

class FrozenMessager : public ::testing::Test {
protected:
    msgr::Messager m;
    msgr::Signal* sig = nullptr;
    std::string trace;

    void SetUp() override {
        msgr::RegisterMessages(&m, nullptr, nullptr);
        sig = m.GetSignal("Controller");
    }
    msgr::Connection Tracer(const char* pMark, msgr::Position pPosition = msgr::AtBack) {
        return sig->Connect([this, pMark](msgr::MessagePtr*) { trace += pMark; }, pPosition);
    }
    std::string Emit() {
        trace.clear();
        (*sig)(nullptr);
        return trace;
    }
};

}  // namespace

TEST_F(FrozenMessager, KeepsTheOrderOfFrontAndBackConnections) {
    Tracer("a");
    Tracer("b", msgr::AtFront);
    Tracer("c");
    Tracer("d", msgr::AtFront);
    const std::string before = Emit();
    EXPECT_FALSE(sig->Frozen());
    m.Freeze();
    EXPECT_TRUE(sig->Frozen());
    EXPECT_EQ(Emit(), before);
    EXPECT_EQ(before, "dbac");
}

TEST_F(FrozenMessager, DisconnectedHandlersAreNotCalledAnyMore) {
    msgr::Connection a = Tracer("a");
    msgr::Connection c;
    // b cuts c while the list is being walked: c must not run in this emit either.
    sig->Connect([&](msgr::MessagePtr*) {
        trace += "b";
        c.Disconnect();
    });
    c = Tracer("c");
    std::unique_ptr<msgr::ScopedConnection> d(new msgr::ScopedConnection(Tracer("d")));
    m.Freeze();
    a.Disconnect();
    d.reset();
    EXPECT_EQ(Emit(), "b");
    EXPECT_TRUE(sig->Frozen());
    m.Freeze();  // a second freeze drops the cut handlers from the list
    EXPECT_EQ(Emit(), "b");
}

TEST_F(FrozenMessager, ConnectingAfterTheFreezeThawsTheList) {
    Tracer("a");
    m.Freeze();
    Tracer("b", msgr::AtFront);
    EXPECT_FALSE(sig->Frozen());
    EXPECT_EQ(Emit(), "ba");
    m.Freeze();
    EXPECT_TRUE(sig->Frozen());
    EXPECT_EQ(Emit(), "ba");
    EXPECT_TRUE(m.GetSignal("Warning")->Frozen());  // the others stay frozen meanwhile
}

TEST_F(FrozenMessager, ABoostConnectionHandedOutKeepsTheListThawed) {
    Tracer("a");
    msgr::Connection b = Tracer("b");
    m.Freeze();
    {
        boost::signals2::scoped_connection kept(b);  // can be cut without the messenger seeing it
        EXPECT_FALSE(sig->Frozen());
        m.Freeze();
        EXPECT_FALSE(sig->Frozen());
        EXPECT_EQ(Emit(), "ab");
    }
    EXPECT_EQ(Emit(), "a");
}

TEST_F(FrozenMessager, AThrowingHandlerStopsTheEmitAndReachesTheSender) {
    Tracer("a");
    sig->Connect([](msgr::MessagePtr*) { throw std::runtime_error("x"); });
    Tracer("c");
    m.Freeze();
    EXPECT_THROW(Emit(), std::runtime_error);
    EXPECT_EQ(trace, "a");
}

// Emits from several threads while the main thread connects, cuts and freezes other handlers:
// the handler that stays connected runs exactly once per emit (run under ThreadSanitizer too).
TEST_F(FrozenMessager, EmitsFromThreadsWhileHandlersComeAndGo) {
    std::atomic<int> steady{0};
    std::atomic<int> passing{0};
    sig->Connect([&](msgr::MessagePtr*) { steady.fetch_add(1, std::memory_order_relaxed); });
    m.Freeze();
    std::vector<std::thread> threads;
    const int emits = 3000;
    for (int t = 0; t < 3; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < emits; ++i)
                (*sig)(nullptr);
        });
    int rounds = 0;
    while (steady.load() < 3 * emits && rounds < 100000) {
        msgr::ScopedConnection c =
            sig->Connect([&](msgr::MessagePtr*) { passing.fetch_add(1, std::memory_order_relaxed); });
        if (rounds % 2)
            m.Freeze();
        ++rounds;
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(steady.load(), 3 * emits);
}
