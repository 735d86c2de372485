// Sources through the library and the sound task on the null device: loading, the controls
// and their guards, the setters, streaming, rewinding, hostile files and the listener.
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/messages/SoundMessages.h"
#include "sound/SoundFixture.h"

namespace {

const char* const LoadError = "Exception Caught: Error occured on loading the File to the Sound Source";

std::string ReadAll(const std::string& pPath) {
    std::ifstream in(pPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(SoundTest, NewSourcesAreUnloadedAndIgnoreControlsAndSetters) {
    const int whole = std::atoi(Results("return sound.NewSource(false)").c_str());
    const int streamed = std::atoi(Results("return sound.NewSource(true)").c_str());
    ASSERT_NE(Find(whole), nullptr);
    ASSERT_NE(Find(streamed), nullptr);
    EXPECT_EQ(Find(whole)->_Kind, 0);
    EXPECT_EQ(Find(streamed)->_Kind, 1);
    for (int id : {whole, streamed}) {
        const std::string s = Id(id);
        EXPECT_EQ(Results("sound.Play(" + s + ") sound.Pause(" + s + ") sound.Stop(" + s + ") sound.Rewind(" + s +
                          ") sound.SetPitch(" + s + ", 2) sound.SetVolume(" + s + ", 0.5) sound.SetRolloff(" + s +
                          ", 3) sound.SetRepeat(" + s + ", true) sound.SetRelative(" + s + ", true) sound.SetPosition(" +
                          s + ", 1, 2, 3) sound.SetVelocity(" + s + ", 1, 2, 3) sound.SetDirection(" + s +
                          ", vec3(0, 0, 1)) return sound.IsPlaying(" + s + ")"),
                  "false");
        EXPECT_FALSE(Find(id)->_Loaded);
    }
    // A position given before the load is not remembered.
    const std::string tone = Ogg("tone.ogg", 1.0, 1);
    EXPECT_EQ(Results("sound.LoadFile(" + Id(whole) + ", '" + tone + "')"), "");
    ALfloat x = -1, y = -1, z = -1;
    alGetSource3f(Find(whole)->_Source, AL_POSITION, &x, &y, &z);
    EXPECT_EQ(x + y + z, 0.0f);
}

TEST_F(SoundTest, UnknownActionsDoNothingAndRaiseNothing) {
    const int id = Loaded(false, Ogg("tone.ogg", 1.0, 1));
    for (int action : {4, -1, 1000}) {
        msgr::MessagePtr msg(new msgr::MsgSoundSourceDo);
        auto* m = static_cast<msgr::MsgSoundSourceDo*>(msg.get());
        m->_Source = id;
        m->_Action = action;
        EXPECT_NO_THROW((*_Messager.GetSignal("SoundSourceDo"))(&msg));
        EXPECT_EQ(State(id), AL_INITIAL);
    }
}

TEST_F(SoundTest, WholeFilePlaysPausesResumesStopsAndRewinds) {
    const int id = Loaded(false, Ogg("tone.ogg", 1.0, 1));
    const std::string s = Id(id);
    sound::Source* source = Find(id);
    EXPECT_EQ(source->_Format, AL_FORMAT_MONO16);
    EXPECT_EQ(source->_Frequency, 44100);
    EXPECT_EQ(static_cast<sound::SourceOgg*>(source)->_Data.size(), 88200u);
    ALint size = 0;
    alGetBufferi(source->_Buffer, AL_SIZE, &size);
    EXPECT_EQ(size, 88200);

    // Rewinding a source that never started leaves it in its initial state.
    EXPECT_EQ(Results("sound.Rewind(" + s + ") return sound.IsPlaying(" + s + ")"), "false");
    EXPECT_EQ(State(id), AL_INITIAL);
    EXPECT_EQ(Results("sound.Play(" + s + ") return sound.IsPlaying(" + s + ")"), "true");
    EXPECT_EQ(Results("sound.Play(" + s + ") return sound.IsPlaying(" + s + ")"), "true");
    EXPECT_EQ(Results("sound.Pause(" + s + ") return sound.IsPlaying(" + s + ")"), "false");
    EXPECT_EQ(State(id), AL_PAUSED);
    // Stop and pause act on a playing source only: a paused one stays paused.
    EXPECT_EQ(Results("sound.Stop(" + s + ") sound.Pause(" + s + ")"), "");
    EXPECT_EQ(State(id), AL_PAUSED);
    EXPECT_EQ(Results("sound.Play(" + s + ") return sound.IsPlaying(" + s + ")"), "true");
    EXPECT_EQ(Results("sound.Stop(" + s + ") return sound.IsPlaying(" + s + ")"), "false");
    EXPECT_EQ(State(id), AL_STOPPED);
    EXPECT_EQ(Results("sound.Rewind(" + s + ")"), "");
    EXPECT_EQ(State(id), AL_INITIAL);
}

TEST_F(SoundTest, SettersReachTheOpenAlSource) {
    const int id = Loaded(false, Ogg("stereo.ogg", 1.0, 2));
    const std::string s = Id(id);
    const ALuint source = Find(id)->_Source;
    EXPECT_EQ(Find(id)->_Format, AL_FORMAT_STEREO16);
    EXPECT_EQ(Results("sound.SetPitch(" + s + ", 1.5) sound.SetVolume(" + s + ", 0.25) sound.SetRolloff(" + s +
                      ", 2) sound.SetRepeat(" + s + ", true) sound.SetRelative(" + s + ", true) sound.SetPosition(" +
                      s + ", vec4(1, 2, 3, 9)) sound.SetVelocity(" + s + ", 4, 5, 6) sound.SetDirection(" + s +
                      ", vec3(0, 0, -1))"),
              "");
    ALfloat f = 0;
    alGetSourcef(source, AL_PITCH, &f);
    EXPECT_FLOAT_EQ(f, 1.5f);
    alGetSourcef(source, AL_GAIN, &f);
    EXPECT_FLOAT_EQ(f, 0.25f);
    alGetSourcef(source, AL_ROLLOFF_FACTOR, &f);
    EXPECT_FLOAT_EQ(f, 2.0f);
    ALint i = 0;
    alGetSourcei(source, AL_LOOPING, &i);
    EXPECT_EQ(i, 1);
    alGetSourcei(source, AL_SOURCE_RELATIVE, &i);
    EXPECT_EQ(i, 1);
    ALfloat x = 0, y = 0, z = 0;
    alGetSource3f(source, AL_POSITION, &x, &y, &z);
    EXPECT_EQ(std::vector<float>({x, y, z}), std::vector<float>({1, 2, 3}));
    alGetSource3f(source, AL_VELOCITY, &x, &y, &z);
    EXPECT_EQ(std::vector<float>({x, y, z}), std::vector<float>({4, 5, 6}));
    alGetSource3f(source, AL_DIRECTION, &x, &y, &z);
    EXPECT_EQ(std::vector<float>({x, y, z}), std::vector<float>({0, 0, -1}));
    EXPECT_EQ(Results("sound.SetRepeat(" + s + ", false)"), "");
    alGetSourcei(source, AL_LOOPING, &i);
    EXPECT_EQ(i, 0);
}

TEST_F(SoundTest, SecondLoadOfAWholeFileFailsAndKeepsTheFirstSound) {
    const int id = Loaded(false, Ogg("tone.ogg", 1.0, 1));
    const ALuint buffer = Find(id)->_Buffer;
    EXPECT_EQ(Error("sound.LoadFile(" + Id(id) + ", '" + Ogg("stereo.ogg", 1.0, 2) + "')"), LoadError);
    EXPECT_TRUE(Find(id)->_Loaded);
    EXPECT_EQ(Find(id)->_Buffer, buffer);
    EXPECT_EQ(Find(id)->_Format, AL_FORMAT_MONO16);
    EXPECT_EQ(Results("sound.Play(" + Id(id) + ") return sound.IsPlaying(" + Id(id) + ")"), "true");
}

TEST_F(SoundTest, DeletedIdsComeBackAndDeletingAPlayingSourceSilencesIt) {
    const int id = Loaded(false, Ogg("tone.ogg", 1.0, 1));
    const ALuint source = Find(id)->_Source;
    EXPECT_EQ(Results("sound.Play(" + Id(id) + ") sound.DeleteSource(" + Id(id) + ")"), "");
    EXPECT_EQ(Find(id), nullptr);
    EXPECT_FALSE(alIsSource(source));
    EXPECT_TRUE(sound::Sources.empty());
    EXPECT_EQ(Results("return sound.NewSource(true)"), Id(id));
    EXPECT_EQ(Error("sound.DeleteSource(" + Id(id) + ") sound.DeleteSource(" + Id(id) + ")"),
              "Exception Caught: No Valid Id for DoSoundDestroySource");
}

TEST_F(SoundTest, StreamNeedsMoreThanOneBufferAndLoadsWithAShortSecondOne) {
    // 1 s of mono is 88,200 bytes: less than one buffer.
    const int small = std::atoi(Results("return sound.NewSource(true)").c_str());
    EXPECT_EQ(Error("sound.LoadFile(" + Id(small) + ", '" + Ogg("tone.ogg", 1.0, 1) + "')"), LoadError);
    EXPECT_FALSE(Find(small)->_Loaded);
    EXPECT_EQ(Find(small)->_Source, 0u);
    // 0.75 s of stereo is 132,300 bytes: a full first buffer and 1,228 bytes in the second.
    const int id = Loaded(true, Ogg("short-stereo.ogg", 0.75, 2));
    sound::SourceOggStream* stream = static_cast<sound::SourceOggStream*>(Find(id));
    ASSERT_TRUE(stream->_Loaded);
    EXPECT_EQ(Queued(id), 2);
    ALint size = 0;
    alGetBufferi(stream->_Buffer, AL_SIZE, &size);
    EXPECT_EQ(size, 131072);
    alGetBufferi(stream->_Buffer2, AL_SIZE, &size);
    EXPECT_EQ(size, 1228);
    EXPECT_EQ(State(id), AL_INITIAL);  // loading does not start it
}

TEST_F(SoundTest, StreamPlaysToItsEndThenStopsAndARewindPlaysItAgain) {
    const int id = Loaded(true, Ogg("long.ogg", 2.0, 2));  // 352,800 bytes: three buffers' worth
    const std::string s = Id(id);
    EXPECT_EQ(Results("sound.Play(" + s + ") return sound.IsPlaying(" + s + ")"), "true");
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(WorkUntil([&] { return Results("return sound.IsPlaying(" + s + ")") == "false"; }, 10.0));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GT(seconds, 1.6) << "the stream stopped before its end";
    WorkUntil([] { return false; }, 0.1);
    EXPECT_EQ(Queued(id), 0) << "the drained queue is not refilled at the end of the file";
    // After the end a rewind queues the start again, and Play plays it.
    EXPECT_EQ(Results("sound.Rewind(" + s + ")"), "");
    EXPECT_EQ(Queued(id), 2);
    EXPECT_EQ(Results("sound.Play(" + s + ") return sound.IsPlaying(" + s + ")"), "true");
}

TEST_F(SoundTest, RewindWhilePlayingStartsOverWithTheFirstTwoChunksQueued) {
    const int id = Loaded(true, Ogg("long.ogg", 2.0, 2));
    const std::string s = Id(id);
    auto* stream = static_cast<sound::SourceOggStream*>(Find(id));
    EXPECT_EQ(Results("sound.Play(" + s + ")"), "");
    // Let the first buffer finish and be refilled with the third chunk.
    ASSERT_TRUE(WorkUntil([&] { return ov_pcm_tell(&stream->_OggFile) > 65536; }, 5.0));
    EXPECT_EQ(Results("sound.Rewind(" + s + ") return sound.IsPlaying(" + s + ")"), "true");
    EXPECT_EQ(Queued(id), 2);
    EXPECT_EQ(ov_pcm_tell(&stream->_OggFile), 65536) << "two chunks of 32,768 stereo frames each decoded anew";
    ALint offset = -1;
    alGetSourcei(stream->_Source, AL_SAMPLE_OFFSET, &offset);
    EXPECT_LT(offset, 44100 / 2);
    // A paused stream rewinds too and stays silent until Play.
    EXPECT_EQ(Results("sound.Pause(" + s + ") sound.Rewind(" + s + ") return sound.IsPlaying(" + s + ")"), "false");
    EXPECT_EQ(Queued(id), 2);
    EXPECT_EQ(Results("sound.Play(" + s + ") return sound.IsPlaying(" + s + ")"), "true");
}

// Frames that pass between a Stop or a Rewind and the next Play must leave the stream's queue
// alone: OpenAL counts every buffer of a stopped source as processed.
TEST_F(SoundTest, StoppedOrRewoundStreamKeepsItsQueueThroughFramesUntilPlay) {
    const int id = Loaded(true, Ogg("long.ogg", 2.0, 2));
    const std::string s = Id(id);
    auto* stream = static_cast<sound::SourceOggStream*>(Find(id));
    const ogg_int64_t twoChunks = 65536;  // stereo frames in the two buffers queued at load
    auto frames = [&] { WorkUntil([] { return false; }, 0.2); };

    // Stopped at once: the first two chunks stay queued and nothing more is decoded.
    EXPECT_EQ(Results("sound.Play(" + s + ") sound.Stop(" + s + ") return sound.IsPlaying(" + s + ")"), "false");
    EXPECT_EQ(State(id), AL_INITIAL);
    frames();
    EXPECT_EQ(Queued(id), 2);
    EXPECT_EQ(ov_pcm_tell(&stream->_OggFile), twoChunks);
    EXPECT_EQ(Results("sound.Play(" + s + ") return sound.IsPlaying(" + s + ")"), "true");

    // Stopped and rewound: the source waits in its initial state with the start queued.
    EXPECT_EQ(Results("sound.Stop(" + s + ") sound.Rewind(" + s + ")"), "");
    EXPECT_EQ(State(id), AL_INITIAL);
    frames();
    EXPECT_EQ(Queued(id), 2);
    EXPECT_EQ(ov_pcm_tell(&stream->_OggFile), twoChunks);
    EXPECT_EQ(Results("sound.Play(" + s + ") return sound.IsPlaying(" + s + ")"), "true");

    // Played to its end and rewound: the same.
    ASSERT_TRUE(WorkUntil([&] { return Results("return sound.IsPlaying(" + s + ")") == "false"; }, 10.0));
    frames();
    EXPECT_EQ(Queued(id), 0) << "the queue drains at the end of the file";
    EXPECT_EQ(Results("sound.Rewind(" + s + ")"), "");
    EXPECT_EQ(State(id), AL_INITIAL);
    frames();
    EXPECT_EQ(Queued(id), 2);
    EXPECT_EQ(ov_pcm_tell(&stream->_OggFile), twoChunks);
    EXPECT_EQ(Results("sound.Play(" + s + ") return sound.IsPlaying(" + s + ")"), "true");
    frames();
    EXPECT_EQ(Results("return sound.IsPlaying(" + s + ")"), "true");
}

// A frame longer than the queued sound lets OpenAL stop a playing stream. Until the next
// update it is still playing for the script, and every control works on it as on a playing
// one; only Play and the update start it again.
TEST_F(SoundTest, StreamThatRanDryInALongFrameTakesEveryControl) {
    const int id = Loaded(true, Ogg("long.ogg", 6.0, 2));  // a little over eight buffers
    const std::string s = Id(id);
    auto* stream = static_cast<sound::SourceOggStream*>(Find(id));
    auto playing = [&] { return Results("return sound.IsPlaying(" + s + ")"); };
    auto decoded = [&] { return ov_pcm_tell(&stream->_OggFile); };
    auto frames = [&] { WorkUntil([] { return false; }, 0.2); };
    // A long frame: no update until OpenAL has played everything queued.
    auto runDry = [&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (State(id) != AL_STOPPED && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(State(id), AL_STOPPED);
    };

    EXPECT_EQ(Results("sound.Play(" + s + ")"), "");
    runDry();
    EXPECT_EQ(playing(), "true");
    const ogg_int64_t before = decoded();
    task->Work(0);
    EXPECT_EQ(State(id), AL_PLAYING) << "the update plays on";
    EXPECT_EQ(decoded(), before + 65536) << "with the next two chunks, none skipped";

    // Repeat toggled and a rewind: it plays on from the start. Repeat never loops OpenAL's
    // queue.
    runDry();
    EXPECT_EQ(Results("sound.SetRepeat(" + s + ", true) sound.SetRepeat(" + s + ", false) sound.SetRepeat(" + s +
                      ", true) sound.Rewind(" + s + ") return sound.IsPlaying(" + s + ")"),
              "true");
    ALint looping = -1;
    alGetSourcei(stream->_Source, AL_LOOPING, &looping);
    EXPECT_EQ(looping, 0);
    EXPECT_EQ(State(id), AL_PLAYING);
    EXPECT_EQ(decoded(), 65536);

    // Paused while dry: nothing is decoded over many frames, and Play goes on where it ran dry.
    runDry();
    EXPECT_EQ(Results("sound.Pause(" + s + ") return sound.IsPlaying(" + s + ")"), "false");
    const ogg_int64_t paused = decoded();
    frames();
    EXPECT_EQ(playing(), "false");
    EXPECT_EQ(decoded(), paused);
    EXPECT_EQ(Results("sound.Play(" + s + ") return sound.IsPlaying(" + s + ")"), "true");
    EXPECT_EQ(State(id), AL_PLAYING);
    EXPECT_EQ(decoded(), paused + 65536);

    // Stopped while dry: it waits in its initial state with unheard sound queued.
    runDry();
    EXPECT_EQ(Results("sound.Stop(" + s + ") return sound.IsPlaying(" + s + ")"), "false");
    EXPECT_EQ(State(id), AL_INITIAL);
    const ogg_int64_t stopped = decoded();
    frames();
    EXPECT_EQ(decoded(), stopped);
    EXPECT_EQ(Queued(id), 2);

    // Deleted while dry.
    EXPECT_EQ(Results("sound.Play(" + s + ")"), "");
    runDry();
    const ALuint source = stream->_Source;
    EXPECT_EQ(Results("sound.DeleteSource(" + s + ")"), "");
    EXPECT_EQ(Find(id), nullptr);
    EXPECT_FALSE(alIsSource(source));
    frames();
}

TEST_F(SoundTest, SecondLoadOfAStreamReplacesItsFileAndAFailedOneUnloadsIt) {
    const int id = Loaded(true, Ogg("long.ogg", 2.0, 2));
    EXPECT_EQ(Results("sound.LoadFile(" + Id(id) + ", '" + Ogg("long-mono.ogg", 3.0, 1) + "')"), "");
    EXPECT_TRUE(Find(id)->_Loaded);
    EXPECT_EQ(Find(id)->_Format, AL_FORMAT_MONO16);
    EXPECT_EQ(Queued(id), 2);
    const ALuint oldSource = Find(id)->_Source;
    EXPECT_EQ(Results("sound.Play(" + Id(id) + ")"), "");
    EXPECT_EQ(Error("sound.LoadFile(" + Id(id) + ", '" + Path("missing.ogg") + "')"), LoadError);
    EXPECT_FALSE(Find(id)->_Loaded);
    EXPECT_FALSE(alIsSource(oldSource));
    EXPECT_EQ(Results("return sound.IsPlaying(" + Id(id) + ")"), "false");
}

// Files that no source can load: the load error, nothing left open or allocated, and the
// engine goes on (a good file loads into the same source afterwards).
TEST_F(SoundTest, HostileFilesGiveTheLoadErrorAndLeaveNothingBehind) {
    const std::string good = ReadAll(Ogg("long.ogg", 2.0, 2));
    ASSERT_GT(good.size(), 4000u);
    std::vector<std::pair<std::string, std::string>> files = {
        {"missing", Path("missing.ogg")},
        {"empty", Raw("empty.ogg", "")},
        {"text", Raw("text.ogg", "this is no Ogg Vorbis file at all\n")},
        {"cut in the headers", Raw("cut-headers.ogg", good.substr(0, 200))},
        {"directory", dir},
        {"name with a zero byte", Path("long.ogg") + std::string(1, '\0') + "junk"},
    };
    const std::string fifo = Path("fifo.ogg");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    files.push_back({"fifo", fifo});
    for (bool streamed : {false, true}) {
        const int id = std::atoi(Results(std::string("return sound.NewSource(") + (streamed ? "true" : "false") + ")").c_str());
        const size_t openFiles = OpenFiles();
        for (const auto& f : files) {
            lua_pushstring(L, "name");
            lua_pushlstring(L, f.second.data(), f.second.size());
            lua_settable(L, LUA_GLOBALSINDEX);
            EXPECT_EQ(Error("sound.LoadFile(" + Id(id) + ", name)"), LoadError) << f.first << " streamed " << streamed;
            EXPECT_FALSE(Find(id)->_Loaded) << f.first;
        }
        EXPECT_EQ(OpenFiles(), openFiles) << "a failed load left a file open";
        EXPECT_EQ(Results("sound.LoadFile(" + Id(id) + ", '" + Path("long.ogg") + "')"), "") << streamed;
        EXPECT_TRUE(Find(id)->_Loaded);
    }
}

TEST_F(SoundTest, AFileCutInsideItsAudioPlaysWhatItHolds) {
    // Noise fills many pages (a sine fits into one or two).
    const std::string good = ReadAll(Ogg("noise.ogg", 2.0, 2, "whitenoise"));
    ASSERT_GT(good.size(), 20000u);
    const std::string cut = Raw("cut-audio.ogg", good.substr(0, good.size() * 2 / 3));
    const int whole = Loaded(false, cut);
    const size_t bytes = static_cast<sound::SourceOgg*>(Find(whole))->_Data.size();
    EXPECT_GT(bytes, 131072u);
    EXPECT_LT(bytes, 352800u);
    EXPECT_EQ(Results("sound.Play(" + Id(whole) + ") return sound.IsPlaying(" + Id(whole) + ")"), "true");
    const int streamed = Loaded(true, cut);
    EXPECT_EQ(Results("sound.Play(" + Id(streamed) + ")"), "");
    EXPECT_TRUE(WorkUntil([&] { return Results("return sound.IsPlaying(" + Id(streamed) + ")") == "false"; }, 10.0));
}

TEST_F(SoundTest, ListenerSettingsWorkBeforeAnySourceExists) {
    ASSERT_TRUE(sound::Sources.empty());
    EXPECT_EQ(Results("sound.SetListenerPosition(1, 2, 3) sound.SetListenerVelocity(vec3(4, 5, 6)) "
                      "sound.SetListenerVolume(0.5) sound.SetListenerDirection(1, 0, 0)"),
              "");
    ALfloat x = 0, y = 0, z = 0, gain = 0;
    alGetListener3f(AL_POSITION, &x, &y, &z);
    EXPECT_EQ(std::vector<float>({x, y, z}), std::vector<float>({1, 2, 3}));
    alGetListener3f(AL_VELOCITY, &x, &y, &z);
    EXPECT_EQ(std::vector<float>({x, y, z}), std::vector<float>({4, 5, 6}));
    alGetListenerf(AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.5f);
    ALfloat o[6] = {0, 0, 0, 0, 0, 0};
    alGetListenerfv(AL_ORIENTATION, o);
    EXPECT_EQ(std::vector<float>(o, o + 6), std::vector<float>({1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(Results("sound.SetListenerPosition(vec4(7, 8, 9, 1))"), "");
    alGetListener3f(AL_POSITION, &x, &y, &z);
    EXPECT_EQ(std::vector<float>({x, y, z}), std::vector<float>({7, 8, 9}));
}

TEST_F(SoundTest, ListenerLookingStraightUpGetsAnUpVectorOffItsAxisAndZeroIsIgnored) {
    EXPECT_EQ(Results("sound.SetListenerDirection(vec3(0, 2, 0))"), "");
    ALfloat o[6] = {0, 0, 0, 0, 0, 0};
    alGetListenerfv(AL_ORIENTATION, o);
    EXPECT_EQ(std::vector<float>(o, o + 3), std::vector<float>({0, 2, 0}));
    const float cross = std::fabs(o[1] * o[5] - o[2] * o[4]) + std::fabs(o[2] * o[3] - o[0] * o[5]) +
                        std::fabs(o[0] * o[4] - o[1] * o[3]);
    EXPECT_GT(cross, 0.5f) << "up is parallel to the facing direction";
    EXPECT_EQ(Results("sound.SetListenerDirection(0, 0, 0)"), "");
    alGetListenerfv(AL_ORIENTATION, o);
    EXPECT_EQ(std::vector<float>(o, o + 3), std::vector<float>({0, 2, 0}));
}

TEST_F(SoundTest, DeletingTheTaskDeletesEverySourceBeforeTheDeviceCloses) {
    const int whole = Loaded(false, Ogg("tone.ogg", 1.0, 1));
    const int streamed = Loaded(true, Ogg("long.ogg", 2.0, 2));
    std::atoi(Results("return sound.NewSource(true)").c_str());
    EXPECT_EQ(Results("sound.Play(" + Id(whole) + ") sound.Play(" + Id(streamed) + ")"), "");
    ASSERT_EQ(sound::Sources.size(), 3u);
    task.reset();
    EXPECT_TRUE(sound::Sources.empty());
    EXPECT_EQ(Find(whole), nullptr);
    EXPECT_EQ(Find(streamed), nullptr);
    // With the task gone its handlers are gone too: nothing answers any more.
    EXPECT_EQ(Results("return sound.NewSource(false)"), "-1");
}

}  // namespace
