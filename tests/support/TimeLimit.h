#pragma once
// Runs a part of a test in a child process that is ended when it takes longer than a limit,
// so that a test of something that must be quick fails at the limit instead of running for
// hours. The part's own checks run in the child and report there. The child ends without
// exit handlers, so its leaks are not looked for: give the same code a small text in a test of
// its own for that.
//
//   EXPECT_TRUE(test::FinishesWithin(5, [&] { EXPECT_EQ(100u, Store(hugeText).size()); }));
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace test {

// What a few megabytes of text may take on any of the engine's text paths, under the
// sanitizers on a busy machine: the work itself takes a second or two there, while text
// work in time growing with the square of its length takes minutes.
constexpr int TextSeconds = 20;

inline ::testing::AssertionResult FinishesWithin(int pSeconds, const std::function<void()>& pPart) {
    std::fflush(stdout);
    std::fflush(stderr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child < 0)
        return ::testing::AssertionFailure() << "fork failed";
    if (child == 0) {
        ::alarm(static_cast<unsigned>(pSeconds));
        pPart();
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return ::testing::AssertionFailure() << "lost the child process";
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        return ::testing::AssertionFailure() << "did not finish within " << pSeconds << " s";
    if (WIFEXITED(status) && WEXITSTATUS(status) == 1)
        return ::testing::AssertionFailure() << "its checks failed (above)";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return ::testing::AssertionFailure() << "it ended with status " << status;
    return ::testing::AssertionSuccess() << "finished in " << seconds << " s";
}

}  // namespace test
