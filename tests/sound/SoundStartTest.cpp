// The sound task's start without a usable device: the failure is kept, not thrown, no
// handler is connected, and RethrowInitError raises it for start-up to report.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/messages/SoundMessages.h"
#include "sound/Sound.h"

namespace {

void Check(bool pOk, const char* pWhat) {
    if (!pOk) {
        std::fprintf(stderr, "failed: %s\n", pWhat);
        std::exit(1);
    }
}

// Runs in a fresh process: OpenAL Soft reads its driver list once per process.
void StartWithoutDevice() {
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    setenv("ALSOFT_CONF", "/dev/null", 1);
    msgr::Messager messager;
    msgr::RegisterMessages(&messager, nullptr, nullptr);
    sound::SoundTask task(&messager);
    Check(task._Name == "SoundTask" && !task._Parallel, "name and kind of task");
    Check(task._InitError != nullptr, "the start failure is kept");
    bool thrown = false;
    try {
        task.RethrowInitError();
    } catch (const NyException& e) {
        thrown = true;
        Check(e._Message == "There was an error opening the ALC device", e._Message.c_str());
        Check(e._Where == "Sound", e._Where.c_str());
    }
    Check(thrown, "RethrowInitError throws");
    int id = -1;
    msgr::MessagePtr msg(new msgr::MsgSoundNewSource);
    static_cast<msgr::MsgSoundNewSource*>(msg.get())->_Id = &id;
    (*messager.GetSignal("SoundNewSource"))(&msg);
    Check(id == -1 && sound::Sources.empty(), "no handler answers");
    std::exit(0);
}

}  // namespace

TEST(SoundStartDeathTest, WithoutADeviceTheAlutErrorIsKeptAndNoHandlerAnswers) {
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    EXPECT_EXIT(StartWithoutDevice(), ::testing::ExitedWithCode(0), "");
}
