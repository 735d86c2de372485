#include <memory>

#include "TaskTestSupport.h"

using tasktest::FnTask;
using ProfilerTest = tasktest::TaskFixture;

TEST_F(ProfilerTest, CollectsTheTimesOfItsDependenciesAfterThem) {
    tsk::TaskManager manager(1, &_Messager);
    std::vector<std::unique_ptr<FnTask>> tasks;
    tsk::Profiler profiler;
    EXPECT_EQ(profiler._Name, "Profiler");
    EXPECT_TRUE(profiler._Times.empty());
    EXPECT_EQ(profiler._Fps, 0.0f);
    manager.AddTask(&profiler);  // first in the list, still last to run
    for (int i = 0; i < 9; ++i) {
        tasks.emplace_back(new FnTask("T" + std::to_string(i), [i](uint32_t) {
            std::this_thread::sleep_for(std::chrono::microseconds(200 * (i + 1)));
        }));
        manager.AddTask(tasks.back().get());
        profiler._Dependencies.push_back(tasks.back().get());
    }
    tasks[4]->_Active = false;
    for (int frame = 0; frame < 2; ++frame) {
        manager.RunFrame();
        ASSERT_EQ(profiler._Times.size(), 9u);
        double sum = 0;
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(profiler._Times[static_cast<size_t>(i)], tasks[static_cast<size_t>(i)]->GetTime());
            sum += profiler._Times[static_cast<size_t>(i)];
        }
        EXPECT_EQ(profiler._Times[4], 0.0);  // inactive: reset to 0 by the frame
        EXPECT_GE(profiler._Times[8], 1.8);
        EXPECT_DOUBLE_EQ(profiler._Total, sum);
        EXPECT_GE(profiler._FrameTime, profiler._Total);
        EXPECT_FLOAT_EQ(profiler._Fps, static_cast<float>(1000.0 / profiler._FrameTime));
    }
    std::string name;
    double time = -1;
    profiler.GetTaskTime(0, &name, &time);
    EXPECT_EQ(name, "T0");
    EXPECT_EQ(time, profiler._Times[0]);
}

TEST_F(ProfilerTest, FrameTimeIsTheTimeBetweenTwoRuns) {
    tsk::Profiler profiler;
    const uint64_t ticks = static_cast<uint64_t>(16.5e-3 * static_cast<double>(sys::MainTimer->_Frequency));
    profiler._Last.SetTicks(sys::MainTimer->GetTicks() - ticks);
    profiler.Work(0);
    EXPECT_GE(profiler._FrameTime, 16.5 - 1e-6);
    EXPECT_LT(profiler._FrameTime, 16.5 + 50.0);
    EXPECT_FLOAT_EQ(profiler._Fps, static_cast<float>(1000.0 / profiler._FrameTime));
    EXPECT_EQ(profiler._Last, profiler._Now);
}
