/*
 * Checks how NyException builds its message from an optional line and file and that a copy is
 * independent of its source. Then checks that TimePoint differences turn ticks into milliseconds
 * through their timer's frequency, that comparisons look at ticks only, and that a real timer
 * moves forward.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/NyException.h"
#include "core/Timer.h"

TEST(NyException, BuildsMessageWithOptionalLineAndFile) {
    struct Case {
        int line;
        const char* file;
        const char* expected;
    };
    // A line of -1 or a null file leaves that part out; when both are given, the line comes before
    // the file, each on its own line.
    const Case cases[] = {
        {-1, nullptr, "Ung\xc3\xbcltige TaskID"},
        {12, nullptr, "Ung\xc3\xbcltige TaskID\nLine: 12"},
        {-1, "a.cpp", "Ung\xc3\xbcltige TaskID\nFile: 'a.cpp'"},
        {7, "a.cpp", "Ung\xc3\xbcltige TaskID\nLine: 7\nFile: 'a.cpp'"},
    };
    for (const Case& c : cases) {
        NyException e("Ung\xc3\xbcltige TaskID", "TaskManager", c.line, c.file);
        EXPECT_EQ(e._Message, c.expected);
        EXPECT_EQ(e._Where, "TaskManager");
    }
    NyException original("a", "b");
    NyException copy(original);
    copy._Message = "changed";
    EXPECT_EQ(original._Message, "a");
}

namespace {
// A timer with a known frequency of one million ticks per second.
struct MicroTimer : sys::Timer {
    MicroTimer() : sys::Timer(1000000, 0) {}
};
}  // namespace

TEST(Timer, TimePointsGiveMillisecondsAndCompareByTicks) {
    MicroTimer t;
    sys::TimePoint a(&t), b(&t);
    a.SetTicks(1000);
    b.SetTicks(3500);
    // 3500 - 1000 = 2500 ticks at one million ticks per second give 2.5 milliseconds.
    EXPECT_DOUBLE_EQ(b - a, 2.5);
    EXPECT_DOUBLE_EQ(a - a, 0.0);
    EXPECT_GT(a - b, 1e15);  // earlier minus later wraps: a huge positive number
    EXPECT_TRUE(b > a);
    EXPECT_TRUE(a < b && a <= b && b >= a && a != b);

    MicroTimer other;
    sys::TimePoint c(&other);
    c.SetTicks(1000);
    EXPECT_TRUE(c == a);  // timers are not compared
    a = b;
    EXPECT_EQ(a._Ticks, 3500u);
}

TEST(Timer, RealTimerAdvances) {
    sys::Timer t;
    sys::TimePoint first(&t);
    double msD = 0;
    // Spins until the timer itself reports at least 2 ms, so the second time point is taken
    // clearly later.
    while ((msD = t.GetMilliseconds()) < 2.0) {
    }
    sys::TimePoint later(&t);
    EXPECT_TRUE(later > first);
    EXPECT_GE(later - first, 1.9);  // first was taken a moment after construction
    EXPECT_NEAR(t.GetMillisecondsF(), t.GetMilliseconds(), 0.05);
}
