// Sound as a user hears it: the real engine plays Ogg files made by the test, OpenAL Soft's
// wave backend records what was mixed, and the recording is measured.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "e2e/EngineRun.h"

namespace fs = std::filesystem;

namespace {

bool Contains(const std::string& pText, const std::string& pPart) { return pText.find(pPart) != std::string::npos; }

// A temporary folder for the sound files, the OpenAL configuration and the recording.
class SoundRun : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/nyengine-rec-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        wav = dir + "/out.wav";
        conf = dir + "/alsoft.conf";
        std::ofstream(conf) << "[general]\ndrivers = wave\n[wave]\nfile = " << wav << "\n";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // The bytes of an Ogg Vorbis file with pSeconds of a pHz sine on pChannels.
    std::string Tone(double pSeconds, int pChannels, int pHz = 440) {
        const std::string path = dir + "/tone" + std::to_string(pChannels) + "-" + std::to_string(pSeconds) + "-" +
                                 std::to_string(pHz) + ".ogg";
        const std::string make = "sox -n -r 44100 -c " + std::to_string(pChannels) + " '" + path + "' synth " +
                                 std::to_string(pSeconds) + " sine " + std::to_string(pHz) + " 2>/dev/null";
        EXPECT_EQ(std::system(make.c_str()), 0);
        return e2e::ReadFile(path);
    }

    // The bytes of an Ogg Vorbis stereo file with a linear sweep from pFromHz to pToHz over
    // pSeconds: where in the file a stretch of the recording lies shows in its pitch.
    std::string Sweep(double pSeconds, int pFromHz, int pToHz) {
        const std::string path = dir + "/sweep-" + std::to_string(pSeconds) + ".ogg";
        const std::string make = "sox -n -r 44100 -c 2 '" + path + "' synth " + std::to_string(pSeconds) + " sine " +
                                 std::to_string(pFromHz) + "-" + std::to_string(pToHz) + " 2>/dev/null";
        EXPECT_EQ(std::system(make.c_str()), 0);
        return e2e::ReadFile(path);
    }

    e2e::RunOptions Recorded(const std::string& pScript) {
        e2e::RunOptions o;
        o.mainLua = pScript;
        o.environment = {{"ALSOFT_DRIVERS", "wave"}, {"ALSOFT_CONF", conf}};
        return o;
    }

    std::string dir, wav, conf;
};

// What the recording holds.
struct Wav {
    bool complete = false;  // RIFF and data sizes match the file: the device was closed
    bool isFloat = false;
    int channels = 0, rate = 0, bits = 0;
    std::vector<float> left, right;

    // First and last sample (of the left channel) louder than pLevel; -1 when none.
    std::pair<long, long> Loud(float pLevel) const {
        long first = -1, last = -1;
        for (size_t i = 0; i < left.size(); ++i)
            if (std::fabs(left[i]) > pLevel) {
                if (first < 0)
                    first = static_cast<long>(i);
                last = static_cast<long>(i);
            }
        return {first, last};
    }
    // Upward zero crossings per second between two samples.
    double Frequency(long pFrom, long pTo) const {
        int crossings = 0;
        for (long i = pFrom + 1; i <= pTo; ++i)
            if (left[i - 1] < 0 && left[i] >= 0)
                ++crossings;
        return crossings * static_cast<double>(rate) / static_cast<double>(pTo - pFrom);
    }
    // The stretches louder than pLevel, split where it is quiet for more than pGap seconds:
    // first and last sample of each.
    std::vector<std::pair<long, long>> Stretches(float pLevel, double pGap) const {
        std::vector<std::pair<long, long>> found;
        const long gap = static_cast<long>(pGap * rate);
        for (size_t i = 0; i < left.size(); ++i) {
            if (std::fabs(left[i]) <= pLevel)
                continue;
            const long at = static_cast<long>(i);
            if (found.empty() || at - found.back().second > gap)
                found.emplace_back(at, at);
            found.back().second = at;
        }
        return found;
    }
    // The pitch over 80 ms that end (pBefore) or begin pSeconds after sample pAt; -1 where
    // the recording does not reach.
    double PitchAt(long pAt, double pSeconds, bool pBefore) const {
        const long at = pAt + static_cast<long>(pSeconds * rate);
        const long width = rate * 8 / 100;
        const long from = pBefore ? at - width : at, to = pBefore ? at : at + width;
        if (from < 0 || to >= static_cast<long>(left.size()))
            return -1;
        return Frequency(from, to);
    }
    // Seconds from sample pFrom to sample pTo, and the length of a stretch.
    double Seconds(long pFrom, long pTo) const { return static_cast<double>(pTo - pFrom) / rate; }
    double Seconds(const std::pair<long, long>& pStretch) const { return Seconds(pStretch.first, pStretch.second); }
    // The longest run of near-silent samples between two samples, in seconds.
    double LongestGap(long pFrom, long pTo) const {
        long longest = 0, run = 0;
        for (long i = pFrom; i <= pTo; ++i) {
            run = std::fabs(left[i]) < 0.01f ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return static_cast<double>(longest) / rate;
    }
};

uint32_t U32(const std::string& p, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, p.data() + at, 4);
    return v;
}

