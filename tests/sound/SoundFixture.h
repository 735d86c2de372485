#pragma once
// The sound task on OpenAL Soft's null device in front of a Lua state with every library,
// and Ogg Vorbis files made for the test by sox in a temporary folder.
//
//   TEST_F(SoundTest, X) {
//       const std::string tone = Ogg("tone.ogg", 1.0, 1);          // 1 s, mono, 440 Hz
//       EXPECT_EQ(Results("local s = sound.NewSource(false); sound.LoadFile(s, '" + tone + "')"), "");
//   }
#include <AL/al.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "script/ScriptFixture.h"
#include "sound/Sound.h"

class SoundTest : public ScriptTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A file of pSeconds of sox's synth pSynth (a 440 Hz sine by default) with pChannels
    // channels at pRate Hz, made once per test; its absolute path.
    std::string Ogg(const std::string& pName, double pSeconds, int pChannels, const std::string& pSynth = "sine 440",
                    int pRate = 44100);
    // A chained Ogg file: the bytes of pLinks one after the other; its absolute path.
    std::string Chain(const std::string& pName, const std::vector<std::string>& pLinks);
    // A file with the bytes pBytes; its absolute path.
    std::string Raw(const std::string& pName, const std::string& pBytes);
    // The path pName in the test folder (nothing is made).
    std::string Path(const std::string& pName) const;

    // The source of that id (null when none) and its OpenAL state.
    static sound::Source* Find(int pId) { return sound::Source::_Registry.Get(pId); }
    static int State(int pId);
    static int Queued(int pId);

    // A new source of the kind, loaded with pFile through the library; its id.
    int Loaded(bool pStreamed, const std::string& pFile);

    // Runs the task's Work every 10 ms until pDone() or pSeconds have passed; whether
    // pDone() came true.
    template <typename Done>
    bool WorkUntil(Done&& pDone, double pSeconds);

    // An id as a script writes it.
    static std::string Id(int pId) { return std::to_string(pId); }
    // How many files the process has open.
    static size_t OpenFiles();

    std::unique_ptr<sound::SoundTask> task;
    std::string dir;
};

#include <chrono>
#include <thread>

template <typename Done>
bool SoundTest::WorkUntil(Done&& pDone, double pSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(pSeconds);
    while (!pDone()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        task->Work(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}
