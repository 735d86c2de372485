// The sound task's start without a usable device: the failure is kept, not thrown, no
// handler is connected, and RethrowInitError raises it for start-up to report.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/Messages.h"
#include "sound/Sound.h"

TEST(SoundStart, WithoutADeviceTheAlutErrorIsKeptAndNoHandlerAnswers) {
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    setenv("ALSOFT_CONF", "/dev/null", 1);
    msgr::Messager messager;
    msgr::RegisterMessages(&messager, nullptr, nullptr);
    {
        sound::SoundTask task(&messager);
        EXPECT_EQ(task._Name, "SoundTask");
        EXPECT_FALSE(task._Parallel);
        ASSERT_TRUE(task._InitError);
        try {
            task.RethrowInitError();
            ADD_FAILURE() << "nothing was thrown";
        } catch (const NyException& e) {
            EXPECT_EQ(e._Message, "There was an error opening the ALC device");
            EXPECT_EQ(e._Where, "Sound");
        }
        int id = -1;
        msgr::MessagePtr msg(new msgr::MsgSoundNewSource);
        static_cast<msgr::MsgSoundNewSource*>(msg.get())->_Id = &id;
        (*messager.GetSignal("SoundNewSource"))(&msg);
        EXPECT_EQ(id, -1);
        EXPECT_TRUE(sound::Sources.empty());
    }
    // A later start with a device works: the failed one left ALUT closed.
    setenv("ALSOFT_DRIVERS", "null", 1);
    sound::SoundTask task(&messager);
    EXPECT_FALSE(task._InitError);
    EXPECT_NO_THROW(task.RethrowInitError());
    unsetenv("ALSOFT_CONF");
}