uint16_t U16(const std::string& p, size_t at) {
    uint16_t v = 0;
    std::memcpy(&v, p.data() + at, 2);
    return v;
}

Wav ReadWav(const std::string& pPath) {
    Wav r;
    const std::string f = e2e::ReadFile(pPath);
    if (f.size() < 12 || f.compare(0, 4, "RIFF") != 0 || f.compare(8, 4, "WAVE") != 0)
        return r;
    const bool riffComplete = U32(f, 4) == f.size() - 8;
    size_t at = 12;
    while (at + 8 <= f.size()) {
        const std::string id = f.substr(at, 4);
        const uint32_t size = U32(f, at + 4);
        const size_t body = at + 8;
        if (id == "fmt " && body + 16 <= f.size()) {
            const uint16_t tag = U16(f, body);
            r.channels = U16(f, body + 2);
            r.rate = static_cast<int>(U32(f, body + 4));
            r.bits = U16(f, body + 14);
            // 3 is IEEE float; 0xFFFE is the extensible form, whose sub-format GUID starts
            // with the same tag.
            r.isFloat = tag == 3 || (tag == 0xFFFE && body + 26 <= f.size() && U16(f, body + 24) == 3);
        } else if (id == "data") {
            r.complete = riffComplete && body + size == f.size();
            const size_t end = std::min(f.size(), body + static_cast<size_t>(size));
            if (r.isFloat && r.bits == 32 && r.channels == 2) {
                for (size_t i = body; i + 8 <= end; i += 8) {
                    float l = 0, rt = 0;
                    std::memcpy(&l, f.data() + i, 4);
                    std::memcpy(&rt, f.data() + i + 4, 4);
                    r.left.push_back(l);
                    r.right.push_back(rt);
                }
            }
            break;
        }
        at = body + size + (size & 1);
    }
    return r;
}

TEST_F(SoundRun, WholeFileToneIsRecordedForItsLengthAfterAHostileLoadWasRefused) {
    auto o = Recorded(R"(
local s
function Init()
  s = sound.NewSource(false)
  local ok, err = pcall(sound.LoadFile, s, "sfx")
  sys.DebugOutput("directory: " .. tostring(err))
  sound.LoadFile(s, "sfx/tone.ogg")
  sound.Play(s)
  sys.DebugOutput("playing " .. tostring(sound.IsPlaying(s)))
  tsk.New("Watch", "Watch")
end
function Watch()
  if not sound.IsPlaying(s) then sys.DebugOutput("ended") sys.Quit() end
end
function DeInit() end
)");
    o.files = {{"sfx/tone.ogg", Tone(1.0, 1)}};
    auto r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.stderrText;
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    // The refused load is an ordinary script error (with the script's position in front)
    // and the engine goes on.
    const size_t line = r.log.find("Debug Output: directory: ");
    ASSERT_NE(line, std::string::npos) << r.log;
    EXPECT_TRUE(Contains(r.log.substr(line, r.log.find('\n', line) - line + 1),
                         ": Exception Caught: Error occured on loading the File to the Sound Source\n"))
        << r.log.substr(line, 200);
    EXPECT_TRUE(Contains(r.log, "Debug Output: playing true\n")) << r.log;
    EXPECT_TRUE(Contains(r.log, "Debug Output: ended\n")) << r.log;

    const Wav rec = ReadWav(wav);
    EXPECT_TRUE(rec.complete) << "the recording's header sizes were not written: the device was not closed";
    EXPECT_TRUE(rec.isFloat);
    EXPECT_EQ(rec.channels, 2);
    EXPECT_EQ(rec.rate, 44100);
    ASSERT_FALSE(rec.left.empty());
    const auto loud = rec.Loud(0.05f);
    ASSERT_GE(loud.first, 0) << "nothing was heard";
    const double seconds = rec.Seconds(loud);
    EXPECT_NEAR(seconds, 1.0, 0.05);
    EXPECT_NEAR(rec.Frequency(loud.first, loud.second), 440.0, 3.0);
    EXPECT_LT(rec.LongestGap(loud.first, loud.second), 0.005);
    // A mono source is heard on both sides.
    float right = 0;
    for (long i = loud.first; i <= loud.second; ++i)
        right = std::max(right, std::fabs(rec.right[i]));
    EXPECT_GT(right, 0.05f);
}

