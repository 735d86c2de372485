// The program's last line of error reporting: the box text for every kind of exception,
// and X errors that are reported and never end the process.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Application.h"
#include "core/NyException.h"
#include "platform/XErrors.h"

namespace {

namespace foreign {
struct Failure {};
}  // namespace foreign

template <typename E>
std::string TextFor(const E& pException, const char* pStep) {
    try {
        throw pException;
    } catch (...) {
        return app::FailureText(pStep);
    }
}

std::vector<std::string> gReported;
void Collect(const std::string& pText) { gReported.push_back(pText); }

// A window id that no client of the test's server owns.
const unsigned long kNoWindow = 0x3fffff1;

}  // namespace

TEST(FailureText, SaysWhatFailedForEveryExceptionType) {
    const char* step = "start-up, reading 'config.xml'";
    EXPECT_EQ(TextFor(NyException("Couldn't open file 'config.xml'", "renderer::LoadXmlConfig"), step),
              "Couldn't open file 'config.xml'\nin: renderer::LoadXmlConfig");
    EXPECT_EQ(TextFor(std::runtime_error("kaputt"), step),
              "Unkown exception caught: std::runtime_error: kaputt\nin: start-up, reading 'config.xml'");
    EXPECT_EQ(TextFor(std::bad_alloc(), step), "Unkown exception caught: std::bad_alloc\nin: start-up, reading 'config.xml'");
    EXPECT_EQ(TextFor(42, "the frame loop"), "Unkown exception caught: int\nin: the frame loop");
    EXPECT_EQ(TextFor(foreign::Failure(), "shutdown"),
              "Unkown exception caught: (anonymous namespace)::foreign::Failure\nin: shutdown");
}

class XErrors : public ::testing::Test {
protected:
    void SetUp() override {
        gReported.clear();
        _Display = XOpenDisplay(nullptr);
        if (!_Display)
            GTEST_SKIP() << "no X display";
    }
    void TearDown() override {
        if (_Display)
            XCloseDisplay(_Display);
        platform::InstallXErrorHandlers(nullptr);
    }
    Display* _Display = nullptr;
};

// Xlib's own handler prints "X Error of failed request" and ends the process; the
// engine's reports one line and the program goes on.
TEST_F(XErrors, ProtocolErrorIsReportedAndTheProgramGoesOn) {
    platform::InstallXErrorHandlers(&Collect);
    XMapWindow(_Display, kNoWindow);
    XSync(_Display, False);
    ASSERT_EQ(gReported.size(), 1u);
    EXPECT_EQ(gReported[0],
              "X protocol error: BadWindow (invalid Window parameter) in request 8.0 X_MapWindow on resource 0x3fffff1");
    // The connection still works.
    XUnmapWindow(_Display, kNoWindow);
    XSync(_Display, False);
    EXPECT_EQ(gReported.size(), 2u);
    EXPECT_FALSE(platform::XConnectionLost());
}

TEST_F(XErrors, WithoutAReporterAWarningLineGoesToStandardError) {
    platform::InstallXErrorHandlers(nullptr);
    testing::internal::CaptureStderr();
    XMapWindow(_Display, kNoWindow);
    XSync(_Display, False);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("Warning: X protocol error: BadWindow (invalid Window parameter)", 0), 0u) << err;
    EXPECT_EQ(err.find("X Error"), std::string::npos) << err;
}

// A connection that breaks ends no process: the call that met it returns and the loss is
// noted. A read can meet it first (here the socket is shut), or a write (here the other end
// stops reading, as a server that has gone does before its socket closes): the write raises
// SIGPIPE, whose default would end the process. Run in a child process, as the note stays.
TEST_F(XErrors, LostConnectionIsNotedAndEndsNothing) {
    for (const bool writeFirst : {false, true}) {
        EXPECT_EXIT(
            {
                platform::InstallXErrorHandlers(&Collect);
                Display* other = XOpenDisplay(nullptr);  // like the input library's own connection
                if (!other)
                    std::_Exit(3);
                if (writeFirst) {
                    int ends[2];
                    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0 || dup2(ends[0], ConnectionNumber(other)) < 0)
                        std::_Exit(4);
                    shutdown(ends[1], SHUT_RD);
                    XNoOp(other);
                    XFlush(other);
                } else {
                    shutdown(ConnectionNumber(other), SHUT_RDWR);
                }
                XSync(other, False);
                XSync(other, False);
                std::_Exit(platform::XConnectionLost() ? 0 : 2);
            },
            ::testing::ExitedWithCode(0), "")
            << (writeFirst ? "a write met the loss" : "a read met the loss");
    }
    EXPECT_FALSE(platform::XConnectionLost());
}

// The GL driver sizes a window's framebuffer by XGetGeometry without looking at the result:
// a failed query leaves no stale values behind, for a drawable that does not exist as for a
// lost connection (in a child process, as the note of the loss stays).
namespace {

bool GeometryIsEmptyAfterAFailedQuery(Display* pDisplay, Drawable pDrawable) {
    Window root = 7;
    int x = 7, y = 7;
    unsigned int width = 7, height = 7, border = 7, depth = 7;
    const Status status = XGetGeometry(pDisplay, pDrawable, &root, &x, &y, &width, &height, &border, &depth);
    return status == 0 && root == 0 && x == 0 && y == 0 && width == 0 && height == 0 && border == 0 && depth == 0;
}

}  // namespace

TEST_F(XErrors, AFailedGeometryQueryReportsAnEmptyDrawable) {
    platform::InstallXErrorHandlers(&Collect);
    EXPECT_TRUE(GeometryIsEmptyAfterAFailedQuery(_Display, kNoWindow));
    EXPECT_EQ(gReported.size(), 1u);
    EXPECT_EXIT(
        {
            platform::InstallXErrorHandlers(&Collect);
            Display* other = XOpenDisplay(nullptr);
            if (!other)
                std::_Exit(3);
            const Window root = DefaultRootWindow(other);
            shutdown(ConnectionNumber(other), SHUT_RDWR);
            std::_Exit(GeometryIsEmptyAfterAFailedQuery(other, root) && platform::XConnectionLost() ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}