TEST_F(SoundRun, StreamPlaysToItsEndWithoutGapsAndThenReportsNotPlaying) {
    auto o = Recorded(R"(
local s
function Init()
  s = sound.NewSource(true)
  sound.LoadFile(s, "music/long.ogg")
  sound.Play(s)
  tsk.New("Watch", "Watch")
end
function Watch()
  if not sound.IsPlaying(s) then sys.DebugOutput("IsPlaying false") sys.Quit() end
end
function DeInit() end
)");
    o.files = {{"music/long.ogg", Tone(3.0, 2)}};
    auto r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.stderrText;
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(Contains(r.log, "Debug Output: IsPlaying false\n")) << r.log;
    const Wav rec = ReadWav(wav);
    EXPECT_TRUE(rec.complete);
    const auto loud = rec.Loud(0.05f);
    ASSERT_GE(loud.first, 0) << "nothing was heard";
    EXPECT_NEAR(rec.Seconds(loud), 3.0, 0.05);
    EXPECT_NEAR(rec.Frequency(loud.first, loud.second), 440.0, 3.0);
    EXPECT_LT(rec.LongestGap(loud.first, loud.second), 0.005) << "the stream ran dry between two buffers";
}

TEST_F(SoundRun, RewindDuringPlayRestartsTheStream) {
    auto o = Recorded(R"(
local s, rewound
function Init()
  s = sound.NewSource(true)
  sound.LoadFile(s, "music/long.ogg")
  sound.Play(s)
  io.open("playing", "w"):close()
  tsk.New("Watch", "Watch")
end
function Watch()
  if not rewound then
    local f = io.open("captured")
    if f then
      f:close()
      rewound = true
      sound.Rewind(s)
      sys.DebugOutput("after rewind " .. tostring(sound.IsPlaying(s)))
    end
  elseif not sound.IsPlaying(s) then
    sys.DebugOutput("ended") sys.Quit()
  end
end
function DeInit() end
)");
    o.files = {{"music/long.ogg", Tone(3.0, 2)}};
    o.readyFile = "playing";
    o.onReady = [](e2e::RunResult&) { std::this_thread::sleep_for(std::chrono::milliseconds(1000)); };
    auto r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.stderrText;
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(Contains(r.log, "Debug Output: after rewind true\n")) << r.log;
    EXPECT_TRUE(Contains(r.log, "Debug Output: ended\n")) << r.log;
    const Wav rec = ReadWav(wav);
    EXPECT_TRUE(rec.complete);
    const auto loud = rec.Loud(0.05f);
    ASSERT_GE(loud.first, 0) << "nothing was heard";
    // About a second of the start, then the whole three seconds again.
    const double seconds = rec.Seconds(loud);
    EXPECT_GT(seconds, 3.9);
    EXPECT_LT(seconds, 4.4);
}

// Repeat plays the whole file again and again, its start right after its end. The sweep
// rises from 300 Hz to 1500 Hz in 1.5 s: high just before each boundary, low just after.
TEST_F(SoundRun, RepeatedStreamPlaysItsWholeFileOverAndOverWithoutAGap) {
    auto o = Recorded(R"(
local s, mark
function Init()
  s = sound.NewSource(true)
  sound.LoadFile(s, "music/sweep.ogg")
  sound.SetRepeat(s, true)
  sound.Play(s)
  mark = Zeitpunkt()
  tsk.New("Watch", "Watch")
end
function Watch()
  if Zeitpunkt() - mark >= 5000 then
    sys.DebugOutput("after three passes " .. tostring(sound.IsPlaying(s)))
    sound.Stop(s) sys.Quit()
  end
end
function DeInit() end
)");
    o.files = {{"music/sweep.ogg", Sweep(1.5, 300, 1500)}};
    auto r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.stderrText;
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(Contains(r.log, "Debug Output: after three passes true\n")) << r.log;
    const Wav rec = ReadWav(wav);
    EXPECT_TRUE(rec.complete);
    const auto stretches = rec.Stretches(0.05f, 0.2);
    ASSERT_EQ(stretches.size(), 1u) << "the music paused between passes";
    const auto& heard = stretches[0];
    EXPECT_GT(rec.Seconds(heard), 4.9);
    EXPECT_LT(rec.LongestGap(heard.first, heard.second), 0.005);
    EXPECT_LT(rec.PitchAt(heard.first, 0.0, false), 450) << "the file's start";
    for (double boundary : {1.5, 3.0, 4.5}) {
        EXPECT_GT(rec.PitchAt(heard.first, boundary - 0.02, true), 1350) << "the file's end before " << boundary << " s";
        EXPECT_LT(rec.PitchAt(heard.first, boundary + 0.02, false), 450) << "its start after " << boundary << " s";
        EXPECT_NEAR(rec.PitchAt(heard.first, boundary - 0.6, true), rec.PitchAt(heard.first, 0.9, true), 15)
            << "the middle of each pass sounds as the first one's";
    }
}

// Repeat switched off during the second pass lets that pass play to the file's end, and the
// music stops there.
TEST_F(SoundRun, RepeatSwitchedOffInTheSecondPassEndsAtTheFilesEnd) {
    auto o = Recorded(R"(
local s, mark, step
function Init()
  s = sound.NewSource(true)
  sound.LoadFile(s, "music/sweep.ogg")
  sound.SetRepeat(s, true)
  sound.Play(s)
  mark, step = Zeitpunkt(), "repeat"
  tsk.New("Watch", "Watch")
end
function Watch()
  local ms = Zeitpunkt() - mark
  if step == "repeat" and ms >= 4300 then
    sound.SetRepeat(s, false)
    step = "once"
  elseif step == "once" and not sound.IsPlaying(s) then
    sys.DebugOutput("ended after " .. ms .. " ms")
    step, mark = "rest", Zeitpunkt()
  elseif step == "rest" and ms >= 1000 then
    sys.DebugOutput("still at rest: " .. tostring(not sound.IsPlaying(s)))
    sys.Quit()
  end
end
function DeInit() end
)");
    o.files = {{"music/sweep.ogg", Sweep(4.0, 300, 1500)}};
    auto r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.stderrText;
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(Contains(r.log, "Debug Output: still at rest: true\n")) << r.log;
    const Wav rec = ReadWav(wav);
    EXPECT_TRUE(rec.complete);
    const auto stretches = rec.Stretches(0.05f, 0.2);
    ASSERT_EQ(stretches.size(), 1u);
    const auto& heard = stretches[0];
    EXPECT_NEAR(rec.Seconds(heard), 8.0, 0.05) << "two whole passes";
    EXPECT_LT(rec.LongestGap(heard.first, heard.second), 0.005);
    EXPECT_GT(rec.PitchAt(heard.first, 3.98, true), 1350);
    EXPECT_LT(rec.PitchAt(heard.first, 4.02, false), 450);
    EXPECT_GT(rec.PitchAt(heard.second, 0.0, true), 1350) << "the second pass ends with the file's end";
}

// A frame longer than the queued sound (here 2.5 s in a script) makes OpenAL stop the
// stream; it plays on after the frame, the script never sees it stop, and the whole file is
// heard. The sweep rises from 300 Hz to 1500 Hz in 4 s.
TEST_F(SoundRun, StreamPlaysOnAfterAFrameLongerThanItsQueue) {
    auto o = Recorded(R"(
local s, mark, step
function Init()
  s = sound.NewSource(true)
  sound.LoadFile(s, "music/sweep.ogg")
  sound.Play(s)
  mark, step = Zeitpunkt(), "play"
  tsk.New("Watch", "Watch")
end
function Watch()
  if step == "play" and Zeitpunkt() - mark >= 1000 then
    local t = Zeitpunkt()
    while Zeitpunkt() - t < 2500 do end
    sys.DebugOutput("after the long frame " .. tostring(sound.IsPlaying(s)))
    step = "after"
  elseif step == "after" then
    sys.DebugOutput("next frame " .. tostring(sound.IsPlaying(s)))
    step = "wait"
  elseif step == "wait" and not sound.IsPlaying(s) then
    sys.DebugOutput("ended") sys.Quit()
  end
end
function DeInit() end
)");
    o.files = {{"music/sweep.ogg", Sweep(4.0, 300, 1500)}};
    auto r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.stderrText;
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(Contains(r.log, "Debug Output: after the long frame true\n")) << r.log;
    EXPECT_TRUE(Contains(r.log, "Debug Output: next frame true\n")) << r.log;
    EXPECT_TRUE(Contains(r.log, "Debug Output: ended\n")) << r.log;
    const Wav rec = ReadWav(wav);
    EXPECT_TRUE(rec.complete);
    const auto stretches = rec.Stretches(0.05f, 0.2);
    ASSERT_EQ(stretches.size(), 2u) << "sound, the silence of the long frame's rest, sound";
    double heard = 0;
    for (const auto& p : stretches) {
        heard += rec.Seconds(p);
        EXPECT_LT(rec.LongestGap(p.first, p.second), 0.005);
    }
    EXPECT_NEAR(heard, 4.0, 0.05) << "the whole file, nothing skipped and nothing twice";
    EXPECT_NEAR(rec.PitchAt(stretches[1].first, 0.0, false), rec.PitchAt(stretches[0].second, 0.0, true), 60)
        << "it goes on where it ran dry";
    EXPECT_GT(rec.PitchAt(stretches[1].second, 0.0, true), 1350) << "up to the file's end";
}

// What comes to rest stays at rest: no update plays a stream again after Stop or Pause (also
// where it ran dry in a long frame first), nor after its end without repeat.
struct Rest {
    const char* name;
    const char* action;  // Lua run 1 s after Play; empty: wait for the file's end
};

void PrintTo(const Rest& pCase, std::ostream* pOut) { *pOut << pCase.name; }

class StreamAtRest : public SoundRun, public ::testing::WithParamInterface<Rest> {};

TEST_P(StreamAtRest, StaysSilentOverManyFrames) {
    std::string script = R"(
local s, mark, step, frames
local function longFrame()
  local t = Zeitpunkt()
  while Zeitpunkt() - t < 2500 do end
end
function Init()
  s = sound.NewSource(true)
  sound.LoadFile(s, "music/tone.ogg")
  sound.Play(s)
  mark, step = Zeitpunkt(), "play"
  tsk.New("Watch", "Watch")
end
function Watch()
  local ms = Zeitpunkt() - mark
  if step == "play" then
    if ACTION_GIVEN and ms >= 1000 then
      ACTION
      step, mark, frames = "rest", Zeitpunkt(), 0
    elseif not ACTION_GIVEN and not sound.IsPlaying(s) then
      step, mark, frames = "rest", Zeitpunkt(), 0
    end
  elseif step == "rest" then
    frames = frames + 1
    if sound.IsPlaying(s) then sys.DebugOutput("playing again") end
    if frames >= 60 and ms >= 2000 then sys.DebugOutput("rested") sys.Quit() end
  end
end
function DeInit() end
)";
    const Rest& c = GetParam();
    const bool given = *c.action != 0;
    script.replace(script.find("ACTION_GIVEN"), 12, given ? "true" : "false");
    script.replace(script.find("ACTION_GIVEN"), 12, given ? "true" : "false");
    script.replace(script.find("ACTION"), 6, given ? c.action : "");
    auto o = Recorded(script);
    o.files = {{"music/tone.ogg", Tone(3.0, 2)}};
    auto r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.stderrText;
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(Contains(r.log, "Debug Output: rested\n")) << r.log;
    EXPECT_FALSE(Contains(r.log, "playing again")) << r.log;
    const Wav rec = ReadWav(wav);
    EXPECT_TRUE(rec.complete);
    const auto stretches = rec.Stretches(0.05f, 0.2);
    ASSERT_EQ(stretches.size(), 1u) << "heard again after it came to rest";
    const double seconds = rec.Seconds(stretches[0]);
    if (given)
        EXPECT_LT(seconds, 2.9);
    else
        EXPECT_NEAR(seconds, 3.0, 0.05);
    EXPECT_GT(rec.Seconds(stretches[0].second, static_cast<long>(rec.left.size())), 1.9) << "silent to the end";
}

INSTANTIATE_TEST_SUITE_P(SoundRun, StreamAtRest,
                         ::testing::Values(Rest{"Stopped", "sound.Stop(s)"}, Rest{"Paused", "sound.Pause(s)"},
                                           Rest{"StoppedAfterRunningDry", "longFrame() sound.Stop(s)"},
                                           Rest{"PausedAfterRunningDry", "longFrame() sound.Pause(s)"},
                                           Rest{"PlayedToItsEnd", ""}),
                         [](const ::testing::TestParamInfo<Rest>& pInfo) { return std::string(pInfo.param.name); });

// A chained file (two Ogg Vorbis files one after the other) of one format plays every link,
// loaded whole and streamed; a file of four channels is refused by name.
TEST_F(SoundRun, ChainedFilePlaysBothLinksWholeAndStreamedAndFourChannelsAreRefused) {
    auto o = Recorded(R"(
local s, step, mark
function Init()
  local quad = sound.NewSource(false)
  local ok, err = pcall(sound.LoadFile, quad, "sfx/quad.ogg")
  sys.DebugOutput("quad: " .. tostring(err))
  s = sound.NewSource(false)
  sound.LoadFile(s, "sfx/chain.ogg")
  sound.Play(s)
  step = "whole"
  tsk.New("Watch", "Watch")
end
function Watch()
  if step == "whole" and not sound.IsPlaying(s) then
    step, mark = "gap", Zeitpunkt()
  elseif step == "gap" and Zeitpunkt() - mark >= 400 then
    s = sound.NewSource(true)
    sound.LoadFile(s, "sfx/chain.ogg")
    sound.Play(s)
    step = "streamed"
  elseif step == "streamed" and not sound.IsPlaying(s) then
    sys.DebugOutput("ended") sys.Quit()
  end
end
function DeInit() end
)");
    // Half a second of 440 Hz (all in one Ogg page), then a second of 660 Hz.
    o.files = {{"sfx/chain.ogg", Tone(0.5, 2, 440) + Tone(1.0, 2, 660)}, {"sfx/quad.ogg", Tone(0.5, 4)}};
    auto r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.stderrText;
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    const size_t line = r.log.find("Debug Output: quad: ");
    ASSERT_NE(line, std::string::npos) << r.log;
    EXPECT_TRUE(Contains(r.log.substr(line, r.log.find('\n', line) - line + 1),
                         ": Exception Caught: Error occured on loading the File to the Sound Source: 'sfx/quad.ogg' "
                         "has 4 channels; a sound source plays mono and stereo only\n"))
        << r.log.substr(line, 300);
    EXPECT_TRUE(Contains(r.log, "Debug Output: ended\n")) << r.log;

    const Wav rec = ReadWav(wav);
    EXPECT_TRUE(rec.complete);
    const auto stretches = rec.Stretches(0.05f, 0.2);
    ASSERT_EQ(stretches.size(), 2u) << "the chain is heard twice, with the wait between";
    for (const auto& p : stretches) {
        EXPECT_NEAR(rec.Seconds(p), 1.5, 0.05);
        const long boundary = p.first + rec.rate / 2;
        EXPECT_NEAR(rec.Frequency(p.first, boundary - rec.rate / 20), 440.0, 5.0);
        EXPECT_NEAR(rec.Frequency(boundary + rec.rate / 20, p.second), 660.0, 5.0);
        EXPECT_LT(rec.LongestGap(p.first, p.second), 0.005);
    }
}

// A stream that has played to its end, or was stopped or paused, with or without a rewind,
// is played again after frames have passed: what its queue holds must still be there.
struct Replay {
    const char* name;
    // Lua run once the stream has played to its end (stopAfter 0) or for stopAfter
    // milliseconds; the script then waits half a second, at least ten frames, before Play.
    const char* action;
    int stopAfter;
    // What the second stretch of tone holds: the whole file again from its start, or the
    // rest of it from about where the first stretch ended.
    bool fromStart;
};

void PrintTo(const Replay& pCase, std::ostream* pOut) { *pOut << pCase.name; }

class StreamReplay : public SoundRun, public ::testing::WithParamInterface<Replay> {};

TEST_P(StreamReplay, PlayAfterFramesHearsTheToneAgain) {
    const Replay& c = GetParam();
    std::string script = R"(
local s, step, mark, frames, checked
function Init()
  s = sound.NewSource(true)
  sound.LoadFile(s, "music/tone.ogg")
  sound.Play(s)
  step, mark = "first", Zeitpunkt()
  tsk.New("Watch", "Watch")
end
function Watch()
  local ms = Zeitpunkt() - mark
  if ms > 15000 then sys.DebugOutput("gave up in " .. step) sys.Quit() return end
  if step == "first" then
    local stopAfter = STOP_AFTER
    if (stopAfter == 0 and not sound.IsPlaying(s)) or (stopAfter > 0 and ms >= stopAfter) then
      ACTION
      step, mark, frames = "wait", Zeitpunkt(), 0
    end
  elseif step == "wait" then
    frames = frames + 1
    if frames >= 10 and ms >= 500 then
      sound.Play(s)
      sys.DebugOutput("after Play " .. tostring(sound.IsPlaying(s)))
      step, mark = "second", Zeitpunkt()
    end
  elseif not checked and ms >= 200 then
    checked = true
    sys.DebugOutput("200 ms later " .. tostring(sound.IsPlaying(s)))
  elseif checked and not sound.IsPlaying(s) then
    sys.DebugOutput("ended") sys.Quit()
  end
end
function DeInit() end
)";
    script.replace(script.find("STOP_AFTER"), 10, std::to_string(c.stopAfter));
    script.replace(script.find("ACTION"), 6, c.action);
    auto o = Recorded(script);
    // 2 s of stereo: three chunks of decoded samples, the last one short.
    o.files = {{"music/tone.ogg", Tone(2.0, 2)}};
    auto r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.stderrText;
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(Contains(r.log, "Debug Output: after Play true\n")) << r.log;
    EXPECT_TRUE(Contains(r.log, "Debug Output: 200 ms later true\n")) << r.log;
    EXPECT_TRUE(Contains(r.log, "Debug Output: ended\n")) << r.log;

    const Wav rec = ReadWav(wav);
    EXPECT_TRUE(rec.complete);
    const auto stretches = rec.Stretches(0.05f, 0.2);
    ASSERT_EQ(stretches.size(), 2u) << "the tone is heard twice, with the wait between";
    const double first = rec.Seconds(stretches[0]), second = rec.Seconds(stretches[1]);
    if (c.stopAfter == 0)
        EXPECT_NEAR(first, 2.0, 0.05);
    else
        EXPECT_LT(first, 1.9);
    EXPECT_GT(rec.Seconds(stretches[0].second, stretches[1].first), 0.45);
    if (c.fromStart) {
        EXPECT_NEAR(second, 2.0, 0.05);
    } else {
        EXPECT_GT(second, 2.0 - first - 0.05) << "the rest of the file plays";
        EXPECT_LT(second, 2.05);
    }
    EXPECT_NEAR(rec.Frequency(stretches[1].first, stretches[1].second), 440.0, 3.0);
    EXPECT_LT(rec.LongestGap(stretches[1].first, stretches[1].second), 0.005) << "the stream ran dry between two buffers";
}

INSTANTIATE_TEST_SUITE_P(
    SoundRun, StreamReplay,
    ::testing::Values(Replay{"PlayedToTheEndThenRewound", "sound.Rewind(s)", 0, true},
                      // Play after the end plays the file from its start, as a rewind first does.
                      Replay{"PlayedToTheEnd", "", 0, true},
                      Replay{"StoppedThenRewound", "sound.Stop(s) sound.Rewind(s)", 1000, true},
                      // Play after a bare Stop plays on from the head of the queue: the start
                      // of the buffer that was playing.
                      Replay{"StoppedOnly", "sound.Stop(s)", 1000, false},
                      Replay{"Paused", "sound.Pause(s)", 1000, false},
                      Replay{"PausedThenRewound", "sound.Pause(s) sound.Rewind(s)", 1000, true}),
    [](const ::testing::TestParamInfo<Replay>& pInfo) { return std::string(pInfo.param.name); });

TEST(SoundStart, NoUsableDeviceShowsTheAlutErrorAndEndsWithOne) {
    e2e::RunOptions o;
    o.mainLua = "function Init() sys.DebugOutput('Init ran') end\nfunction DeInit() end";
    o.environment = {{"ALSOFT_DRIVERS", "no-such-driver"}, {"ALSOFT_CONF", "/dev/null"}};
    auto r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(Contains(r.stderrText, "Exception caught!: There was an error opening the ALC device\nin: Sound\n"))
        << r.stderrText;
    EXPECT_FALSE(Contains(r.log, "Init ran"));
}

}  // namespace
